#pragma once
#include "engine/core/Event.h"
#include "game/units/field/FieldUnitTypes.h"

namespace Skirmora::Units {

// Living countable units of each side; announces when a side has none left.
class BattleHelper {
public:
    BattleHelper() = delete;

    static int AllyCounter() { return allyCounter_; }
    static int EnemyCounter() { return enemyCounter_; }
    static inline engine::Event<> AllyWasClear;
    static inline engine::Event<> EnemyWasClear;

    static void RegisterUnit(UnitOwner owner);
    // Raises the side's clear event when its counter goes from 1 to 0.
    static void UnregisterUnit(UnitOwner owner);

    // Program-start state: both counters 0, no handlers.
    static void ResetStatics();

private:
    static inline int allyCounter_ = 0;
    static inline int enemyCounter_ = 0;
};

}  // namespace Skirmora::Units
