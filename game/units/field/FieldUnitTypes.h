/*
 * Declares the enums that field units, their data and their targets share, each with fixed integer
 * values and a list of names. TargetType is the one bit mask among them, with the operators and
 * the subset test that target selection relies on.
 */
#pragma once
#include <array>
#include <cstdint>
#include <utility>

namespace Skirmora {

enum class UnitOwner : std::int32_t { Ally = 0, Enemy = 1 };
// The unnamed parameter carries no value; it only selects the overload for this enum. A new
// enumerator needs a pair here as well, or the list has no name for it.
constexpr auto EnumEntries(UnitOwner) {
    return std::array{std::pair{UnitOwner::Ally, "Ally"}, std::pair{UnitOwner::Enemy, "Enemy"}};
}

// What a target is, and masks of what a unit may attack or prefers; values combine bits.
enum class TargetType : std::int32_t { None = 0, Base = 1, Infantry = 2, Tank = 4, Turret = 8, Flying = 16 };
constexpr auto EnumEntries(TargetType) {
    return std::array{std::pair{TargetType::None, "None"},         std::pair{TargetType::Base, "Base"},
                      std::pair{TargetType::Infantry, "Infantry"}, std::pair{TargetType::Tank, "Tank"},
                      std::pair{TargetType::Turret, "Turret"},     std::pair{TargetType::Flying, "Flying"}};
}
constexpr bool EnumIsFlags(TargetType) {
    return true;
}
constexpr TargetType operator|(TargetType a, TargetType b) {
    return static_cast<TargetType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr TargetType operator&(TargetType a, TargetType b) {
    return static_cast<TargetType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
// Also sets bits that no type uses, for instance ~Tank is -5, so the result is for masking with &
// and is not a type by itself.
constexpr TargetType operator~(TargetType a) {
    return static_cast<TargetType>(~static_cast<std::int32_t>(a));
}
// -1 has all 32 bits set, so a type added later with a new bit is covered too.
constexpr TargetType kAllTargetTypes = static_cast<TargetType>(-1);
// A type lies within a mask when it has no bit outside it; None lies within every mask.
constexpr bool LiesWithin(TargetType type, TargetType mask) {
    // Tank (4) lies within Infantry | Tank (6) because 4 & ~6 is 0. Tank | Flying (20) does not,
    // because 16 is left over.
    return (type & ~mask) == TargetType::None;
}

// Ten levels per arena.
enum class Arena : std::int32_t {
    Tuto = 0,
    // From here on the number in the name is one less than the value, since Tuto takes 0.
    Arena0 = 1,
    Arena1 = 2,
    Arena2 = 3,
    Arena3 = 4,
    Arena4 = 5,
    Arena5 = 6
};
constexpr auto EnumEntries(Arena) {
    return std::array{std::pair{Arena::Tuto, "Tuto"},     std::pair{Arena::Arena0, "Arena0"},
                      std::pair{Arena::Arena1, "Arena1"}, std::pair{Arena::Arena2, "Arena2"},
                      std::pair{Arena::Arena3, "Arena3"}, std::pair{Arena::Arena4, "Arena4"},
                      std::pair{Arena::Arena5, "Arena5"}};
}

}  // namespace Skirmora

namespace Skirmora::Units {

enum class AttackType : std::int32_t { Single = 0, AOE = 1 };
constexpr auto EnumEntries(AttackType) {
    return std::array{std::pair{AttackType::Single, "Single"}, std::pair{AttackType::AOE, "AOE"}};
}

// EnemyProgressionData multiplies these values by 3 to get a tier, so renumbering them would
// change enemy growth.
enum class Rarities : std::int32_t { Commons = 0, Rare = 1, Epic = 2, Legendary = 3 };
constexpr auto EnumEntries(Rarities) {
    return std::array{std::pair{Rarities::Commons, "Commons"}, std::pair{Rarities::Rare, "Rare"},
                      std::pair{Rarities::Epic, "Epic"}, std::pair{Rarities::Legendary, "Legendary"}};
}

enum class ProjectileTrajectory : std::int32_t { Direct = 0, Curved = 1 };
constexpr auto EnumEntries(ProjectileTrajectory) {
    return std::array{std::pair{ProjectileTrajectory::Direct, "Direct"},
                      std::pair{ProjectileTrajectory::Curved, "Curved"}};
}

}  // namespace Skirmora::Units
