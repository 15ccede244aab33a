#pragma once
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/services/HealthBar.h"
#include "engine/tween/Sequence.h"
#include "game/units/field/ITargetable.h"
#include "game/units/field/UnitData.h"
#include "game/units/statemachine/FieldStateMachine.h"

namespace Skirmora::Units {

// One soldier, vehicle, flyer or turret of the free-field battle. Taken from its kind's pool
// and spawned for a side, it walks its navigation agent toward the target its state machine
// picks, prefers targets of its priority types, commits its damage to its target so that other
// attackers spread, and attacks in melee or with projectiles once the target is in range and in
// front of it. At zero health it goes back to its pool.
class Unit : public engine::Component, public ITargetable {
public:
    // Template fields.
    engine::Ref<engine::SceneObject> _body;               // Position and Rotation; scaled at spawn
    engine::Ref<engine::SceneObject> _rotationTransform;  // turned toward targets
    engine::Ref<engine::SceneObject> _attackOrigin;       // where projectiles start (optional)
    engine::Ref<engine::NavAgent> navAgent;
    engine::Ref<engine::Animator> animator;
    engine::Ref<StateMachine::FiniteStateMachine> stateMachine;
    engine::Ref<engine::Collider> mainCollider;  // its bounds' centre is Center
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    const engine::ObjectTemplate* spawnParticles = nullptr;
    const engine::ObjectTemplate* despawnParticles = nullptr;
    glm::vec3 healthBarOffset{0.f, 5.f, 0.f};
    engine::Ref<engine::SceneObject> currentTargetObject;  // inspection only

    // Raised by the level end; every unit stops, the winners play their victory pose.
    static inline engine::Event<> ON_WIN_GESTURE;
    static inline engine::Event<> ON_FAIL_GESTURE;

    // Sets the unit up for a side while it is still inactive. False (logged) when its data or
    // that side's settings are missing: the unit is not spawned.
    bool Spawn(UnitOwner owner);
    bool Spawn(UnitOwner owner, const UnitData& data);
    // Shuts the unit down and deactivates it; with giveBackToFactory it returns to its pool.
    // A unit that is not spawned is left alone.
    void Despawn(bool giveBackToFactory);
    void KillUnit() { Despawn(true); }
    bool IsSpawned() const { return spawned_; }
    // Grows by one at every spawn: a pooled unit respawned is a new target.
    std::uint32_t SpawnSerial() const { return spawnSerial_; }

    const UnitData* Data() const { return _unitData; }
    void SetData(const UnitData* data) { _unitData = data; }
    const UnitSettings* Settings() const { return _settings; }
    engine::NavAgent* Agent() const { return navAgent.Get(); }
    ITargetable* CurrentTarget() const;
    const std::vector<engine::Ref<ITargetable>>& TargetsInSight() const { return _targetsInSight; }
    float SightRange() const;
    glm::quat Rotation() const;
    engine::Transform& GetBody() const { return transform(); }
    int BaseHealth() const { return baseHealth_; }
    int BaseDamage() const { return BaseDamage_; }
    float BaseAttackSpeed() const { return BaseAttackSpeed_; }
    float LastAttackTime() const { return _lastAttackTime; }
    int EstimatedIncomingDamage() const { return _estimatedIncomingDamage; }

    // Used by the states and transitions.
    void SightScan();
    bool CheckTargetsInSight();
    bool CheckPriorityTargetsInSight();
    void SetTarget(ITargetable* newTarget);
    bool TryAttack();
    void FaceTarget();
    bool IsTargetAlive() const;
    bool IsTargetInAttackRange() const;
    bool IsTargetInFront() const;
    // A target is set, even one already despawned.
    bool HasTargetReference() const;

    // ITargetable
    glm::vec3 Position() const override;
    glm::vec3 Center() const override;
    engine::SceneObject* SceneObject() const override { return &sceneObject(); }
    bool IsTargetable() const override;
    UnitOwner GetOwner() const override;
    float GetRadius() const override;
    TargetType Type() const override;
    void AddIncomingDamage(int estimatedDamage) override { _estimatedIncomingDamage += estimatedDamage; }
    void RemoveIncomingDamage(int estimatedDamage) override;
    int CurrentHealth() const override { return _currentHealth; }
    int EstimatedHealth() const override;
    void TakeDamage(int amount) override;
    void Health(int amount) override;
    bool IsDamageable() const override { return true; }

    static void Describe(engine::Fields<Unit>& f) {
        f.Add("_body", &Unit::_body)
            .Add("_rotationTransform", &Unit::_rotationTransform)
            .Add("_attackOrigin", &Unit::_attackOrigin)
            .Add("navAgent", &Unit::navAgent)
            .Add("animator", &Unit::animator)
            .Add("stateMachine", &Unit::stateMachine)
            .Add("mainCollider", &Unit::mainCollider)
            .Add("_renderers", &Unit::_renderers)
            .Add("spawnParticles", &Unit::spawnParticles)
            .Add("despawnParticles", &Unit::despawnParticles)
            .Add("healthBarOffset", &Unit::healthBarOffset);
    }

    void Update() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FindParts();
    void RemoveTarget();
    void DropStaleTarget() const;
    void DamageTarget();
    void ApplyDamage(ITargetable& target);
    void FireProjectile(ITargetable& target);
    void FaceDirection(const glm::vec3& direction);
    void OnWin();
    void OnFail();
    void Freeze(bool victoryPose);
    void ReturnHealthBar();
    void SetMaterialsFloat(int propertyId, float value);
    glm::vec3 BodyPosition() const;
    static float Now();

    const UnitData* _unitData = nullptr;
    const UnitSettings* _settings = nullptr;
    const UnitProgression* _unitProgression = nullptr;
    int baseHealth_ = 0;
    int _currentHealth = 1;
    // The target, and the spawn serial it had when chosen (0 for targets that are not units).
    mutable engine::Ref<ITargetable> currentTarget;
    mutable engine::Ref<Unit> targetUnit_;
    mutable std::uint32_t targetSerial_ = 0;
    UnitOwner targetOwner_ = UnitOwner::Ally;  // the target's side when it was chosen
    std::vector<engine::Ref<ITargetable>> _targetsInSight;
    std::vector<ITargetable*> scanBuffer_;
    int _estimatedIncomingDamage = 0;
    int BaseDamage_ = 0;
    float BaseAttackSpeed_ = 1.f;
    float _lastAttackTime = 0.f;
    engine::Sequence hitReactionTween;
    engine::Ref<engine::HealthBar> _healthbar;
    bool spawned_ = false;
    std::uint32_t spawnSerial_ = 0;
    engine::Animator::Parameter speedParameter_{"Speed"};  // written every frame
};

}  // namespace Skirmora::Units
