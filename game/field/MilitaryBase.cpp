/*
 * Runs a field base's health, side, health bar and turret. Damage enters through TakeDamage, and a
 * blow that leaves no health goes on to ChangeOwner, which flips the side, recolours, refills,
 * refreshes the turret and raises the conquest event last. Initialize also sets a side, but
 * neither refills health nor raises the event. The bar is borrowed in Start and given back in
 * OnDestroy, and health changes outside that span simply skip it.
 */
#include "game/field/MilitaryBase.h"

#include "game/field/Spawner.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/HealthBarLibrary.h"
#include "game/kit/Rounding.h"

namespace Skirmora::Leveldesign {

void MilitaryBase::Describe(engine::Fields<MilitaryBase>& f) {
    f.Add("owner", &MilitaryBase::owner)
        .Add("naviguationTarget", &MilitaryBase::naviguationTarget)
        .Add("progressionData", &MilitaryBase::progressionData)
        .Add("healthModifier", &MilitaryBase::healthModifier)
        .Add("damageStateBufferTime", &MilitaryBase::damageStateBufferTime)
        .Add("militaryBaseAnimator", &MilitaryBase::militaryBaseAnimator)
        .Add("spawner", &MilitaryBase::spawner)
        .Add("groundCollider", &MilitaryBase::groundCollider)
        .Add("targetColorEnvironment", &MilitaryBase::targetColorEnvironment)
        .Add("center", &MilitaryBase::center)
        .Add("militaryBaseTurret", &MilitaryBase::militaryBaseTurret)
        .Add("militaryBaseTurretData", &MilitaryBase::militaryBaseTurretData)
        .Add("healthBarOffset", &MilitaryBase::healthBarOffset);
}

void MilitaryBase::Awake() {
    if (!naviguationTarget) naviguationTarget = &sceneObject();
    if (!progressionData)
        engine::Log::Error("Field base '" + sceneObject().Name() +
                           "' has no progressionData; its health is 1");
    // Set before Start, whose bar shows this value as its starting fill.
    currentHealth_ = MaxHealth();
}

void MilitaryBase::Start() {
    auto& bar = engine::Host::Current().System<engine::HealthBarLibrary>().Lend();
    bar.Setup(static_cast<float>(MaxHealth()), static_cast<float>(currentHealth_),
              engine::Ref<engine::SceneObject>(&sceneObject()), healthBarOffset, 3.f);
    _healthbar = &bar;
}

void MilitaryBase::OnDestroy() {
    // At shutdown the bar, the host or the library may already be gone, so each is looked up and
    // the return is skipped when one is missing.
    if (auto* bar = _healthbar.Get())
        if (auto* host = engine::Host::TryCurrent())
            if (auto* library = host->FindSystem<engine::HealthBarLibrary>()) library->Return(bar);
    _healthbar.Reset();
}

int MilitaryBase::MaxHealth() const {
    if (!progressionData) return 1;
    // Rounded a second time after GetHealth: 5000 with a healthModifier of 0.5 gives 2500.
    return TARVENGameKit::RoundToInt(static_cast<float>(progressionData->GetHealth()) * healthModifier);
}

float MilitaryBase::RelativeHealth() const {
    const int max = MaxHealth();
    // A healthModifier of 0 makes the maximum 0, so the check avoids a division by zero. The casts
    // keep the fraction: 1250 of 2500 is 0.5, where integer division would give 0.
    return max > 0 ? static_cast<float>(currentHealth_) / static_cast<float>(max) : 0.f;
}

glm::vec3 MilitaryBase::Position() const {
    // Awake fills an unset target, so the fallback serves calls made before Awake or after the
    // target was destroyed.
    auto* target = naviguationTarget.Get();
    return target ? target->transform().Position() : transform().Position();
}

glm::vec3 MilitaryBase::Center() const {
    auto* c = center.Get();
    return c ? c->transform().Position() : transform().Position();
}

void MilitaryBase::RemoveIncomingDamage(int estimatedDamage) {
    // Floored at zero: removing 50 from an estimate of 30 leaves 0, not -20.
    _estimatedIncomingDamage = std::max(0, _estimatedIncomingDamage - estimatedDamage);
}

void MilitaryBase::Update() {
    // Each hit restarts the window: with the default 1.5 s, a hit at 10.0 keeps the flag up until
    // 11.5.
    if (static_cast<float>(engine::Time::Now()) - lastDamageTime >= damageStateBufferTime)
        isCurrentlyAttacked_ = false;
}

void MilitaryBase::UpdateHealthBar() {
    if (auto* bar = _healthbar.Get()) bar->UpdateValue(static_cast<float>(currentHealth_), true);
}

void MilitaryBase::TakeDamage(int amount) {
    currentHealth_ -= amount;
    // Damage beyond zero is dropped: 130 against 100 health flips the base, which then starts at
    // full health for its new side. The early return also means the capturing blow neither marks
    // the base as attacked nor plays the hit reaction.
    if (currentHealth_ <= 0) {
        ChangeOwner();
        return;
    }
    isCurrentlyAttacked_ = true;
    lastDamageTime = static_cast<float>(engine::Time::Now());
    if (auto* animator = militaryBaseAnimator.Get()) animator->TakeDamage();
    UpdateHealthBar();
}

void MilitaryBase::Health(int amount) {
    currentHealth_ = std::min(currentHealth_ + amount, MaxHealth());
    UpdateHealthBar();
}

void MilitaryBase::FullHealth() {
    currentHealth_ = MaxHealth();
    UpdateHealthBar();
}

void MilitaryBase::Despawn() {
    if (auto* animator = militaryBaseAnimator.Get()) animator->Despawn();
}

void MilitaryBase::Initialize(UnitOwner newOwner) {
    owner = newOwner;
    ApplyOwner();
    RefreshTurret();
}

void MilitaryBase::ApplyOwner() {
    if (auto* ground = groundCollider.Get())
        ground->sceneObject().SetLayer(owner == UnitOwner::Enemy ? ENEMY_GROUND_LAYER : ALLY_GROUND_LAYER);
    // Only Enemy selects the enemy look; any other owner value falls to the ally layer and
    // colours.
    if (auto* environment = targetColorEnvironment.Get())
        environment->TweenAllMaterials(owner == UnitOwner::Enemy ? UnitOwner::Enemy : UnitOwner::Ally, 0.6f);
    if (auto* animator = militaryBaseAnimator.Get()) animator->SetColor();
}

void MilitaryBase::ChangeOwner() {
    owner = owner == UnitOwner::Ally ? UnitOwner::Enemy : UnitOwner::Ally;
    // Needs the new owner already stored, since the layer, the colours and the animator's tint are
    // all read from it.
    ApplyOwner();
    currentHealth_ = MaxHealth();
    UpdateHealthBar();
    RefreshTurret();
    // Raised last, so that listeners find the new owner, full health and the refreshed turret.
    // Mission's handlers may call back into this base from here.
    onMilitaryBaseWasConquered.Raise(this);
}

void MilitaryBase::RefreshTurret() {
    auto* turret = militaryBaseTurret.Get();
    if (!turret) return;
    if (!militaryBaseTurretData) {
        engine::Log::Error("Field base '" + sceneObject().Name() +
                           "' has a turret but no militaryBaseTurretData");
        return;
    }
    turret->SetData(militaryBaseTurretData);
    // When Spawn reports failure, the turret object's active state and its agent are left as they
    // were.
    if (!turret->Spawn(owner)) return;
    turret->sceneObject().SetActive(true);
    // The turret stays where the base put it.
    if (auto* agent = turret->Agent()) agent->SetEnabled(false);
}

}  // namespace Skirmora::Leveldesign
