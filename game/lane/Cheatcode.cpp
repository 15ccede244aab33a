/*
 * Polls two keys every frame and passes a press to the level manager, doing nothing while there is
 * none.
 */
#include "game/lane/Cheatcode.h"

#include "engine/input/Input.h"
#include "game/lane/LevelManager.h"

namespace Pathrift {

void Cheatcode::Update() {
    auto* levels = LevelManager::Instance();
    if (!levels) return;
    if (engine::Input::GetKeyDown(engine::Key::E)) levels->NotifyLevelCompleted();
    if (engine::Input::GetKeyDown(engine::Key::R)) levels->NotifyLevelFailed();
}

}  // namespace Pathrift
