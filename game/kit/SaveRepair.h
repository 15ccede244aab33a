#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace TARVENGameKit {

// Raises a saved value below its floor to the floor and notes it, so that a damaged save can
// always start the game and is never written back broken.
inline void RepairAtLeast(int& value, int floor, std::string_view name, std::vector<std::string>& notes) {
    if (value >= floor) return;
    notes.push_back(fmt::format("{} {} is out of range; {} is used", name, value, floor));
    value = floor;
}

}  // namespace TARVENGameKit
