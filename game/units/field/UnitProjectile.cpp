/*
 * Flies a shot to its target and applies the hit. Init or InitAOE stores the target, damage and
 * side and enables the component; Update then follows the target's centre each frame until the
 * shot is close enough for Hit, which deals the damage and ends in Despawn. The target's spawn
 * serial is kept beside the reference, so that a reused unit is not mistaken for the old target.
 */
#include "game/units/field/UnitProjectile.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/units/field/Unit.h"
#include "game/units/field/UnitHelper.h"

namespace Skirmora::Units {

namespace {
// Targets that are not a Unit have serial 0 on both sides of the comparison, so for them
// TargetGone rests on the null and activity tests.
std::uint32_t SerialOf(ITargetable* target) {
    auto* unit = dynamic_cast<Unit*>(target);
    return unit ? unit->SpawnSerial() : 0;
}
}  // namespace

void UnitProjectile::Init(ITargetable* newTarget, int newDamage, UnitOwner side) {
    target_ = newTarget;
    targetSerial_ = SerialOf(newTarget);
    damage = newDamage;
    owner = side;
    if (newTarget) {
        targetPos = newTarget->Center();
        lastTargetRadius_ = newTarget->GetRadius();
    }
    SetEnabled(true);
}

void UnitProjectile::InitAOE(ITargetable* newTarget, int newDamage, float newRadius, UnitOwner side,
                             engine::LayerMask sideLayer) {
    // Update and Hit choose the area behaviour by radius above 0, not by isAoe.
    Init(newTarget, newDamage, side);
    isAoe = true;
    radius = newRadius;
    oppositeSideLayer = sideLayer;
}

ITargetable* UnitProjectile::Target() const {
    return TargetGone() ? nullptr : target_.Get();
}

bool UnitProjectile::TargetGone() const {
    ITargetable* t = target_.Get();
    if (!t) return true;
    auto* object = t->SceneObject();
    if (!object || !object->ActiveInHierarchy()) return true;
    return SerialOf(t) != targetSerial_;
}

void UnitProjectile::Despawn() {
    OnHit.Clear();
    // Makes any further Update return at once, should the object outlive this call.
    done_ = true;
    SetEnabled(false);
    engine::Destroy(&sceneObject());
}

void UnitProjectile::Update() {
    if (done_) return;
    if (!fixedTargetPosition) {
        if (TargetGone()) {
            if (radius > 0.f) {
                // From here on targetPos is no longer refreshed, so the shot flies on to the last
                // centre it saw.
                fixedTargetPosition = true;
            } else {
                Despawn();
                return;
            }
        } else {
            ITargetable* t = target_.Get();
            targetPos = t->Center();
            lastTargetRadius_ = t->GetRadius();
        }
    }
    auto& tr = transform();
    const glm::vec3 here = tr.Position();
    const glm::vec3 toTarget = targetPos - here;
    const float distance = glm::length(toTarget);
    // Skipped when almost on the spot, where dividing by the distance would give no usable
    // direction.
    if (distance >= 0.00001f) tr.SetRotation(glm::quatLookAtLH(toTarget / distance, glm::vec3(0, 1, 0)));
    const float step = moveSpeed * engine::Time::DeltaTime();
    // The step is capped at the target: speed 8 over 0.05 s is 0.4, so from 0.3 away the shot
    // lands exactly on targetPos. At distance 0 this also avoids the division.
    tr.SetPosition(step >= distance ? targetPos : here + (toTarget / distance) * step);
    // A target that is gone keeps the radius it last had.
    const float targetRadius = TargetGone() ? lastTargetRadius_ : target_->GetRadius();
    // With a target radius of 0.6 and minDistanceToHit 0.5, the hit comes 1.1 or less from the
    // centre.
    if (glm::distance(tr.Position(), targetPos) - targetRadius <= minDistanceToHit) Hit();
}

void UnitProjectile::Hit() {
    const glm::vec3 at = transform().Position();
    if (radius > 0.f) {
        for (ITargetable* hit : UnitHelper::GetTargetsInSphereRange(at, radius, owner, oppositeSideLayer))
            hit->TakeDamage(damage);
    } else if (ITargetable* t = Target(); t && t->GetOwner() != owner) {
        t->TakeDamage(damage);
    }
    if (hitFx)
        if (auto* fx = engine::Instantiate(*hitFx, at, glm::quat(1, 0, 0, 0)))
            for (auto* ps : fx->GetComponentsInChildren<engine::ParticleSystem>(true))
                ps->stopAction = engine::ParticleStopAction::Destroy;
    // Must come before Despawn, which clears the subscribers.
    OnHit.Raise();
    Despawn();
}

}  // namespace Skirmora::Units
