/*
 * Turns a deploy request into a unit on the selected lane. The lane comes from the game manager
 * and the base from the level manager; the checks all come before the spawn, the payment and the
 * haptic pulse, so a refusal changes nothing.
 */
#include "game/lane/SpawnController.h"

#include "engine/core/Log.h"
#include "game/lane/GameHelper.h"
#include "game/lane/GameManager.h"
#include "game/lane/Lane.h"
#include "game/lane/LaneSeams.h"
#include "game/lane/LevelManager.h"
#include "game/lane/MilitaryBase.h"
#include "game/units/lane/UnitData.h"

namespace Pathrift {

bool SpawnController::Notify_SpawnUnit(const UnitData& unit) {
    auto* game = GameManager::Instance();
    auto* levels = LevelManager::Instance();
    Lane* lane = game ? game->SelectedLane() : nullptr;
    MilitaryBase* playerBase = levels ? levels->PlayerBase() : nullptr;
    // A missing manager ends here as well, since it leaves its pointer null.
    if (!lane || !playerBase) {
        engine::Log::Warning(
            "SpawnController: no level with a lane and a player base is registered; nothing is deployed");
        return false;
    }
    if (lane->IsSpawnObstructed(UnitOwner::Ally, 1.f)) return false;
    playerBase->SpawnUnit(unit, *lane);
    GameHelper::RemoveEnergy(unit.price);
    LaneSeams::PlaySimpleHaptic();
    return true;
}

}  // namespace Pathrift
