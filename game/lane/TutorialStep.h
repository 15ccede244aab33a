#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/lane/Lane.h"
#include "game/ui/UIButton.h"

namespace Pathrift {

// One step of a tutorial: a hint shown while the step runs, the buttons switched off meanwhile,
// and what completes it: a press on any of its target buttons, or a tap on its target lane.
struct TutorialStep {
    enum class TargetType : std::int32_t { Button = 0, Lane = 1 };

    engine::Ref<engine::SceneObject> content;
    TargetType tutorialTarget = TargetType::Button;
    std::vector<engine::Ref<Skirmora::UIButton>> targetButtons;
    int laneIndex = 1;  // among the level's lanes, for a Lane step
    std::vector<engine::Ref<Skirmora::UIButton>> buttonsToDisable;
    engine::Ref<Lane> targetLane;  // set by Tutorial::Init

    Lane* TargetLane() const { return targetLane.Get(); }
    void SetTargetLane(Lane* lane) { targetLane = lane; }
    TargetType TutorialTarget() const { return tutorialTarget; }
    int LaneIndex() const { return laneIndex; }
    bool IsLaneTutorial() const { return tutorialTarget == TargetType::Lane; }
    bool IsButtonTutorial() const { return tutorialTarget == TargetType::Button; }
    const std::vector<engine::Ref<Skirmora::UIButton>>& TargetButtons() const { return targetButtons; }
    engine::SceneObject* Content() const { return content.Get(); }

    // Switches every button of buttonsToDisable on (true) or off (false).
    void EnableButtons(bool value) const;

    static void Describe(engine::Fields<TutorialStep>& f) {
        f.Add("content", &TutorialStep::content)
            .Add("tutorialTarget", &TutorialStep::tutorialTarget)
            .Add("targetButtons", &TutorialStep::targetButtons)
            .Add("laneIndex", &TutorialStep::laneIndex)
            .Add("buttonsToDisable", &TutorialStep::buttonsToDisable);
    }
};

constexpr auto EnumEntries(TutorialStep::TargetType) {
    return std::array{std::pair{TutorialStep::TargetType::Button, "Button"},
                      std::pair{TutorialStep::TargetType::Lane, "Lane"}};
}

}  // namespace Pathrift
