/*
 * Fades the ground materials under one folder between the two sides' looks by tweening a single
 * shader float, and answers which colour belongs to a side. Awake settles the folder, and both
 * material walks then depend on it and skip disabled renderers.
 */
#include "game/field/ColorProvider.h"

#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/field/GameHelper.h"

namespace Skirmora::Leveldesign {

namespace {
// The property name is turned into its id on the first call and the id is reused for every later
// tween.
int EnemyFillID() {
    static const int id = engine::Material::PropertyToID("_EnemyFill");
    return id;
}
}  // namespace

void ColorProvider::Awake() {
    if (!tweenTargetFolder) tweenTargetFolder = &sceneObject();
}

engine::Color ColorProvider::GetColor(UnitOwner owner) {
    return owner == UnitOwner::Enemy ? GameHelper::enemyColor : GameHelper::allyColor;
}

std::vector<engine::Material*> ColorProvider::GetAllChildrenMaterials() {
    std::vector<engine::Material*> out;
    auto* folder = tweenTargetFolder.Get();
    if (!folder) return out;
    for (auto* renderer : folder->GetComponentsInChildren<engine::Renderer>())
        if (renderer->Enabled())
            for (auto* m : renderer->GetMaterials()) out.push_back(m);
    return out;
}

void ColorProvider::TweenAllMaterials(UnitOwner owner, float duration) {
    const float fill = owner == UnitOwner::Enemy ? 1.f : 0.f;
    // The previous sequence is left to run: a quick second change blends over it.
    tweenSequence = engine::Tweens::NewSequence();
    // Without a folder tweenSequence is already the new, empty sequence, so TweenSequence() does
    // not return the earlier one.
    auto* folder = tweenTargetFolder.Get();
    if (!folder) return;
    for (auto* renderer : folder->GetComponentsInChildren<engine::Renderer>())
        if (renderer->Enabled())
            for (auto* m : renderer->GetMaterials())
                tweenSequence.Join(
                    engine::Tweens::MaterialFloat(*m, EnemyFillID(), fill, duration).SetLink(*renderer));
}

}  // namespace Skirmora::Leveldesign
