#pragma once
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/kit/Singleton.h"
#include "game/lane/LevelObjectives.h"
#include "game/lane/Tutorial.h"

namespace Pathrift {

// Holds a tutorial level's enemy back: runs the tutorial written for the saved level number,
// with the floating health bars hidden, and starts the level when it is done. A tutorial level
// without a tutorial starts at once.
class TutorialManager : public TARVENGameKit::Singleton<TutorialManager> {
public:
    std::vector<engine::Ref<Tutorial>> tutorials;  // in search order

    LevelObjectives* CurrentLevel() const { return currentLevel.Get(); }
    Tutorial* CurrentTutorial() const { return currentTutorial.Get(); }

    void StartTutorial(LevelObjectives& level);

    static void Describe(engine::Fields<TutorialManager>& f) {
        f.Add("tutorials", &TutorialManager::tutorials);
    }

private:
    void Tutorial_OnTutorialActionExecuted();
    void EndTutorial();

    engine::Ref<LevelObjectives> currentLevel;
    engine::Ref<Tutorial> currentTutorial;
};

}  // namespace Pathrift
