#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Pathrift {

// Shows the player's energy and drives its regeneration: one point every recoverTime seconds of
// real time (so it goes on while the game is paused), at most one point a frame. Reaching 0 or
// a multiple of 10 flashes the fill and punches the slider and the count.
class EnergySlider : public engine::Component {
public:
    static constexpr float kRecoverSeconds = 1.3333334f;  // 1 / ENERGY_PER_SECOND_PLAYER

    engine::Ref<engine::Slider> energySlider;
    float lerpSpeed = 0.8f;
    float punchForce = 0.1f;
    engine::Color energyColor{0.f, 1.f, 0.f, 1.f};
    engine::Color tweenColor{1.f, 1.f, 1.f, 1.f};
    engine::Ref<engine::Image> sliderImage;
    engine::Ref<engine::Text> txtCurrentEnergy;
    engine::Ref<engine::Text> txtTotalEnergy;
    engine::Sequence tween;
    float energyTimer = 0.f;
    float recoverTime = 0.1f;  // becomes kRecoverSeconds when the component first runs

    void Update() override;

    static void Describe(engine::Fields<EnergySlider>& f) {
        f.Add("energySlider", &EnergySlider::energySlider)
            .Add("lerpSpeed", &EnergySlider::lerpSpeed)
            .Add("punchForce", &EnergySlider::punchForce)
            .Add("energyColor", &EnergySlider::energyColor)
            .Add("tweenColor", &EnergySlider::tweenColor)
            .Add("sliderImage", &EnergySlider::sliderImage)
            .Add("txtCurrentEnergy", &EnergySlider::txtCurrentEnergy)
            .Add("txtTotalEnergy", &EnergySlider::txtTotalEnergy);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnEnergyValueChanged(int value);
    void ShowCurrentEnergy();
    engine::ScopedConnection energyChanged_;  // while enabled
};

}  // namespace Pathrift
