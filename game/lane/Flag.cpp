/*
 * Drives a flag's look and scale: enabling it applies the owner's look at once, grows it from
 * nothing and requests its camera blend.
 */
#include "game/lane/Flag.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "game/lane/CameraBlendManager.h"

namespace Pathrift {

int Flag::foeShaderID() {
    static const int id = engine::Material::PropertyToID("_EnemyFill");
    return id;
}

void Flag::OnEnable() {
    if (auto* cam = vCam.Get()) cam->sceneObject().SetActive(false);
    // The negative duration selects the immediate branch, so the flag never appears in the wrong
    // look.
    SetOwner(owner, -1.f);
    auto& t = transform();
    t.SetLocalScale(glm::vec3(0.f));
    engine::Tweens::Scale(t, 1.f, 0.25f).SetEase(engine::Ease::OutBack).SetLink(*this);
    CameraBlendManager::SetNextBlend(toFlagBlend);
}

void Flag::SetOwner(UnitOwner side, float duration) {
    // Every side other than Ally gets the enemy look.
    const float target = side != UnitOwner::Ally ? 1.f : 0.f;
    for (const auto& renderer : renderers) {
        auto* r = renderer.Get();
        if (!r) continue;
        auto& material = r->GetMaterial();
        if (duration > 0.f)
            engine::Tweens::MaterialFloat(material, foeShaderID(), target, duration).SetLink(*r);
        else
            material.SetFloat(foeShaderID(), target);
    }
}

void Flag::Hide() {
    // Only the scale changes; the object stays active, and enabling it again restarts growth from
    // zero.
    engine::Tweens::Scale(transform(), 0.f, 0.25f).SetEase(engine::Ease::OutBack).SetLink(*this);
}

}  // namespace Pathrift
