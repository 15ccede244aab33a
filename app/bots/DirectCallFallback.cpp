/*
 * Calls the game's managers directly to start, deploy or continue. A call goes through only when
 * the fallback is allowed and the manager it needs has an instance; it is counted and reported
 * first, so onCall runs before the call takes effect.
 */
#include "app/bots/DirectCallFallback.h"

#include "game/lane/GameManager.h"
#include "game/lane/LevelManager.h"
#include "game/lane/SpawnController.h"
#include "game/ui/StageScreen.h"
#include "game/ui/UIManager.h"
#include "game/units/lane/UnitData.h"

namespace app {

void DirectCallFallback::Used(const std::string& call, const std::string& unit) {
    ++uses_[call];
    if (onCall) onCall(call, unit);
}

bool DirectCallFallback::StartGame(engine::Component* hudScreen) {
    auto* game = Pathrift::GameManager::Instance();
    if (!allowed_ || !game) return false;
    Used("start");
    // As the start button does: the UI manager swaps in the battle HUD, then the battle starts.
    auto* ui = Skirmora::UIManager::Instance();
    // A null hudScreen, or one that is not a StageScreen, skips only the screen change; the battle
    // still starts.
    if (auto* hud = dynamic_cast<Skirmora::StageScreen*>(hudScreen); ui && hud) ui->DisplayStageScreen(*hud);
    game->StartGame();
    return true;
}

bool DirectCallFallback::Deploy(const Pathrift::UnitData& unit) {
    auto* controller = Pathrift::SpawnController::Instance();
    // Energy equal to the price is enough: with a price of 5, 5 passes, while 4 returns false and
    // counts nothing.
    if (!allowed_ || !controller || Pathrift::GameManager::CurrentEnergy < unit.price) return false;
    Used("deploy", unit.AssetPath());
    controller->Notify_SpawnUnit(unit);
    return true;
}

bool DirectCallFallback::Continue() {
    auto* levels = Pathrift::LevelManager::Instance();
    if (!allowed_ || !levels) return false;
    Used("continue");
    levels->NotifyLoadNextLevel();
    return true;
}

}  // namespace app
