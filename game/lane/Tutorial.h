#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/lane/TutorialStep.h"

namespace Pathrift {

class Lane;
class LevelObjectives;

// The scripted steps of one tutorial, run one after another. Every step's target is subscribed
// when the tutorial starts, so a press meant for a later step completes the running one; the
// subscription removed is always the running step's.
class Tutorial : public engine::Component {
public:
    std::vector<TutorialStep> steps;
    int level = 1;  // the saved level number at which this tutorial runs

    // Raised when the last step is done.
    engine::Event<> OnTutorialActionExecuted;

    int CurrentStep() const { return currentStep; }

    // Points the lane steps at the level's lanes, subscribes every step and starts step 0.
    void Init(LevelObjectives& level);

    static void Describe(engine::Fields<Tutorial>& f) {
        f.Add("steps", &Tutorial::steps).Add("level", &Tutorial::level);
    }

private:
    void StartStep();
    void NextStep();
    void Button_OnClick();
    void Lane_OnClick(Lane* lane);
    TutorialStep* RunningStep();

    int currentStep = 0;
};

}  // namespace Pathrift
