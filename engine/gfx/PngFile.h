#pragma once
#include <filesystem>
#include <string>

namespace engine {

struct Picture;

// Writes the picture as a PNG file; false with `error` set (one line naming the file) when the
// file cannot be written.
bool WritePng(const Picture& picture, const std::filesystem::path& file, std::string& error);

}  // namespace engine
