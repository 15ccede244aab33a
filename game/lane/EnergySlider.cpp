/*
 * Regenerates energy on a timer and mirrors the stored value in a bar and a count. Update adds
 * points through GameHelper and eases the bar towards the relative energy. The count and the flash
 * instead follow the energy change event, which is connected only while the component is enabled.
 */
#include "game/lane/EnergySlider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/lane/GameHelper.h"
#include "game/lane/GameManager.h"

namespace Pathrift {

void EnergySlider::OnEnable() {
    if (auto* image = sliderImage.Get()) image->SetColor(energyColor);
    // Jumps straight to the current level, so the bar does not creep there from an old value.
    if (auto* slider = energySlider.Get()) slider->SetValueWithoutNotify(GameManager::RelativeEnergy());
    energyChanged_ = GameHelper::OnEnergyValueChanged.Add(this, &EnergySlider::OnEnergyValueChanged);
    if (auto* total = txtTotalEnergy.Get())
        total->SetText("Max. : " + std::to_string(GameManager::MaxEnergy));
    ShowCurrentEnergy();
}

void EnergySlider::OnDisable() {
    energyChanged_.Disconnect();
}

void EnergySlider::Start() {
    recoverTime = kRecoverSeconds;
}

void EnergySlider::OnDestroy() {
    tween.Kill(false);
}

void EnergySlider::Update() {
    const float dt = engine::Time::UnscaledDeltaTime();
    energyTimer += dt;
    if (energyTimer >= recoverTime) {
        // The timer also runs at full energy, so the first point after spending may arrive before
        // a whole period has passed.
        if (GameManager::RelativeEnergy() < 1.f) GameHelper::AddEnergy(1);
        // Carries the remainder over: at 1.5 s with a period of about 1.333 s, roughly 0.167 s
        // counts towards the next point.
        energyTimer = std::fmod(energyTimer, recoverTime);
    }
    if (auto* slider = energySlider.Get()) {
        const float value = slider->Value();
        // Closes a share of the remaining gap: with lerpSpeed 0.8 and dt 0.05 the share is 0.04,
        // so a gap of 0.5 shrinks by 0.02. The clamp keeps a long frame from overshooting.
        slider->SetValue(value +
                         (GameManager::RelativeEnergy() - value) * std::clamp(lerpSpeed * dt, 0.f, 1.f));
    }
}

void EnergySlider::ShowCurrentEnergy() {
    if (auto* text = txtCurrentEnergy.Get()) text->SetText(std::to_string(GameManager::CurrentEnergy));
}

void EnergySlider::OnEnergyValueChanged(int value) {
    if (value % 10 == 0) {
        if (tween.IsActive()) tween.Kill(false);
        auto* slider = energySlider.Get();
        auto* text = txtCurrentEnergy.Get();
        auto* image = sliderImage.Get();
        // A punch killed midway leaves its scale where it was; resetting to 1 keeps repeated
        // punches from building up.
        if (slider) slider->transform().SetLocalScale(glm::vec3(1.f));
        if (text) text->transform().SetLocalScale(glm::vec3(1.f));
        if (image) image->SetColor(tweenColor);
        auto sequence = engine::Tweens::NewSequence();
        if (image) sequence.Join(engine::Tweens::ColorTo(*image, energyColor, 0.2f).SetLink(*image));
        if (slider)
            sequence.Join(engine::Tweens::PunchScale(slider->transform(), glm::vec3(punchForce), 0.2f, 1, 1.f)
                              .SetLink(*slider));
        if (text)
            sequence.Join(
                engine::Tweens::PunchScale(text->transform(), glm::vec3(0.5f), 0.4f, 0, 0.f).SetLink(*text));
        sequence.SetUpdate(true);
        tween = sequence;
    }
    ShowCurrentEnergy();
}

}  // namespace Pathrift
