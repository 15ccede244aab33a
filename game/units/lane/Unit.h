#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScopedConnection.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/services/HealthBar.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Sequence.h"
#include "game/lane/Lane.h"
#include "game/units/lane/ITargetable.h"
#include "game/units/lane/UnitData.h"
#include "game/units/statemachine/LaneStateMachine.h"

namespace Pathrift {

// One soldier, vehicle or flyer of the lane battle. A base instantiates its template and calls
// Spawn; the unit then travels its lane's spline (from the start for Ally, from the end for
// Enemy) under its state machine, fights what comes within reach, and damages the base at the
// far end by its price when it gets there.
class Unit : public engine::Component, public ITargetable {
public:
    // Template fields.
    engine::Ref<engine::SplineFollower> follower;   // taken from the object when not set
    engine::Ref<FiniteStateMachine> stateMachine;   // taken from the object when not set
    engine::Ref<engine::SceneObject> rayOrigin;     // start of the blocking ray; the unit's Center
    engine::Ref<engine::SceneObject> attackOrigin;  // where projectiles start (optional)
    engine::Ref<engine::SceneObject> body;          // scaled by the spawn animation; particles' place
    engine::Ref<engine::SceneObject> rotatingPart;  // turned toward targets
    std::vector<engine::Ref<engine::Renderer>> renderers;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::CapsuleCollider> hitbox;   // its radius is GetRadius
    engine::Ref<engine::ParticleSystem> attackFX;  // on the unit, played on every attack (optional)
    const engine::ObjectTemplate* spawnParticles = nullptr;
    const engine::ObjectTemplate* despawnParticles = nullptr;
    const engine::ObjectTemplate* selfDestructFx = nullptr;
    UnitOwner owner = UnitOwner::Ally;  // overwritten by Spawn
    glm::vec3 healthBarOffset{0.f, 5.f, 0.f};

    // Set by Spawn from the data.
    int maxHealth = 0;
    float moveSpeed = 2.f;
    float attackRange = 3.f;
    float sightRange = 3.f;
    float attackSpeed = 1.f;  // seconds between attacks
    int attackDamage = 1;
    float turnSpeed = 500.f;

    void Spawn(const UnitData& unitData, UnitOwner side, Lane& lane);

    const UnitData* Data() const { return data; }
    Lane* CurrentLane() const { return _currentLane.Get(); }
    float CurrentSpeed() const { return _currentSpeed; }
    engine::LayerMask EnemyLayer() const { return enemyLayer; }
    engine::LayerMask AllyLayer() const { return allyLayer; }

    void Anim_Spawn();
    void Anim_Despawn();
    // Removed without despawn particles and without energy.
    void DestroySelf();
    // Damages target by the unit's price, then DestroySelf.
    void DestroyOnTarget(ITargetable* target);

    // Used by the states and transitions.
    bool CheckTargets();
    void CheckFront();
    void MoveForward();
    void FaceTarget();
    void AttackStartUp();
    bool TryAttack();
    bool IsTargetAlive() const;
    bool IsTargetInAttackRange() const;
    bool IsAttackReady() const;

    void SetTarget(ITargetable* target);
    void SetSpeed(float speed) { _currentSpeed = speed; }
    bool IsInAttackAnimation() const;
    bool HaveTarget() const { return CurrentTarget() != nullptr; }
    ITargetable* CurrentTarget() const { return _currentTarget.Get(); }
    // A plain reference test: a destroyed target still counts.
    bool HasTargetReference() const { return _haveTarget && !_currentTarget.RefersTo(nullptr); }
    float BaseAttackSpeed() const { return attackSpeed; }
    int BaseAttackDamage() const { return attackDamage; }
    float LastAttackTime() const { return _lastAttackTime; }
    void ClearTarget();

    // ITargetable
    glm::vec3 Position() const override;
    glm::vec3 Center() const override;
    engine::SceneObject* SceneObject() const override { return &sceneObject(); }
    bool IsTargetable() const override { return true; }
    UnitOwner GetOwner() const override { return owner; }
    float GetRadius() const override;
    int CurrentHealth() const override { return _currentHealth; }
    void TakeDamage(int amount) override;
    // Lane units cannot be healed.
    void Health(int amount) override;
    bool IsDamageable() const override { return true; }
    bool IsFlying() const override { return data && data->isFlying; }

    void Update() override;

    static void Describe(engine::Fields<Unit>& f) {
        f.Add("follower", &Unit::follower)
            .Add("stateMachine", &Unit::stateMachine)
            .Add("rayOrigin", &Unit::rayOrigin)
            .Add("attackOrigin", &Unit::attackOrigin)
            .Add("body", &Unit::body)
            .Add("rotatingPart", &Unit::rotatingPart)
            .Add("renderers", &Unit::renderers)
            .Add("animator", &Unit::animator)
            .Add("hitbox", &Unit::hitbox)
            .Add("attackFX", &Unit::attackFX)
            .Add("spawnParticles", &Unit::spawnParticles)
            .Add("despawnParticles", &Unit::despawnParticles)
            .Add("selfDestructFx", &Unit::selfDestructFx)
            .Add("owner", &Unit::owner)
            .Add("healthBarOffset", &Unit::healthBarOffset);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void KillUnit();
    void DamageTarget();
    void FireProjectile(ITargetable* target);
    void FaceDirection(const glm::vec3& direction);
    void OnEndOfLane();
    void Lane_OnDisabled(Lane* lane);
    void LeaveLane();
    void ReturnHealthBar();
    static float Now();

    float _currentSpeed = 0.f;
    int _currentHealth = 10;
    bool _haveTarget = false;
    engine::Ref<ITargetable> _currentTarget;
    float _lastAttackTime = 0.f;
    const UnitData* data = nullptr;
    engine::Ref<engine::HealthBar> _healthbar;
    engine::Sequence hitTween;
    engine::LayerMask enemyLayer{};
    engine::LayerMask allyLayer{};
    engine::Ref<Lane> _currentLane;
    bool gone_ = false;                      // killed or removed: later hits and arrivals are ignored
    engine::ScopedConnection laneDisabled_;  // on _currentLane
    engine::Animator::Parameter speedParameter_{"Speed"};  // written every frame
};

}  // namespace Pathrift
