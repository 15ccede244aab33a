#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/kit/SoundAgent.h"

namespace Skirmora::UI {

// The reward wheel of the level-end screens: an arrow that turns on game time while canRotate
// holds; where it points gives the reward multiplier, 2 to 5.
class SpinWheel : public engine::Component {
public:
    engine::Ref<engine::SceneObject> spinArrow;
    float spinRotation = 15.f;  // degrees per second
    // Bounds on the cosine of the arrow's angle from straight up; a bound belongs to the lower zone.
    float upLimit1 = 0.9f;
    float upLimit2 = 0.385f;
    float downLimit1 = -0.9f;
    float downLimit2 = -0.4f;
    engine::Ref<SoundAgent> soundAgent;  // the looping wheel sound
    bool canRotate = true;

    void StartWheel();
    void StopWheel();
    int GetSpinCurrentMultiplier() const;
    // The multiplier for a cosine d of the arrow's angle from straight up.
    int MultiplierFor(float d) const;

    static void Describe(engine::Fields<SpinWheel>& f) {
        f.Add("spinArrow", &SpinWheel::spinArrow)
            .Add("spinRotation", &SpinWheel::spinRotation)
            .Add("upLimit1", &SpinWheel::upLimit1)
            .Add("upLimit2", &SpinWheel::upLimit2)
            .Add("downLimit1", &SpinWheel::downLimit1)
            .Add("downLimit2", &SpinWheel::downLimit2)
            .Add("soundAgent", &SpinWheel::soundAgent)
            .Add("canRotate", &SpinWheel::canRotate);
    }

    void Update() override;
};

}  // namespace Skirmora::UI
