/*
 * Applies the look of a side and the hit flash by writing float properties on each renderer's
 * material. Empty renderer references are skipped.
 */
#include "game/lane/GameHelper.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "game/lane/GameManager.h"
#include "game/lane/OwnerMarks.h"

// Supplies the code that the header's extern declaration tells including files not to generate
// themselves.
template class TARVENGameKit::BasicGameHelper<Pathrift::GameStatePolicy>;

namespace Pathrift {

int GameHelper::shaderOwnerFillPropertyID() {
    // The name is looked up on the first call only; later calls reuse the id.
    static const int id = engine::Material::PropertyToID("_EnemyFill");
    return id;
}

int GameHelper::enemyHitReactionShaderID() {
    static const int id = engine::Material::PropertyToID("_HitReactionFill");
    return id;
}

void GameHelper::SetLayerAndMaterialsColor(const std::vector<engine::Ref<engine::Renderer>>& renderers,
                                           UnitOwner owner, engine::SceneObject& target) {
    // Any side other than Enemy gets the ally fill and layer, whereas Flag::SetOwner gives 0 to
    // Ally alone.
    const float fill = owner == UnitOwner::Enemy ? 1.f : 0.f;
    for (const auto& renderer : renderers)
        if (auto* r = renderer.Get()) r->GetMaterial().SetFloat(shaderOwnerFillPropertyID(), fill);
    target.SetLayer(owner == UnitOwner::Enemy ? EnemyLayer : AllyLayer);
    if (auto* marks = target.GetComponent<OwnerMarks>()) marks->Show(owner);
}

engine::Sequence GameHelper::HitFeedback(engine::Sequence hitTween,
                                         const std::vector<engine::Ref<engine::Renderer>>& renderers) {
    // Killing may leave the property partly faded, which is harmless for renderers passed again,
    // as they are set to 1 below.
    hitTween.Kill(false);
    auto sequence = engine::Tweens::NewSequence();
    const int id = enemyHitReactionShaderID();
    for (const auto& renderer : renderers) {
        auto* r = renderer.Get();
        if (!r) continue;
        auto& material = r->GetMaterial();
        // Set right away, outside the sequence, so the flash holds at full strength through the
        // delay and ends about 0.25 s after the hit.
        material.SetFloat(id, 1.f);
        sequence.Join(engine::Tweens::MaterialFloat(material, id, 0.f, 0.15f).SetLink(*r));
    }
    sequence.SetDelay(0.1f);
    return sequence;
}

}  // namespace Pathrift
