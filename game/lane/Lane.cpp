#include "game/lane/Lane.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace Pathrift {

namespace {
constexpr float kOutlineSeconds = 0.2f;
}

void Lane::Awake() {
    spline = GetComponent<engine::Spline>();
    outline = GetComponent<engine::OutlineEffect>();
}

void Lane::OnDestroy() {
    activationTween.Kill(false);
    OnClick.Clear();
}

void Lane::Select() {
    activationTween.Kill(false);
    auto* effect = outline.Get();
    if (!effect) return;
    effect->SetEnabled(true);
    effect->SetWidth(0.f);
    activationTween = engine::Tweens::To([effect] { return effect->Width(); },
                                         [effect](const float& w) { effect->SetWidth(w); }, 1.f, kOutlineSeconds)
                          .SetLink(*effect);
}

void Lane::Unselect() {
    activationTween.Kill(false);
    auto* effect = outline.Get();
    if (!effect) return;
    activationTween = engine::Tweens::To([effect] { return effect->Width(); },
                                         [effect](const float& w) { effect->SetWidth(w); }, 0.f, kOutlineSeconds)
                          .SetLink(*effect)
                          .OnComplete([effect] { effect->SetEnabled(false); });
}

void Lane::Disable() {
    if (auto* effect = outline.Get()) effect->SetEnabled(false);
    SetEnabled(false);
    OnDisabled.Raise(this);
}

glm::vec3 Lane::DeploymentPoint(UnitOwner side) const {
    auto* s = spline.Get();
    if (!s || s->PointCount() == 0) return transform().Position();
    return side == UnitOwner::Ally ? s->Point(0) : s->Point(s->PointCount() - 1);
}

bool Lane::IsSpawnObstructed(UnitOwner, float) const { return false; }

bool Lane::IsSpawnObstructedByOpponents(UnitOwner, float) const { return false; }

void Lane::OnPointerDownOnCollider() { OnClick.Raise(this); }

}  // namespace Pathrift
