/*
 * Picks the tutorial for the saved level, runs it, then lets the level begin. StartTutorial
 * remembers the level and either starts the matching tutorial or goes straight to EndTutorial.
 * When a tutorial reports its last step, the handler hides it and takes the same way out, so the
 * health bars come back and the level starts in one place.
 */
#include "game/lane/TutorialManager.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/services/HealthBarLibrary.h"
#include "game/lane/SaveManager.h"

namespace Pathrift {

namespace {
void ShowHealthBars(bool show) {
    engine::Host::Current().System<engine::HealthBarLibrary>().SetShowAll(show);
}
}  // namespace

void TutorialManager::StartTutorial(LevelObjectives& level) {
    currentLevel = &level;
    const int savedLevel = SaveManager::currentSave.currentLevel;
    for (const auto& ref : tutorials) {
        Tutorial* tutorial = ref.Get();
        // Empty references are passed over and the first match wins: of two tutorials for level 3,
        // only the earlier in the list runs.
        if (!tutorial || tutorial->level != savedLevel) continue;
        engine::Log::Info("aaa");
        currentTutorial = tutorial;
        tutorial->Init(level);
        tutorial->OnTutorialActionExecuted.Add(this, &TutorialManager::Tutorial_OnTutorialActionExecuted);
        tutorial->sceneObject().SetActive(true);
        ShowHealthBars(false);
        return;
    }
    EndTutorial();
}

void TutorialManager::Tutorial_OnTutorialActionExecuted() {
    if (Tutorial* tutorial = currentTutorial.Get()) {
        // StartTutorial subscribes on every run, so the handler is removed here to keep one
        // subscription per run.
        tutorial->OnTutorialActionExecuted.Remove(this, &TutorialManager::Tutorial_OnTutorialActionExecuted);
        tutorial->sceneObject().SetActive(false);
    }
    EndTutorial();
}

// A level unloaded while its tutorial ran is not started.
void TutorialManager::EndTutorial() {
    ShowHealthBars(true);
    if (LevelObjectives* level = currentLevel.Get()) level->StartLevel();
}

}  // namespace Pathrift
