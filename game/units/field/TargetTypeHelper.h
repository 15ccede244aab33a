#pragma once
#include "game/units/field/FieldUnitTypes.h"

namespace Skirmora::Units {

// Bit operations on target-type masks.
class TargetTypeHelper {
public:
    TargetTypeHelper() = delete;

    static TargetType SetFlag(TargetType a, TargetType b);
    static TargetType UnsetFlag(TargetType a, TargetType b);
    // Every bit of b is in a (true for None).
    static bool HasFlag(TargetType a, TargetType b);
    static TargetType ToogleFlag(TargetType a, TargetType b);
};

}  // namespace Skirmora::Units
