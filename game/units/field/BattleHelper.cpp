/*
 * Counts units per side as they come and go, and raises a side's clear event as its last one
 * leaves.
 */
#include "game/units/field/BattleHelper.h"

namespace Skirmora::Units {

void BattleHelper::RegisterUnit(UnitOwner owner) {
    if (owner == UnitOwner::Enemy)
        ++enemyCounter_;
    else if (owner == UnitOwner::Ally)
        ++allyCounter_;
}

void BattleHelper::UnregisterUnit(UnitOwner owner) {
    if (owner == UnitOwner::Enemy) {
        // The test reads the count before the decrement: going from 2 to 1 is silent, and going
        // from 1 raises the event with the counter already at 0.
        if (enemyCounter_-- == 1) EnemyWasClear.Raise();
    } else if (owner == UnitOwner::Ally) {
        if (allyCounter_-- == 1) AllyWasClear.Raise();
    }
}

void BattleHelper::ResetStatics() {
    allyCounter_ = 0;
    enemyCounter_ = 0;
    AllyWasClear.Clear();
    EnemyWasClear.Clear();
}

}  // namespace Skirmora::Units
