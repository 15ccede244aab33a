#pragma once
#include <array>
#include <utility>

namespace engine {

// How a tween with several loops repeats. Restart jumps back to the start value; Yoyo runs every
// other loop backwards, each direction counting as one loop (so an odd count ends at the end value).
enum class LoopType { Restart, Yoyo };

constexpr auto EnumEntries(LoopType) {
    return std::array{std::pair{LoopType::Restart, "Restart"}, std::pair{LoopType::Yoyo, "Yoyo"}};
}

}  // namespace engine
