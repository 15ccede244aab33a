#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// Fingerprints that tell whether two runs are the same. Of the game: every object of every
// loaded scene in hierarchy order (name, active flag, local transform; a UI rectangle's position
// only as its layout places it, which is not in the transform until read), each component's type and
// enabled flag, the health (and a field target's side) of everything that can be hit, a field
// level's mission, both battles' energy, both clocks and the frame count; two runs from the same seed and
// inputs give the same value frame for frame. Of the content: every file under the folder, by relative path
// and bytes.
class StateHash {
public:
    static std::uint64_t Game();
    // 16 hex digits; nullopt, with why in `error`, when a file cannot be read.
    static std::optional<std::string> Content(const std::filesystem::path& root, std::string& error);
};

}  // namespace app
