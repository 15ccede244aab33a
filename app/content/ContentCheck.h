#pragma once
#include <filesystem>
#include <vector>

#include "engine/core/ContentError.h"

namespace app {

// Loads every content file under the host's content root: scenes are built and thrown away,
// templates and assets are loaded. Returns every error found, file by file.
std::vector<engine::ContentError> CheckAllContent(std::size_t& filesChecked);

}  // namespace app
