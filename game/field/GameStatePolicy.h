#pragma once
#include "game/field/GameSaveData.h"
#include "game/kit/BasicGameHelper.h"
#include "game/units/field/FieldUnitTypes.h"

namespace Skirmora {

class GameManager;

// What the field module's game state differs in: 100 energy, and currencies copied into the
// record at every change.
struct GameStatePolicy {
    using Manager = GameManager;
    using Owner = UnitOwner;
    using Record = GameSaveData;
    static constexpr int startEnergy = 100;
    static constexpr TARVENGameKit::CurrencyRecord currencyRecord =
        TARVENGameKit::CurrencyRecord::CopiedOnEachChange;
};

}  // namespace Skirmora
