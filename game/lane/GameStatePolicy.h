#pragma once
#include "game/kit/BasicGameHelper.h"
#include "game/lane/GameSaveData.h"
#include "game/units/lane/LaneUnitTypes.h"

namespace Pathrift {

class GameManager;

// What the lane battle's game state differs in: 10 energy, and currencies that reach the record
// only when the game manager saves.
struct GameStatePolicy {
    using Manager = GameManager;
    using Owner = UnitOwner;
    using Record = GameSaveData;
    static constexpr int startEnergy = 10;
    static constexpr TARVENGameKit::CurrencyRecord currencyRecord =
        TARVENGameKit::CurrencyRecord::CopiedOnSave;
};

}  // namespace Pathrift
