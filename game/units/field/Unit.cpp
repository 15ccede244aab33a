/*
 * Carries a field unit through its life: Spawn takes the side's settings and stats and counts the
 * unit in, TakeDamage lowers its health, and Despawn takes it out of play and, if asked, hands it
 * to the factory. In between, the scans choose a target, SetTarget commits the unit's damage to
 * it, and TryAttack strikes or fires once cooldown, range and angle allow. Objects are reused, so
 * a serial number raised at each spawn tells one life from the next. Committed damage has to be
 * released again, or a living target keeps looking doomed.
 */
#include "game/units/field/Unit.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/services/HealthBarLibrary.h"
#include "engine/tween/Tweens.h"
#include "game/kit/Rounding.h"
#include "game/units/field/BattleHelper.h"
#include "game/units/field/TargetTypeHelper.h"
#include "game/units/field/UnitFactory.h"
#include "game/units/field/UnitHelper.h"
#include "game/units/field/UnitProjectile.h"

namespace Skirmora::Units {

namespace {

// Spawn puts the unit on one of these layers, while the scans filter by a mask from the settings,
// so a change here needs matching masks there.
constexpr int kAllyLayer = 10;
constexpr int kEnemyLayer = 11;

// Turns local +Z to point straight up, for effects that emit along that axis.
const glm::quat kParticleTilt = glm::angleAxis(glm::radians(-90.f), glm::vec3(1, 0, 0));

// Looked up on first use and then kept in the static, so the name is resolved once.
int EnemyFillID() {
    static const int id = engine::Material::PropertyToID("_EnemyFill");
    return id;
}
int HitReactionFillID() {
    static const int id = engine::Material::PropertyToID("_HitReactionFill");
    return id;
}

glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0.f, v.z};
}

}  // namespace

float Unit::Now() {
    return static_cast<float>(engine::Time::Now());
}

void Unit::Awake() {
    FindParts();
}

// Spawn runs while the instance is still inactive, before its first Awake: both look.
void Unit::FindParts() {
    // A part that is already set is kept, so the second caller repeats no successful search.
    if (!stateMachine) stateMachine = GetComponent<StateMachine::FiniteStateMachine>();
    if (!navAgent) navAgent = GetComponent<engine::NavAgent>();
}

// A unit listens for the end of the battle only while enabled, so one that was despawned does not
// react to it.
void Unit::OnEnable() {
    ON_WIN_GESTURE.Add(this, &Unit::OnWin);
    ON_FAIL_GESTURE.Add(this, &Unit::OnFail);
}

void Unit::OnDisable() {
    ON_WIN_GESTURE.Remove(this, &Unit::OnWin);
    ON_FAIL_GESTURE.Remove(this, &Unit::OnFail);
}

void Unit::OnDestroy() {
    ReturnHealthBar();
    hitReactionTween.Kill(false);
    // A unit destroyed in battle (a pool disposed, a scene torn down) is counted out once.
    if (spawned_ && _unitData && _unitData->isEquippable && _settings)
        BattleHelper::UnregisterUnit(_settings->unitOwner);
    spawned_ = false;
}

glm::vec3 Unit::BodyPosition() const {
    auto* b = _body.Get();
    return b ? b->transform().Position() : transform().Position();
}

glm::vec3 Unit::Position() const {
    return BodyPosition();
}

glm::quat Unit::Rotation() const {
    auto* b = _body.Get();
    return b ? b->transform().Rotation() : transform().Rotation();
}

glm::vec3 Unit::Center() const {
    if (auto* c = mainCollider.Get()) return c->Bounds().center;
    return BodyPosition();
}

float Unit::SightRange() const {
    const float sight = _settings ? _settings->sightRange : 0.f;
    // A unit sees at least as far as it can hit: sight 4 with attack range 6 gives 6.
    return std::max(sight, _unitData ? _unitData->attackRange : 0.f);
}

UnitOwner Unit::GetOwner() const {
    // Until the first successful spawn there are no settings, and the unit counts as an ally.
    return _settings ? _settings->unitOwner : UnitOwner::Ally;
}

float Unit::GetRadius() const {
    auto* agent = navAgent.Get();
    return agent ? agent->radius : 0.f;
}

TargetType Unit::Type() const {
    return _unitData ? _unitData->type : TargetType::Infantry;
}

void Unit::SetMaterialsFloat(int propertyId, float value) {
    for (const auto& renderer : _renderers)
        if (auto* r = renderer.Get())
            for (auto* m : r->GetMaterials()) m->SetFloat(propertyId, value);
}

bool Unit::Spawn(UnitOwner owner, const UnitData& data) {
    // Only the address is kept, so the data must outlive the unit's use of it.
    _unitData = &data;
    return Spawn(owner);
}

// Prepares the object for one life, whether it is new or reused. Missing data or settings are
// found before side, health or counters change, so a refused spawn leaves those as they were.
bool Unit::Spawn(UnitOwner owner) {
    FindParts();
    if (!_unitData) {
        engine::Log::Error(
            fmt::format("The field unit on '{}' has no unit data; it is not spawned", sceneObject().Name()));
        return false;
    }
    const UnitSettings* settings =
        owner == UnitOwner::Enemy ? _unitData->EnemySettings() : _unitData->AllySettings();
    if (!settings) {
        engine::Log::Error(fmt::format("Unit '{}' has no {} settings; it is not spawned", _unitData->unitName,
                                       owner == UnitOwner::Enemy ? "enemy" : "ally"));
        return false;
    }
    // A unit spawned again without having died is counted out first, so it counts once.
    if (spawned_ && _unitData->isEquippable && _settings) BattleHelper::UnregisterUnit(_settings->unitOwner);

    // Assigned only after the old life was counted out, because that step reads the old side from
    // _settings.
    _settings = settings;
    if (owner == UnitOwner::Enemy) {
        sceneObject().SetLayer(kEnemyLayer);
        _unitProgression = &_unitData->EnemyProgression();
        SetMaterialsFloat(EnemyFillID(), 1.f);
        baseHealth_ = _unitData->GetEnemyHealth();
        BaseDamage_ = _unitData->GetEnemyDamage();
    } else {
        _unitProgression = &_unitData->AllyProgression();
        // An ally's health and damage depend on its current tier; the enemy getters take no tier.
        const int tier = _unitData->GetCurrentTier();
        SetMaterialsFloat(EnemyFillID(), 0.f);
        baseHealth_ = _unitData->GetAllyHealth(tier);
        BaseDamage_ = _unitData->GetAllyDamage(tier);
        sceneObject().SetLayer(kAllyLayer);
    }
    SetMaterialsFloat(HitReactionFillID(), 0.f);
    // Turns attacks per unit of time into the interval that TryAttack waits for: a speed of 2
    // gives 0.5.
    BaseAttackSpeed_ = 1.f / _unitProgression->baseAttackSpeed;

    if (_unitData->isEquippable) BattleHelper::RegisterUnit(owner);
    spawned_ = true;
    // Attackers that still hold this object from an earlier life see the changed number in
    // DropStaleTarget and let go.
    ++spawnSerial_;

    _currentHealth = baseHealth_;
    if (auto* machine = stateMachine.Get()) machine->SetEnabled(true);

    // A bar left from an earlier life goes back before a new one is borrowed, so the unit holds at
    // most one.
    ReturnHealthBar();
    auto& bar = engine::Host::Current().System<engine::HealthBarLibrary>().Lend();
    bar.Setup(static_cast<float>(_currentHealth), static_cast<float>(_currentHealth),
              engine::Ref<engine::SceneObject>(&sceneObject()), healthBarOffset, 1.f);
    bar.UpdateValue(static_cast<float>(_currentHealth), false);
    _healthbar = &bar;

    RemoveTarget();
    _lastAttackTime = 0.f;
    if (auto* a = animator.Get()) a->Rebind();
    if (auto* b = _body.Get()) {
        // The body pops in, growing from scale 0 to 1 with an ease that overshoots before it
        // settles.
        b->transform().SetLocalScale(glm::vec3(0.f));
        engine::Tweens::Scale(b->transform(), 1.f, 0.4f)
            .SetEase(engine::Ease::OutBack, 4.f)
            .SetUpdate(true)
            .SetLink(*b);
    }
    if (spawnParticles) engine::Instantiate(*spawnParticles, BodyPosition(), kParticleTilt);

    if (auto* agent = navAgent.Get()) {
        const float speed = _unitData->GetMovementSpeed();
        agent->SetEnabled(speed > 0.f);
        // A turret gets speed 0 whatever its data says, although its agent stays enabled when the
        // data's speed is above 0.
        agent->speed = _unitData->type == TargetType::Turret ? 0.f : speed;
    }
    // Commitments to the earlier life are wiped in one go, which is why DropStaleTarget forgets a
    // respawned unit without subtracting anything.
    _estimatedIncomingDamage = 0;
    SetEnabled(true);
    return true;
}

void Unit::Despawn(bool giveBackToFactory) {
    if (!spawned_) return;  // already back in its pool: no second return, no second count
    // Cleared first, so a hit or a second Despawn that arrives during the steps below does
    // nothing.
    spawned_ = false;
    ReturnHealthBar();
    hitReactionTween.Kill(false);
    SetEnabled(false);
    // Releases the damage committed to the target; otherwise the target would go on looking doomed
    // after this attacker is gone.
    RemoveTarget();
    if (despawnParticles)
        engine::Instantiate(*despawnParticles, BodyPosition() + glm::vec3(0.f, 1.f, 0.f), kParticleTilt);
    // Deactivated before it is handed over, so the factory receives an inactive object.
    sceneObject().SetActive(false);
    if (giveBackToFactory && _unitData) UnitFactory::Add(_unitData->unitName, &sceneObject());
    // Comes last because it may raise the side's clear event, whose handlers then find this unit
    // already out of play.
    if (_unitData && _unitData->isEquippable && _settings) BattleHelper::UnregisterUnit(_settings->unitOwner);
}

void Unit::Update() {
    if (auto* a = animator.Get()) {
        auto* agent = navAgent.Get();
        a->SetFloat(speedParameter_, agent ? glm::length(agent->Velocity()) : 0.f);
    }
}

void Unit::OnWin() {
    Freeze(GetOwner() == UnitOwner::Ally);
}

void Unit::OnFail() {
    Freeze(GetOwner() == UnitOwner::Enemy);
}

// Units of both sides stop; victoryPose only decides who plays the animation. The next Spawn
// enables the machine again.
void Unit::Freeze(bool victoryPose) {
    if (auto* machine = stateMachine.Get()) machine->SetEnabled(false);
    if (auto* agent = navAgent.Get(); agent && agent->IsActiveAndEnabled()) agent->SetStopped(true);
    if (victoryPose)
        if (auto* a = animator.Get()) a->Play("Victory", 0, engine::Random::Value());
}

// A target that went back to its pool and came out again is another unit: forget it.
void Unit::DropStaleTarget() const {
    // The commitment is not released here: Spawn has already zeroed it, and subtracting would eat
    // into what others have committed to the new life.
    if (auto* unit = targetUnit_.Get(); unit && unit->SpawnSerial() != targetSerial_) {
        currentTarget.Reset();
        targetUnit_.Reset();
    }
    // An opponent's target that has come over to this unit's side (a base taken) is no target any
    // more: the unit would go on attacking its own side's base.
    if (auto* target = currentTarget.Get();
        target && targetOwner_ != GetOwner() && target->GetOwner() == GetOwner()) {
        // This is still the same life, so the commitment stands and has to be released. A target
        // that was on the unit's own side when chosen does not get here, because targetOwner_ then
        // equals that side.
        target->RemoveIncomingDamage(BaseDamage_);
        currentTarget.Reset();
        targetUnit_.Reset();
    }
}

ITargetable* Unit::CurrentTarget() const {
    DropStaleTarget();
    return currentTarget.Get();
}

bool Unit::HasTargetReference() const {
    return CurrentTarget() != nullptr;
}

void Unit::SightScan() {
    _targetsInSight.clear();
    if (!_settings) return;
    UnitHelper::GetTargetsInSphereRange(BodyPosition(), SightRange(), _settings->unitOwner,
                                        _settings->oppositeSideLayerMask, scanBuffer_);
    // scanBuffer_ holds raw pointers for use right after the scan, while _targetsInSight keeps the
    // same targets as Refs.
    for (ITargetable* t : scanBuffer_) _targetsInSight.emplace_back(t);
}

// Takes the nearest attackable target, except that a priority type beats distance. With a normal
// target at 2 and priority targets at 6 and 4, the one at 6 replaces the one at 2, and the one at
// 4 then replaces that.
bool Unit::CheckTargetsInSight() {
    if (!_unitData) return false;
    SightScan();
    const glm::vec3 here = BodyPosition();
    ITargetable* current = CurrentTarget();
    ITargetable* best = nullptr;
    float bestDistance = 10000.f;
    bool priority = false;
    for (ITargetable* candidate : scanBuffer_) {
        // The current target stays a candidate even when it is no longer targetable, since this
        // unit's own committed damage may be what makes it look doomed.
        if (!(candidate->IsTargetable() || candidate == current)) continue;
        if (!LiesWithin(candidate->Type(), _unitData->targetableTypes)) continue;
        const float d = glm::distance(here, candidate->Position());
        const bool isPriority = LiesWithin(candidate->Type(), _unitData->priorityTypes);
        if (!priority) {
            if (d < bestDistance || isPriority) {
                best = candidate;
                priority = isPriority;
                bestDistance = d;
            }
        } else if (isPriority && d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    if (!best) return false;
    SetTarget(best);
    return true;
}

bool Unit::CheckPriorityTargetsInSight() {
    if (!_unitData) return false;
    // A priority target already held is not exchanged for a nearer one. A result of true therefore
    // means that the unit has moved on to a priority target from something else or from nothing.
    if (ITargetable* current = CurrentTarget();
        current && LiesWithin(current->Type(), _unitData->priorityTypes))
        return false;
    SightScan();
    const glm::vec3 here = BodyPosition();
    ITargetable* best = nullptr;
    float bestDistance = 10000.f;
    for (ITargetable* candidate : scanBuffer_) {
        if (!LiesWithin(candidate->Type(), _unitData->priorityTypes) || !candidate->IsTargetable()) continue;
        const float d = glm::distance(here, candidate->Position());
        if (d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    if (!best) return false;
    SetTarget(best);
    return true;
}

void Unit::RemoveTarget() {
    // Going through CurrentTarget matters: a stale target is dropped there first, so its
    // commitment is not subtracted a second time here.
    if (ITargetable* target = CurrentTarget()) target->RemoveIncomingDamage(BaseDamage_);
    currentTarget.Reset();
    targetUnit_.Reset();
}

// Releases the old target before committing to the new one, so choosing the same target again
// leaves its committed total unchanged. Null just clears the target.
void Unit::SetTarget(ITargetable* newTarget) {
    RemoveTarget();
    currentTarget = newTarget;
    auto* unit = dynamic_cast<Unit*>(newTarget);
    targetUnit_ = unit;
    // Remembers which life was targeted; 0 is stored for targets that are not units, where the
    // serial is not compared.
    targetSerial_ = unit ? unit->SpawnSerial() : 0;
    if (newTarget) targetOwner_ = newTarget->GetOwner();
    if (newTarget) {
        if (auto* agent = navAgent.Get(); agent && agent->IsActiveAndEnabled())
            agent->SetDestination(newTarget->Position());
        currentTargetObject = newTarget->SceneObject();
        newTarget->AddIncomingDamage(BaseDamage_);
    } else {
        currentTargetObject.Reset();
    }
}

bool Unit::IsTargetable() const {
    // Health at or below 0 is a dead target, whatever is committed to it.
    if (_currentHealth <= 0) return false;
    // Integer division, so the result is below 1 while the committed damage is less than the
    // health: 30 against 50 gives 0 and is targetable, 50 against 50 gives 1 and is not. The check
    // above also rules out dividing by 0.
    return _estimatedIncomingDamage / _currentHealth < 1;
}

void Unit::RemoveIncomingDamage(int estimatedDamage) {
    // Held at 0 because a release can arrive after Spawn has wiped the total; a negative value
    // would make the unit look healthier than it is.
    _estimatedIncomingDamage = std::max(0, _estimatedIncomingDamage - estimatedDamage);
}

int Unit::EstimatedHealth() const {
    return std::max(0, _currentHealth - _estimatedIncomingDamage);
}

bool Unit::TryAttack() {
    // The range test also fails without a target or unit data, so both can be used below without
    // another check.
    if (!(BaseAttackSpeed_ < Now() - _lastAttackTime) || !IsTargetInAttackRange() || !IsTargetInFront())
        return false;
    ITargetable* target = CurrentTarget();
    auto* a = animator.Get();
    if (_unitData->isRangedAttacker) {
        FireProjectile(*target);
        if (a) a->SetTrigger("AttackRanged");
    } else {
        if (a) a->SetTrigger("Attack");
        DamageTarget();
    }
    _lastAttackTime = Now();
    return true;
}

bool Unit::IsTargetInAttackRange() const {
    ITargetable* target = CurrentTarget();
    if (!target || !_unitData) return false;
    // Measured to the target's edge: at distance 5.6 with radius 0.8, an attack range of 5 is
    // enough, since 4.8 remains.
    return _unitData->attackRange >= glm::distance(target->Position(), BodyPosition()) - target->GetRadius();
}

bool Unit::IsTargetInFront() const {
    ITargetable* target = CurrentTarget();
    if (!target || !_settings) return false;
    const glm::vec3 toTarget = Flat(target->Position() - BodyPosition());
    auto* turning = _rotationTransform.Get();
    const glm::vec3 forward = Flat(turning ? turning->transform().Forward() : transform().Forward());
    const float lengths = glm::length(toTarget) * glm::length(forward);
    float angle = 0.f;
    // With no usable direction, as when the unit stands on its target, the angle stays 0 and the
    // target counts as in front. The clamp keeps rounding from pushing the cosine past 1, where
    // acos has no result.
    if (lengths >= 1e-15f)
        angle = glm::degrees(std::acos(std::clamp(glm::dot(toTarget, forward) / lengths, -1.f, 1.f)));
    return angle <= _settings->maxAttackAngle;
}

bool Unit::IsTargetAlive() const {
    ITargetable* target = CurrentTarget();
    if (!target) return false;
    auto* object = target->SceneObject();
    return object && object->ActiveInHierarchy() && target->CurrentHealth() > 0;
}

void Unit::FireProjectile(ITargetable& target) {
    if (!_unitData->projectileTemplate) return;
    glm::vec3 from;
    if (auto* origin = _attackOrigin.Get()) {
        from = origin->transform().Position();
    } else {
        const glm::vec3 forward = Flat(transform().Forward());
        const float length = glm::length(forward);
        // Without an origin part the shot starts half a unit ahead of the body at a fixed height
        // of 1. A forward vector with no horizontal length adds no offset, which avoids dividing
        // by 0.
        from = BodyPosition() + (length > 1e-6f ? forward / length : glm::vec3(0.f)) * 0.5f;
        from.y = 1.f;
    }
    auto* object = engine::Instantiate(*_unitData->projectileTemplate, from, glm::quat(1, 0, 0, 0));
    auto* projectile = object ? object->GetComponentInChildren<UnitProjectile>(true) : nullptr;
    if (!projectile) {
        engine::Log::Error("The projectile template of " + _unitData->unitName +
                           " has no Skirmora.Units.UnitProjectile");
        // An object without the projectile component would otherwise be left in the scene.
        if (object) engine::Destroy(object);
        return;
    }
    if (BaseDamage_ >= target.CurrentHealth()) {
        // This shot kills: let go of the target now, and keep it marked as doomed until it lands.
        engine::Ref<ITargetable> doomed(&target);
        const int committed = BaseDamage_;
        auto* targetUnit = dynamic_cast<Unit*>(&target);
        const std::uint32_t serial = targetUnit ? targetUnit->SpawnSerial() : 0;
        // The handler captures copies and not the shooter, so it still works if the shooter is
        // gone by the time of the hit. The serial keeps it from touching a target that has since
        // been respawned.
        projectile->OnHit.Add(engine::DelegateKey::Explicit(projectile), [doomed, committed, serial]() {
            ITargetable* t = doomed.Get();
            auto* u = dynamic_cast<Unit*>(t);
            if (t && (!u || u->SpawnSerial() == serial)) t->RemoveIncomingDamage(committed);
        });
        RemoveTarget();
        // RemoveTarget took back the shooter's commitment, so it is made again on behalf of the
        // projectile. With damage 30 and health 25, other units go on avoiding the target while
        // the shooter is free to choose another.
        target.AddIncomingDamage(BaseDamage_);
    }
    if (_unitData->attackType == AttackType::AOE)
        projectile->InitAOE(&target, BaseDamage_, _unitData->attackRadius, _settings->unitOwner,
                            _settings->oppositeSideLayerMask);
    else
        projectile->Init(&target, BaseDamage_, _settings->unitOwner);
}

void Unit::DamageTarget() {
    ITargetable* target = CurrentTarget();
    if (!target) return;
    if (_unitData->attackType == AttackType::Single) {
        ApplyDamage(*target);
        return;
    }
    const glm::vec3 forward = transform().Forward();
    // The sphere's centre lies one radius ahead, so its near edge touches the unit: a radius of 2
    // reaches from 0 to 4 in front.
    UnitHelper::GetTargetsInSphereRange(BodyPosition() + _unitData->attackRadius * forward,
                                        _unitData->attackRadius, _settings->unitOwner,
                                        _settings->oppositeSideLayerMask, scanBuffer_);
    // Works on a copy, because a hit can despawn units and raise events, and a scan by this unit
    // in the meantime would refill scanBuffer_ under the loop.
    const std::vector<ITargetable*> hits = scanBuffer_;
    for (ITargetable* hit : hits) ApplyDamage(*hit);
}

void Unit::ApplyDamage(ITargetable& target) {
    int amount = BaseDamage_;
    // A modifier of 1.3 turns 12 damage into 15.6, which is rounded to 16.
    if (UnitHelper::IsBuilding(target.Type()))
        amount =
            TARVENGameKit::RoundToInt(_unitData->buildingDamageModifier * static_cast<float>(BaseDamage_));
    target.TakeDamage(amount);
}

void Unit::FaceTarget() {
    if (ITargetable* target = CurrentTarget()) FaceDirection(target->Position() - BodyPosition());
}

void Unit::FaceDirection(const glm::vec3& direction) {
    auto* part = _rotationTransform.Get();
    if (!part || !_settings) return;
    const glm::vec3 flat = Flat(direction);
    // A direction with no horizontal part gives no heading, and normalizing it would divide by 0.
    if (glm::dot(flat, flat) < 1e-12f) return;
    auto& t = part->transform();
    const glm::quat look = glm::quatLookAtLH(glm::normalize(flat), glm::vec3(0, 1, 0));
    // The share of the remaining turn made in this frame: a turnSpeed of 5 and a frame of 0.02
    // give a tenth. The upper limit keeps a long frame from turning past the target.
    const float factor = std::clamp(_settings->turnSpeed * engine::Time::DeltaTime(), 0.f, 1.f);
    const glm::quat turned = glm::slerp(t.Rotation(), look, factor);
    // Only the yaw is kept: the part turns about the vertical axis alone.
    const glm::vec3 ahead = turned * glm::vec3(0, 0, 1);
    // The yaw is measured from +Z towards +X, so a heading of (1, 0, 0) gives 90 degrees.
    t.SetRotation(glm::angleAxis(std::atan2(ahead.x, ahead.z), glm::vec3(0, 1, 0)));
}

void Unit::TakeDamage(int amount) {
    if (!spawned_) return;  // already back in its pool
    _currentHealth -= amount;
    if (auto* bar = _healthbar.Get()) bar->UpdateValue(static_cast<float>(_currentHealth));
    if (_currentHealth <= 0) {
        // The return after this keeps a hit flash from starting on a unit that has just gone back
        // to its pool.
        Despawn(true);
        return;
    }
    // The earlier flash is stopped first, so that two sequences do not drive the same material
    // value.
    hitReactionTween.Kill(false);
    auto sequence = engine::Tweens::NewSequence();
    const int id = HitReactionFillID();
    for (const auto& renderer : _renderers) {
        auto* r = renderer.Get();
        if (!r) continue;
        for (auto* material : r->GetMaterials()) {
            material->SetFloat(id, 1.f);
            sequence.Join(engine::Tweens::MaterialFloat(*material, id, 0.f, 0.15f).SetLink(*r));
        }
    }
    sequence.SetDelay(0.1f);
    hitReactionTween = sequence;
}

void Unit::Health(int amount) {
    _currentHealth += amount;
    if (auto* bar = _healthbar.Get()) bar->UpdateValue(static_cast<float>(_currentHealth));
}

void Unit::ReturnHealthBar() {
    // Also called from OnDestroy, where the host or its library may already be gone; the bar is
    // then simply let go. The reference is cleared either way, so a second call does nothing.
    if (auto* bar = _healthbar.Get())
        if (auto* host = engine::Host::TryCurrent())
            if (auto* library = host->FindSystem<engine::HealthBarLibrary>()) library->Return(bar);
    _healthbar.Reset();
}

}  // namespace Skirmora::Units
