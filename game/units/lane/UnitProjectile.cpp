/*
 * Flies a shot to its target and deals the damage on arrival. An init call has to come first,
 * since it sets target, damage and side and enables the component; after that each update re-aims,
 * steps and tests the remaining distance. A radius above zero decides both that the shot outlives
 * its target and that the impact hits a capsule instead of one target. Impact and a lost target
 * end in the same despawn.
 */
#include "game/units/lane/UnitProjectile.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/units/lane/UnitHelper.h"

namespace Pathrift {

void UnitProjectile::Init(ITargetable* newTarget, int newDamage, UnitOwner side) {
    target = newTarget;
    damage = newDamage;
    owner = side;
    // Taken once here, so the hit distance can still be tested after the target is gone.
    targetRadius = newTarget ? newTarget->GetRadius() : 0.f;
    if (newTarget) targetPos = newTarget->Center();
    SetEnabled(true);
}

void UnitProjectile::InitAOE(ITargetable* newTarget, int newDamage, float newRadius, float newLength,
                             UnitOwner side, engine::LayerMask sideLayer) {
    Init(newTarget, newDamage, side);
    isAoe = true;
    radius = newRadius;
    length = newLength;
    oppositeSideLayer = sideLayer;
    // Aims at height 0 below the target's present position; fixing the point keeps Update from
    // homing and overwriting it.
    if (grounded && newTarget) {
        fixedTargetPosition = true;
        const glm::vec3 c = newTarget->Center();
        targetPos = {c.x, 0.f, c.z};
    }
}

void UnitProjectile::Despawn() {
    OnHit.Clear();
    // Keeps any further Update from moving or hitting again, even if the object outlives this
    // call.
    done_ = true;
    engine::Destroy(&sceneObject());
}

void UnitProjectile::Update() {
    if (done_) return;
    if (!fixedTargetPosition) {
        ITargetable* t = target.Get();
        if (!t) {
            // An area shot flies on to the last known targetPos; a single shot has nobody left to
            // damage and ends without raising OnHit.
            if (radius > 0.f) {
                fixedTargetPosition = true;
            } else {
                Despawn();
                return;
            }
        } else {
            targetPos = t->Center();
        }
    }
    auto& tr = transform();
    const glm::vec3 here = tr.Position();
    const glm::vec3 toTarget = targetPos - here;
    const float distance = glm::length(toTarget);
    forward_ = distance < 0.00001f ? glm::vec3(0.f) : toTarget / distance;
    if (distance >= 0.00001f) tr.SetRotation(glm::quatLookAtLH(forward_, glm::vec3(0, 1, 0)));
    const float step = moveSpeed * engine::Time::DeltaTime();
    // Clamped so that a long frame cannot overshoot: at speed 8 and 0.1 s the step is 0.8, so with
    // 0.5 left the shot lands exactly on targetPos.
    tr.SetPosition(step >= distance ? targetPos : here + forward_ * step);
    // With a target radius of 1 and minDistanceToHit 0.5, the shot hits once it is within 1.5 of
    // targetPos.
    if (glm::distance(tr.Position(), targetPos) - targetRadius <= minDistanceToHit) Hit();
}

void UnitProjectile::Hit() {
    const glm::vec3 f = forward_;
    // Dropping the height keeps the capsule level. It is not normalized again, so a steep shot
    // reaches less far: forward (0.6, -0.8, 0) with length 5 stretches it by 3.
    const glm::vec3 flat{f.x, 0.f, f.z};
    const glm::vec3 at = transform().Position();
    if (radius > 0.f) {
        for (ITargetable* hit :
             UnitHelper::GetTargetsInCapsuleRange(at, at + length * flat, radius, owner, oppositeSideLayer))
            hit->TakeDamage(damage);
    } else if (ITargetable* t = target.Get(); t && t->GetOwner() != owner) {
        t->TakeDamage(damage);
    }
    if (hitFx) {
        const glm::quat facing = glm::dot(flat, flat) > 1e-12f
                                     ? glm::quatLookAtLH(glm::normalize(flat), glm::vec3(0, 1, 0))
                                     : glm::quat(1, 0, 0, 0);
        if (auto* fx = engine::Instantiate(*hitFx, at, facing))
            for (auto* ps : fx->GetComponentsInChildren<engine::ParticleSystem>(true))
                ps->stopAction = engine::ParticleStopAction::Destroy;
    }
    // Has to come before Despawn, which clears the listeners.
    OnHit.Raise();
    Despawn();
}

}  // namespace Pathrift
