/*
 * Sets, clears, tests and toggles bits of target-type masks.
 */
#include "game/units/field/TargetTypeHelper.h"

namespace Skirmora::Units {

TargetType TargetTypeHelper::SetFlag(TargetType a, TargetType b) {
    return a | b;
}
TargetType TargetTypeHelper::UnsetFlag(TargetType a, TargetType b) {
    return a & ~b;
}
bool TargetTypeHelper::HasFlag(TargetType a, TargetType b) {
    return (a & b) == b;
}
// Infantry | Tank (6) toggled with Tank | Turret (12) gives Infantry | Turret (10).
TargetType TargetTypeHelper::ToogleFlag(TargetType a, TargetType b) {
    return static_cast<TargetType>(static_cast<std::int32_t>(a) ^ static_cast<std::int32_t>(b));
}

}  // namespace Skirmora::Units
