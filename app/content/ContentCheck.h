#pragma once
#include <filesystem>
#include <vector>

#include "engine/core/ContentError.h"

namespace app {

// Loads every content file under the host's content root: scenes are built and thrown away,
// templates and assets are loaded. Returns every error found, file by file.
std::vector<engine::ContentError> CheckAllContent(std::size_t& filesChecked);

// Appends the errors of `more` whose text `errors` does not hold yet, keeping the order; drops
// repeats within `errors` too. O(n log n) in all the errors.
void AppendUnique(std::vector<engine::ContentError>& errors, const std::vector<engine::ContentError>& more);

}  // namespace app
