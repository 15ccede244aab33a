/*
 * Shows a lane's selection as an animated outline, reports taps and shutdown through events, and
 * answers where each side deploys and whether that spot is occupied. Select and Unselect share one
 * tween, so each stops the other's animation before starting its own. Both obstruction tests
 * search a sphere around DeploymentPoint and differ in whose units count.
 */
#include "game/lane/Lane.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/lane/GameHelper.h"
#include "game/units/lane/UnitHelper.h"

namespace Pathrift {

namespace {
constexpr float kOutlineSeconds = 0.2f;
}

void Lane::Awake() {
    spline = GetComponent<engine::Spline>();
    outline = GetComponent<engine::OutlineEffect>();
    laneCollider = GetComponent<engine::Collider>();
}

void Lane::OnDestroy() {
    activationTween.Kill(false);
    OnClick.Clear();
}

// Grows the outline from width 0 to 1. The kill comes first, as a fade-out still running from
// Unselect would work against the new animation and switch the effect off at its end.
void Lane::Select() {
    activationTween.Kill(false);
    auto* effect = outline.Get();
    if (!effect) return;
    effect->SetEnabled(true);
    effect->SetWidth(0.f);
    activationTween =
        engine::Tweens::To([effect] { return effect->Width(); },
                           [effect](const float& w) { effect->SetWidth(w); }, 1.f, kOutlineSeconds)
            .SetLink(*effect);
}

// Shrinks from the current width, so a lane left at width 0.5 starts from 0.5 without a jump. The
// callbacks hold a raw pointer to the effect, hence the link to it.
void Lane::Unselect() {
    activationTween.Kill(false);
    auto* effect = outline.Get();
    if (!effect) return;
    activationTween =
        engine::Tweens::To([effect] { return effect->Width(); },
                           [effect](const float& w) { effect->SetWidth(w); }, 0.f, kOutlineSeconds)
            .SetLink(*effect)
            .OnComplete([effect] { effect->SetEnabled(false); });
}

void Lane::Disable() {
    if (auto* effect = outline.Get()) effect->SetEnabled(false);
    SetEnabled(false);
    if (auto* c = laneCollider.Get()) c->SetEnabled(false);
    // Raised last, so handlers find the lane and its collider already off. GameManager may select
    // another lane from inside this call.
    OnDisabled.Raise(this);
}

glm::vec3 Lane::DeploymentPoint(UnitOwner side) const {
    auto* s = spline.Get();
    // The empty case must be caught first, as the last index would be -1. With four points Ally
    // gets point 0 and Enemy point 3.
    if (!s || s->PointCount() == 0) return transform().Position();
    return side == UnitOwner::Ally ? s->Point(0) : s->Point(s->PointCount() - 1);
}

bool Lane::IsSpawnObstructed(UnitOwner side, float radius) const {
    const glm::vec3 point = DeploymentPoint(side);
    engine::Log::Info(fmt::format("({:.2f}, {:.2f}, {:.2f})", point.x, point.y, point.z));
    const auto bothSides =
        engine::LayerMask::Of(GameHelper::AllyLayer) | engine::LayerMask::Of(GameHelper::EnemyLayer);
    if (UnitHelper::GetTargetsInSphereRange(point, radius, bothSides).empty()) return false;
    engine::Log::Info("CANT SPAWN");
    return true;
}

bool Lane::IsSpawnObstructedByOpponents(UnitOwner side, float radius) const {
    const int opposing = side == UnitOwner::Ally ? GameHelper::EnemyLayer : GameHelper::AllyLayer;
    // Only whether the count is above zero matters, so a fixed buffer is enough.
    ITargetable* found[UnitHelper::kMaxColliders];
    return UnitHelper::GetTargetsInSphereRange(DeploymentPoint(side), radius, side,
                                               engine::LayerMask::Of(opposing), found) > 0;
}

void Lane::OnPointerDownOnCollider() {
    OnClick.Raise(this);
}

}  // namespace Pathrift
