#pragma once
#include <array>
#include <cstdint>
#include <utility>

namespace Pathrift {

enum class UnitOwner : std::int32_t { Ally = 0, Enemy = 1 };
constexpr auto EnumEntries(UnitOwner) {
    return std::array{std::pair{UnitOwner::Ally, "Ally"}, std::pair{UnitOwner::Enemy, "Enemy"}};
}

// AOE only means something for ranged attackers (area projectile).
enum class AttackType : std::int32_t { Single = 0, AOE = 1 };
constexpr auto EnumEntries(AttackType) {
    return std::array{std::pair{AttackType::Single, "Single"}, std::pair{AttackType::AOE, "AOE"}};
}

}  // namespace Pathrift
