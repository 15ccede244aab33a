#include "app/bots/DirectCallFallback.h"

#include "game/lane/GameManager.h"
#include "game/lane/LevelManager.h"
#include "game/lane/SpawnController.h"
#include "game/ui/StageScreen.h"
#include "game/ui/UIManager.h"
#include "game/units/lane/UnitData.h"

namespace app {

bool DirectCallFallback::StartGame(engine::Component* hudScreen) {
    auto* game = Pathrift::GameManager::Instance();
    if (!allowed_ || !game) return false;
    ++uses_["start"];
    // As the start button does: the UI manager swaps in the battle HUD, then the battle starts.
    auto* ui = Skirmora::UIManager::Instance();
    if (auto* hud = dynamic_cast<Skirmora::StageScreen*>(hudScreen); ui && hud) ui->DisplayStageScreen(*hud);
    game->StartGame();
    return true;
}

bool DirectCallFallback::Deploy(const Pathrift::UnitData& unit) {
    auto* controller = Pathrift::SpawnController::Instance();
    if (!allowed_ || !controller || Pathrift::GameManager::CurrentEnergy < unit.price) return false;
    ++uses_["deploy"];
    controller->Notify_SpawnUnit(unit);
    return true;
}

bool DirectCallFallback::Continue() {
    auto* levels = Pathrift::LevelManager::Instance();
    if (!allowed_ || !levels) return false;
    ++uses_["continue"];
    levels->NotifyLoadNextLevel();
    return true;
}

}  // namespace app
