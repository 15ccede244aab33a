/*
 * Runs one lane unit from spawn to removal. Spawn copies the figures of a UnitData, sets the
 * direction along the spline by side and borrows a health bar, so it has to precede scanning,
 * moving and attacking. Those steps are left to callers, as Update only feeds the animator:
 * CheckTargets and CheckFront choose the target and speed that TryAttack and MoveForward then use.
 * Damage, the lane's end and a disabled lane lead to KillUnit or DestroySelf, where gone_ lets
 * only the first removal take effect.
 */
#include "game/units/lane/Unit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/services/HealthBarLibrary.h"
#include "engine/tween/Tweens.h"
#include "game/lane/EnergyManager.h"
#include "game/lane/GameHelper.h"
#include "game/lane/LaneSeams.h"
#include "game/lane/LevelManager.h"
#include "game/units/lane/UnitHelper.h"
#include "game/units/lane/UnitProjectile.h"

namespace Pathrift {

namespace {

const glm::quat kParticleTilt = glm::angleAxis(glm::radians(-90.f), glm::vec3(1, 0, 0));

// Falls back to the given transform when the reference is empty, so optional parts such as body
// and rayOrigin may be left unset.
glm::vec3 PositionOf(const engine::Ref<engine::SceneObject>& ref, const engine::Transform& fallback) {
    auto* o = ref.Get();
    return o ? o->transform().Position() : fallback.Position();
}

// Particle effects that remove themselves once they have played out.
void SelfDestroying(engine::SceneObject* fx) {
    if (!fx) return;
    for (auto* ps : fx->GetComponentsInChildren<engine::ParticleSystem>(true))
        ps->stopAction = engine::ParticleStopAction::Destroy;
}

}  // namespace

float Unit::Now() {
    return static_cast<float>(engine::Time::Now());
}

void Unit::Awake() {
    if (!follower) follower = GetComponent<engine::SplineFollower>();
    if (!stateMachine) stateMachine = GetComponent<FiniteStateMachine>();
    // The unit moves its follower itself, by its own speed.
    if (auto* f = follower.Get()) f->follow = false;
}

// The health bar is returned here rather than in KillUnit or DestroySelf, so both ways of removal
// share it. The hit tween is stopped because it works on this unit's renderers.
void Unit::OnDestroy() {
    LeaveLane();
    ReturnHealthBar();
    hitTween.Kill(false);
}

void Unit::Spawn(const UnitData& unitData, UnitOwner side, Lane& lane) {
    owner = side;
    GameHelper::SetLayerAndMaterialsColor(renderers, owner, sceneObject());
    Anim_Spawn();

    auto* f = follower.Get();
    if (f) {
        f->SetSpline(lane.Spline());
        f->Rebuild();
    }
    _currentLane = &lane;

    sightRange = unitData.sightRange;
    auto* levels = LevelManager::Instance();
    const float levelSpeed = levels ? levels->LevelMoveSpeed() : 0.f;
    // A level speed above 0 overrides the unit's own; without a LevelManager the value is 0 and
    // the unit's own speed applies.
    moveSpeed = levelSpeed > 0.f ? levelSpeed : unitData.GetMovementSpeed();
    // Here attackSpeed becomes seconds between attacks: 2 attacks per second in the data give 0.5.
    // The data value must not be 0.
    attackSpeed = 1.f / unitData.attackSpeed;
    attackDamage = unitData.GetAttackDamage();
    attackRange = unitData.attackRange;
    turnSpeed = unitData.turnSpeed;
    maxHealth = unitData.GetMaxHealth();
    data = &unitData;

    if (owner == UnitOwner::Enemy) {
        if (f) {
            // Enemies walk the same spline from its end (percent 1) back to its start, so the
            // beginning event marks their end of lane.
            f->onBeginningReached.Add(this, &Unit::OnEndOfLane);
            f->direction = engine::SplineDirection::Backward;
            f->SetPercent(1.0);
        }
        if (unitData.specialEnemyMaterial)
            for (const auto& renderer : renderers)
                if (auto* r = renderer.Get()) r->SetSharedMaterial(unitData.enemyMaterial);
        // The two masks are relative to this unit: for an enemy, enemyLayer holds the ally layer.
        // Scans and area shots use enemyLayer, CheckFront uses allyLayer.
        enemyLayer = engine::LayerMask::Of(GameHelper::AllyLayer);
        allyLayer = engine::LayerMask::Of(GameHelper::EnemyLayer);
    } else {
        if (f) {
            f->direction = engine::SplineDirection::Forward;
            f->onEndReached.Add(this, &Unit::OnEndOfLane);
        }
        enemyLayer = engine::LayerMask::Of(GameHelper::EnemyLayer);
        allyLayer = engine::LayerMask::Of(GameHelper::AllyLayer);
    }

    _currentSpeed = moveSpeed;
    _currentHealth = maxHealth;
    // The connection is kept so that LeaveLane can cut it before the unit is gone.
    laneDisabled_ = lane.OnDisabled.Add(this, &Unit::Lane_OnDisabled);

    // A bar still held from an earlier Spawn goes back first, as the assignment below would lose
    // track of it.
    ReturnHealthBar();
    auto& bar = engine::Host::Current().System<engine::HealthBarLibrary>().Lend();
    bar.Setup(static_cast<float>(maxHealth), static_cast<float>(_currentHealth),
              engine::Ref<engine::SceneObject>(&sceneObject()), healthBarOffset, 1.f);
    bar.UpdateValue(static_cast<float>(maxHealth), false);
    _healthbar = &bar;
}

void Unit::Update() {
    if (auto* a = animator.Get()) a->SetFloat(speedParameter_, _currentSpeed);
}

void Unit::Anim_Spawn() {
    auto* b = body.Get();
    if (!b) return;
    // Starts at nothing, so that the tween grows the body to full size.
    b->transform().SetLocalScale(glm::vec3(0.f));
    engine::Tweens::Scale(b->transform(), 1.f, 0.4f)
        .SetEase(engine::Ease::OutBack, 4.f)
        .SetUpdate(true)
        .SetLink(*b);
    if (spawnParticles) engine::Instantiate(*spawnParticles, b->transform().Position(), kParticleTilt);
}

void Unit::Anim_Despawn() {
    if (!despawnParticles) return;
    const glm::vec3 at = PositionOf(body, transform()) + glm::vec3(0.f, 1.f, 0.f);
    engine::Instantiate(*despawnParticles, at, kParticleTilt);
}

void Unit::ClearTarget() {
    _currentTarget.Reset();
    _haveTarget = false;
}

// Keeps _haveTarget in step with the reference. DamageTarget may later clear the flag alone.
void Unit::SetTarget(ITargetable* target) {
    _currentTarget = target;
    _haveTarget = target != nullptr;
}

glm::vec3 Unit::Position() const {
    return transform().Position();
}

glm::vec3 Unit::Center() const {
    return PositionOf(rayOrigin, transform());
}

// Without a hitbox the radius is 0, and attackers measure their range to the bare position.
float Unit::GetRadius() const {
    auto* h = hitbox.Get();
    return h ? h->Radius() : 0.f;
}

bool Unit::IsInAttackAnimation() const {
    auto* a = animator.Get();
    return a && a->IsInState("Unit_Attack", 0);
}

// Picks the nearest valid target of the other side within attackRange. When none is found the
// previous target stays set and only the return value tells the caller.
bool Unit::CheckTargets() {
    const glm::vec3 here = Position();
    ITargetable* candidates[UnitHelper::kMaxColliders];
    const int count = UnitHelper::GetTargetsInSphereRange(here, attackRange, owner, enemyLayer, candidates);
    ITargetable* current = _currentTarget.Get();
    ITargetable* best = nullptr;
    // Also an upper limit: a candidate 10000 or more away is not chosen.
    float bestDistance = 10000.f;
    for (int i = 0; i < count; ++i) {
        ITargetable* candidate = candidates[i];
        // The current target stays eligible after it stops being targetable, so a rescan does not
        // drop it for that reason.
        if (!(candidate->IsTargetable() || candidate == current)) continue;
        if (candidate->IsFlying() && !(data && data->canAttackFlying)) continue;
        // Measured between positions, without the target's radius that IsTargetInAttackRange
        // subtracts, so a large target gets no advantage here.
        const float d = glm::distance(here, candidate->Position());
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    if (!best) return false;
    SetTarget(best);
    return true;
}

void Unit::CheckFront() {
    const glm::vec3 origin = Center();
    const glm::vec3 forward = transform().Forward();
    // There is no slowing down: the speed is either 0 behind something on the own side's layer or
    // the full moveSpeed again.
    _currentSpeed =
        UnitHelper::IsBlockedAhead(sceneObject(), origin, forward, 1.f, allyLayer) ? 0.f : moveSpeed;
}

void Unit::MoveForward() {
    // Speed times frame time gives a distance: 2 over 0.05 s moves the follower by 0.1.
    if (auto* f = follower.Get()) f->Move(static_cast<double>(_currentSpeed) * engine::Time::DeltaTime());
}

void Unit::FaceTarget() {
    if (auto* target = CurrentTarget()) FaceDirection(target->Position() - Position());
}

// Turns rotatingPart a fraction of the way toward the direction on each call. The vertical share
// of the direction stays in until the yaw is extracted at the end.
void Unit::FaceDirection(const glm::vec3& direction) {
    auto* part = rotatingPart.Get();
    if (!part) return;
    glm::vec3 flat = direction;
    // A zero vector cannot be normalized, so the part keeps its rotation.
    if (glm::dot(flat, flat) < 1e-12f) return;
    auto& t = part->transform();
    const glm::quat look = glm::quatLookAtLH(glm::normalize(flat), glm::vec3(0, 1, 0));
    // A turnSpeed of 5 over 0.02 s covers 0.1 of the remaining turn; the upper limit keeps a long
    // frame from overshooting.
    const float factor = std::clamp(turnSpeed * engine::Time::DeltaTime(), 0.f, 1.f);
    const glm::quat turned = glm::slerp(t.Rotation(), look, factor);
    // Only the yaw is kept: the part turns about the vertical axis alone.
    const glm::vec3 ahead = turned * glm::vec3(0, 0, 1);
    // Straight along z gives 0 and along x gives 90 degrees, matching a rotation about the y axis.
    const float yaw = std::atan2(ahead.x, ahead.z);
    t.SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
}

void Unit::AttackStartUp() {
    if (!data) return;
    // Backdates the last attack so that the next one is ready after startUpTime: at time 10, with
    // 2 attacks per second and a start-up of 0.2, it becomes 9.7 and the wait of 0.5 ends at 10.2.
    // The max keeps a later _lastAttackTime, so a start-up cannot shorten a running cooldown.
    _lastAttackTime = std::max(_lastAttackTime, Now() - 1.f / data->attackSpeed + data->startUpTime);
}

bool Unit::IsAttackReady() const {
    return attackSpeed < Now() - _lastAttackTime;
}

bool Unit::TryAttack() {
    if (!IsAttackReady() || !IsTargetInAttackRange()) return false;
    if (auto* fx = attackFX.Get()) fx->Play();
    auto* a = animator.Get();
    if (data && data->isRangedAttacker) {
        if (a) a->SetTrigger("AttackRanged");
        FireProjectile(_currentTarget.Get());
    } else {
        if (a) a->SetTrigger("Attack");
        DamageTarget();
    }
    // The cooldown restarts even if FireProjectile created no shot, so a faulty template logs its
    // error once per attack interval.
    _lastAttackTime = Now();
    return true;
}

bool Unit::IsTargetInAttackRange() const {
    auto* target = CurrentTarget();
    if (!target) return false;
    // Range is measured to the target's surface: with attackRange 2 and a target radius of 0.5, a
    // target 2.5 away is still in reach.
    return attackRange >= glm::distance(target->Position(), Position()) - target->GetRadius();
}

bool Unit::IsTargetAlive() const {
    auto* target = CurrentTarget();
    return target && target->CurrentHealth() > 0;
}

void Unit::DamageTarget() {
    auto* target = CurrentTarget();
    if (!target) return;
    // Decided before the blow, while the old health can still be read: health 5 against damage 5
    // clears the flag, so the target is given up as the killing blow falls.
    if (target->CurrentHealth() - attackDamage <= 0) _haveTarget = false;
    target->TakeDamage(attackDamage);
}

void Unit::FireProjectile(ITargetable* target) {
    if (!data || !data->projectileTemplate || !target) return;
    // Shots leave from attackOrigin if it is set, else from the unit's own position.
    const glm::vec3 from = attackOrigin ? attackOrigin->transform().Position() : Position();
    auto* object = engine::Instantiate(*data->projectileTemplate, from, glm::quat(1, 0, 0, 0));
    auto* projectile = object ? object->GetComponentInChildren<UnitProjectile>(true) : nullptr;
    if (!projectile) {
        engine::Log::Error("The projectile template of " + data->unitName +
                           " has no Pathrift.UnitProjectile");
        return;
    }
    if (data->attackType == AttackType::AOE)
        projectile->InitAOE(target, attackDamage, data->attackRadius, data->attackLength, owner, enemyLayer);
    else
        projectile->Init(target, attackDamage, owner);
}

void Unit::TakeDamage(int amount) {
    if (gone_) return;  // already killed this frame: no second death, no second reward
    // The floor at 0 lets the test below recognise death: health 3 minus 5 gives 0, not -2.
    _currentHealth = std::max(0, _currentHealth - amount);
    if (auto* bar = _healthbar.Get()) bar->UpdateValue(static_cast<float>(_currentHealth));
    if (_currentHealth != 0) {
        // The previous tween is passed in and replaced by the new one, so OnDestroy has only the
        // latest to stop.
        hitTween = GameHelper::HitFeedback(hitTween, renderers);
        return;
    }
    KillUnit();
    if (owner == UnitOwner::Enemy && data) {
        // Read after KillUnit has called Destroy, so this relies on the object staying usable
        // until the method ends.
        const glm::vec3 at = Center();
        if (auto* energy = EnergyManager::Instance())
            energy->GainEnergy(at, data->energyReward);
        else
            GameHelper::AddEnergy(data->energyReward);
    }
}

void Unit::Health(int) {
    throw engine::NotSupported("Pathrift::Unit::Health: lane units cannot be healed");
}

// Grants no energy itself; the reward is in TakeDamage, so units removed by a disabled lane pay
// nothing.
void Unit::KillUnit() {
    if (gone_) return;
    gone_ = true;
    Anim_Despawn();
    LeaveLane();
    engine::Destroy(&sceneObject());
}

// Unlike KillUnit it plays selfDestructFx, placed and turned like the body, instead of the despawn
// particles.
void Unit::DestroySelf() {
    if (gone_) return;
    gone_ = true;
    if (selfDestructFx) {
        auto* b = body.Get();
        auto& at = b ? b->transform() : transform();
        SelfDestroying(engine::Instantiate(*selfDestructFx, at.Position(), at.Rotation()));
    }
    LeaveLane();
    engine::Destroy(&sceneObject());
}

void Unit::DestroyOnTarget(ITargetable* target) {
    if (gone_) return;
    LaneSeams::PlaySimpleHaptic();
    // The damage dealt is the unit's price, not its attackDamage. The gone_ test above keeps a
    // unit already being removed from dealing it.
    if (target && data) target->TakeDamage(data->price);
    DestroySelf();
}

// Allies strike the enemy base of their lane, enemies the level's player base. If no base is found
// the unit is still removed, without dealing damage.
void Unit::OnEndOfLane() {
    ITargetable* base = nullptr;
    if (owner == UnitOwner::Ally) {
        if (auto* lane = _currentLane.Get()) base = lane->EnemyBase();
    } else if (auto* levels = LevelManager::Instance()) {
        base = levels->PlayerBase();
    }
    DestroyOnTarget(base);
}

void Unit::Lane_OnDisabled(Lane*) {
    KillUnit();
}

// Runs on removal and again from OnDestroy, which also covers a unit destroyed without KillUnit or
// DestroySelf.
void Unit::LeaveLane() {
    laneDisabled_.Disconnect();
}

void Unit::ReturnHealthBar() {
    // FindSystem: a host being torn down must not be given a new library.
    if (auto* bar = _healthbar.Get())
        if (auto* host = engine::Host::TryCurrent())
            if (auto* library = host->FindSystem<engine::HealthBarLibrary>()) library->Return(bar);
    // The reference is dropped even if no host or library was there to take the bar back.
    _healthbar.Reset();
}

}  // namespace Pathrift
