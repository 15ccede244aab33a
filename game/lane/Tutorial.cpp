/*
 * Walks through a list of steps, each finished by a button press or a lane tap. Init resolves the
 * lane targets, subscribes the handlers and starts the first step. A handler then unsubscribes the
 * running step's targets and calls NextStep, which starts the following step or raises
 * OnTutorialActionExecuted. All of this turns on currentStep: once it passes the last index,
 * RunningStep gives null and late clicks are ignored.
 */
#include "game/lane/Tutorial.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/lane/Lane.h"
#include "game/lane/LevelObjectives.h"

namespace Pathrift {

void Tutorial::Init(LevelObjectives& levelObjectives) {
    currentStep = 0;
    const auto& lanes = levelObjectives.LevelLanes();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        TutorialStep& step = steps[i];
        if (!step.IsLaneTutorial()) continue;
        if (step.laneIndex < 0 || static_cast<std::size_t>(step.laneIndex) >= lanes.size()) {
            // The step cannot be completed; the level waits for it.
            engine::Log::Error(fmt::format("Tutorial: step {} targets lane {} of a level with {} lanes", i,
                                           step.laneIndex, lanes.size()));
            step.SetTargetLane(nullptr);
            continue;
        }
        step.SetTargetLane(lanes[static_cast<std::size_t>(step.laneIndex)].Get());
    }
    // Needs the loop above to be finished, since TargetLane gives the lane that was set there; a
    // step whose lane was out of range gets no subscription.
    for (TutorialStep& step : steps) {
        if (step.IsLaneTutorial()) {
            if (Lane* lane = step.TargetLane()) lane->OnClick.Add(this, &Tutorial::Lane_OnClick);
        } else {
            for (const auto& ref : step.targetButtons)
                if (auto* button = ref.Get()) button->OnClick.Add(this, &Tutorial::Button_OnClick);
        }
    }
    if (!steps.empty()) StartStep();
}

TutorialStep* Tutorial::RunningStep() {
    // With three steps, indexes 0 to 2 give a step; 3, reached after the last one, gives null.
    if (currentStep < 0 || static_cast<std::size_t>(currentStep) >= steps.size()) return nullptr;
    return &steps[static_cast<std::size_t>(currentStep)];
}

// Needs a running step and does not test for one: Init checks that steps is not empty, and
// NextStep checks RunningStep first.
void Tutorial::StartStep() {
    engine::Log::Info("init step " + std::to_string(currentStep));
    TutorialStep* step = RunningStep();
    step->EnableButtons(false);
    if (auto* content = step->Content()) content->SetActive(true);
}

void Tutorial::Button_OnClick() {
    TutorialStep* step = RunningStep();
    if (!step) return;
    // One press completes the step, so the handler comes off all its buttons; left on, a second
    // button of this step would complete the next one.
    for (const auto& ref : step->targetButtons)
        if (auto* button = ref.Get()) button->OnClick.Remove(this, &Tutorial::Button_OnClick);
    NextStep();
}

// The tapped lane is not checked: any subscribed lane completes the running step.
void Tutorial::Lane_OnClick(Lane*) {
    TutorialStep* step = RunningStep();
    if (!step) return;
    if (Lane* lane = step->TargetLane()) lane->OnClick.Remove(this, &Tutorial::Lane_OnClick);
    NextStep();
}

void Tutorial::NextStep() {
    TutorialStep* step = RunningStep();
    // The old step's buttons come back on before StartStep switches the new step's off, so a
    // button listed in both ends up off.
    step->EnableButtons(true);
    if (auto* content = step->Content()) content->SetActive(false);
    ++currentStep;
    if (RunningStep())
        StartStep();
    else
        OnTutorialActionExecuted.Raise();
}

}  // namespace Pathrift
