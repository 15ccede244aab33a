#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/spline/Spline.h"
#include "engine/ui/RectTransform.h"
#include "game/lane/Lane.h"
#include "game/lane/PopupUnlock.h"
#include "game/lane/Tutorial.h"
#include "game/lane/TutorialManager.h"
#include "game/ui/UIManager.h"

// A player's hand on the real main scene: every action is a tap fed to engine::Input, at the
// screen position where the control or the lane is drawn.
namespace scenario {

inline glm::vec2 ScreenCentre(const engine::SceneObject& object) {
    const engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) return {0.f, 0.f};
    const std::array<glm::vec2, 4> corners = rect->ScreenCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

// Pressed in the next frame, released in the one after (buttons click on the release); then a
// frame for what the click set in motion.
inline void TapAt(engine::Host& host, glm::vec2 screen) {
    engine::Input::Tap(screen);
    host.StepFrames(3);
}

inline void TapControl(engine::Host& host, const engine::Component& control) {
    TapAt(host, ScreenCentre(control.sceneObject()));
}

inline glm::vec2 LaneMiddleOnScreen(const Pathrift::Lane& lane) {
    const glm::vec3 p = engine::Camera::Main()->WorldToScreenPoint(lane.Spline()->EvaluatePosition(0.5));
    return {p.x, p.y};
}

inline void TapLane(engine::Host& host, const Pathrift::Lane& lane) {
    TapAt(host, LaneMiddleOnScreen(lane));
}

inline Pathrift::PopupUnlock* OpenUnlockPopup() {
    auto* ui = Skirmora::UIManager::Instance();
    auto* popup = ui ? ui->UnlockPopup() : nullptr;
    return popup && popup->sceneObject().ActiveInHierarchy() ? popup : nullptr;
}

// The popup ignores presses until its delay has passed, then closes on one and plays its outro.
inline void DismissUnlockPopup(engine::Host& host) {
    auto* popup = OpenUnlockPopup();
    if (!popup) return;
    while (engine::Time::Now() - popup->enterTime <= popup->delayBeforeExit) host.Step(1.f / 60.f);
    TapAt(host, ScreenCentre(popup->sceneObject()));
    for (int frame = 0; frame < 120 && OpenUnlockPopup(); ++frame) host.Step(1.f / 60.f);
}

inline Pathrift::Tutorial* RunningTutorial() {
    auto* tutorials = Pathrift::TutorialManager::Instance();
    auto* tutorial = tutorials ? tutorials->CurrentTutorial() : nullptr;
    return tutorial && tutorial->sceneObject().ActiveInHierarchy() ? tutorial : nullptr;
}

// Does what each step asks: a tap on its first target button, or on its lane.
inline void PlayTutorial(engine::Host& host) {
    for (int guard = 0; guard < 16; ++guard) {
        Pathrift::Tutorial* tutorial = RunningTutorial();
        if (!tutorial) return;
        const auto& step = tutorial->steps.at(static_cast<std::size_t>(tutorial->CurrentStep()));
        if (step.IsLaneTutorial()) {
            if (const Pathrift::Lane* lane = step.TargetLane()) TapLane(host, *lane);
        } else if (!step.targetButtons.empty()) {
            if (const auto* button = step.targetButtons.front().Get()) TapControl(host, *button);
        }
    }
}

}  // namespace scenario
