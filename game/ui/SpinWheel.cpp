/*
 * Turns an arrow while canRotate is set and reads a multiplier from its direction. StopWheel
 * leaves the arrow where it stands, so the multiplier can still be read afterwards.
 */
#include "game/ui/SpinWheel.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Skirmora::UI {

void SpinWheel::StartWheel() {
    canRotate = true;
    if (auto* sound = soundAgent.Get()) sound->Play(1.f);
}

void SpinWheel::StopWheel() {
    canRotate = false;
    if (auto* sound = soundAgent.Get()) sound->Stop(SoundAgent::FadeType::NoFade);
}

// The turn is applied in world space, before the arrow's present world rotation.
void SpinWheel::Update() {
    if (!canRotate) return;
    engine::SceneObject* arrow = spinArrow.Get();
    if (!arrow) return;
    const float degrees = spinRotation * engine::Time::DeltaTime();
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 0.f, 1.f));
    arrow->transform().SetRotation(turn * arrow->transform().Rotation());
}

int SpinWheel::MultiplierFor(float d) const {
    // The first match wins, so the limits must rise in the order tested; a value equal to a limit
    // falls in the band below it.
    if (d <= downLimit1) return 3;
    if (d <= downLimit2) return 4;
    if (d <= upLimit2) return 2;
    if (d <= upLimit1) return 3;
    return 5;
}

int SpinWheel::GetSpinCurrentMultiplier() const {
    engine::SceneObject* arrow = spinArrow.Get();
    if (!arrow) return 2;  // no arrow to read: the smallest multiplier
    // The dot product is 1 for an upright arrow, 0 for a level one and -1 upside down.
    return MultiplierFor(glm::dot(arrow->transform().Up(), glm::vec3(0.f, 1.f, 0.f)));
}

}  // namespace Skirmora::UI
