#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/services/HealthBar.h"
#include "game/field/ColorProvider.h"
#include "game/field/MilitaryBaseAnimator.h"
#include "game/field/MilitaryBaseProgressionData.h"
#include "game/units/field/ITargetable.h"
#include "game/units/field/Unit.h"
#include "game/units/field/UnitData.h"

namespace Skirmora::Leveldesign {

class Spawner;

// A building of the free-field map held by one side at a time. At zero health it changes owner,
// refills and tells its listeners (how missions count conquests); it carries a turret of its
// owner's side and the spawner that plays while the enemy holds it.
class MilitaryBase : public engine::Component, public ITargetable {
public:
    // The ground's layer tells the owner.
    static constexpr int ALLY_GROUND_LAYER = 12;   // "AllyGround"
    static constexpr int ENEMY_GROUND_LAYER = 13;  // "EnemyGround"

    UnitOwner owner = UnitOwner::Ally;
    engine::Ref<engine::SceneObject> naviguationTarget;  // the own object when not set
    const MilitaryBaseProgressionData* progressionData = nullptr;
    float healthModifier = 1.f;  // 0..1
    float damageStateBufferTime = 1.5f;
    engine::Ref<MilitaryBaseAnimator> militaryBaseAnimator;
    engine::Ref<Spawner> spawner;
    engine::Ref<engine::Collider> groundCollider;
    engine::Ref<ColorProvider> targetColorEnvironment;
    engine::Ref<engine::SceneObject> center;
    engine::Ref<Units::Unit> militaryBaseTurret;
    const Units::UnitData* militaryBaseTurretData = nullptr;
    glm::vec3 healthBarOffset{0.f, 5.f, 0.f};

    engine::Event<MilitaryBase*> onMilitaryBaseWasConquered;  // on every owner change

    void Initialize(UnitOwner newOwner);
    void ApplyOwner();
    void FullHealth();
    void Despawn();

    int MaxHealth() const;
    float RelativeHealth() const;
    Spawner* GetSpawner() const { return spawner.Get(); }
    engine::SceneObject* GetNaviguationTarget() const { return naviguationTarget.Get(); }
    bool CanSpawn() const { return owner == UnitOwner::Enemy; }
    bool IsCurrentlyAttacked() const { return isCurrentlyAttacked_; }
    float LastDamageTime() const { return lastDamageTime; }
    int EstimatedIncomingDamage() const { return _estimatedIncomingDamage; }

    // ITargetable
    glm::vec3 Position() const override;
    glm::vec3 Center() const override;
    engine::SceneObject* SceneObject() const override { return &sceneObject(); }
    bool IsTargetable() const override { return true; }
    UnitOwner GetOwner() const override { return owner; }
    float GetRadius() const override { return 2.8f; }
    TargetType Type() const override { return TargetType::Base; }
    void AddIncomingDamage(int estimatedDamage) override { _estimatedIncomingDamage += estimatedDamage; }
    void RemoveIncomingDamage(int estimatedDamage) override;
    int CurrentHealth() const override { return currentHealth_; }
    // A base's estimate ignores what is committed to it.
    int EstimatedHealth() const override { return currentHealth_; }
    void TakeDamage(int amount) override;
    // Capped at MaxHealth.
    void Health(int amount) override;
    bool IsDamageable() const override { return true; }

    // Declared here, defined beside the class: the referenced types must be complete.
    static void Describe(engine::Fields<MilitaryBase>& f);

    void Update() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ChangeOwner();
    void RefreshTurret();
    void UpdateHealthBar();

    float lastDamageTime = 0.f;
    bool isCurrentlyAttacked_ = false;
    int _estimatedIncomingDamage = 0;
    int currentHealth_ = 0;
    engine::Ref<engine::HealthBar> _healthbar;
};

}  // namespace Skirmora::Leveldesign
