/*
 * Tracks a base's health, flips its side when that health runs out, and places units on a lane for
 * the current owner. Awake fills the health before Start borrows a health bar and shows it;
 * OnDestroy hands the bar back. Damage enters through TakeDamage, which at zero or below raises
 * OnTaken, closes spawning and lets ChangeOwner switch the side and refill the health. The owner
 * field decides the colours, the flag and the side of later spawned units.
 */
#include "game/lane/MilitaryBase.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/services/HealthBarLibrary.h"
#include "engine/tween/Tweens.h"
#include "game/lane/GameHelper.h"
#include "game/lane/Lane.h"
#include "game/units/lane/Unit.h"
#include "game/units/lane/UnitData.h"

namespace Pathrift {

void MilitaryBase::Awake() {
    // Replaces the default of 100 with the configured maximum, which Start then passes to the bar
    // as the current value.
    currentHealth_ = health;
}

void MilitaryBase::Start() {
    auto& bar = engine::Host::Current().System<engine::HealthBarLibrary>().Lend();
    bar.Setup(static_cast<float>(health), static_cast<float>(currentHealth_),
              engine::Ref<engine::SceneObject>(&sceneObject()), healthBarOffset, 3.f);
    _healthbar = &bar;
    Recolor();
}

void MilitaryBase::OnDestroy() {
    _hitAnimation.Kill(false);
    _hitFeedback.Kill(false);
    // FindSystem: a host being torn down must not be given a new library.
    if (auto* bar = _healthbar.Get())
        if (auto* library = engine::Host::Current().FindSystem<engine::HealthBarLibrary>())
            library->Return(bar);
    _healthbar.Reset();
}

void MilitaryBase::Recolor() {
    GameHelper::SetLayerAndMaterialsColor(renderers, owner, sceneObject());
}

void MilitaryBase::ShowHealth(bool forceDisplay) {
    if (auto* bar = _healthbar.Get()) bar->UpdateValue(static_cast<float>(currentHealth_), forceDisplay);
}

glm::vec3 MilitaryBase::Position() const {
    return transform().Position();
}

float MilitaryBase::GetRadius() const {
    auto* h = hitbox.Get();
    // Without a hitbox the base counts as a point with no extent.
    return h ? h->Radius() : 0.f;
}

void MilitaryBase::FullHealth() {
    currentHealth_ = health;
    ShowHealth(false);
}

void MilitaryBase::SpawnUnit(const UnitData& unitData, Lane& lane) {
    if (!unitData.unitTemplate) {
        engine::Log::Error("Unit data '" + unitData.unitName + "' has no unitTemplate: nothing is spawned");
        return;
    }
    auto* point = spawnPoint.Get();
    const glm::vec3 at = point ? point->transform().Position() : transform().Position();
    auto* object =
        engine::Instantiate(*unitData.unitTemplate, at, glm::quat(1, 0, 0, 0), unitContainer.Get());
    if (!object) return;
    // The world rotation passed to Instantiate is replaced by a neutral local one, so the unit
    // ends up aligned with unitContainer even when that is turned.
    object->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (auto* unit = object->GetComponent<Unit>())
        unit->Spawn(unitData, owner, lane);
    else
        engine::Log::Error("The template of '" + unitData.unitName + "' has no Pathrift.Unit");
    Punch(0.2f, 0.3f);
}

void MilitaryBase::Punch(float amount, float duration) {
    // The previous punch is finished first; otherwise a quick second hit would start from a
    // half-scaled model and could leave it at the wrong size.
    _hitAnimation.Complete();
    if (auto* model = modelTransform.Get())
        _hitAnimation = engine::Tweens::PunchScale(model->transform(), glm::vec3(amount), duration, 10, 1.f)
                            .SetLink(*model);
}

void MilitaryBase::TakeDamage(int amount) {
    // Health may drop below zero here: 5 left and a hit of 20 gives -15. The excess is dropped,
    // because ChangeOwner sets the full value again.
    currentHealth_ -= amount;
    Punch(0.15f, 0.25f);
    _hitFeedback = GameHelper::HitFeedback(_hitFeedback, renderers);
    if (currentHealth_ > 0) {
        ShowHealth(true);
        return;
    }
    // Listeners run before the side changes, so they still see the old owner and a health of zero
    // or less.
    OnTaken.Raise();
    _canSpawn = false;
    ChangeOwner();
}

void MilitaryBase::ChangeOwner() {
    owner = owner == UnitOwner::Ally ? UnitOwner::Enemy : UnitOwner::Ally;
    Recolor();
    currentHealth_ = health;
    ShowHealth(true);
    if (auto* f = flag.Get()) f->SetOwner(owner, 0.4f);
}

void MilitaryBase::Health(int amount) {
    // Healing stops at the maximum: with health 100, healing 20 at 90 gives 100.
    currentHealth_ = std::min(health, currentHealth_ + amount);
}

}  // namespace Pathrift
