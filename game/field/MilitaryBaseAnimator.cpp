/*
 * Plays a base's scale pops, hit flash and owner tint. Spawn, Despawn and TakeDamage share one
 * sequence: each disposes of the running one, then builds its own, so a new effect cuts off the
 * last. SetColor keeps its tweens out of that sequence, so a hit during a conquest does not stop
 * the tint. Awake must run before the others have materials to work on.
 */
#include "game/field/MilitaryBaseAnimator.h"

#include "engine/tween/Tweens.h"
#include "game/field/MilitaryBase.h"

namespace Skirmora::Leveldesign {

void MilitaryBaseAnimator::Describe(engine::Fields<MilitaryBaseAnimator>& f) {
    f.Add("targetMilitaryBase", &MilitaryBaseAnimator::targetMilitaryBase)
        .Add("targetScaleTween", &MilitaryBaseAnimator::targetScaleTween)
        .Add("targetRenderer", &MilitaryBaseAnimator::targetRenderer);
}

namespace {
// The name is looked up on the first call and the id kept for later ones.
int EnemyFillID() {
    static const int id = engine::Material::PropertyToID("_EnemyFill");
    return id;
}
int HitReactionID() {
    static const int id = engine::Material::PropertyToID("_HitReactionFill");
    return id;
}
}  // namespace

void MilitaryBaseAnimator::Awake() {
    animationSequence = engine::Tweens::NewSequence();
    militaryBaseMaterials.clear();
    materialOwners_.clear();
    for (const auto& ref : targetRenderer)
        if (auto* r = ref.Get())
            for (auto* m : r->GetMaterials()) {
                // The owner is pushed once per material, so a renderer with three materials
                // appears three times and both lists keep the same index.
                militaryBaseMaterials.push_back(m);
                materialOwners_.emplace_back(r);
            }
}

void MilitaryBaseAnimator::OnEnable() {
    // Every enabling replays the pop-in, not just the first.
    Spawn();
}

void MilitaryBaseAnimator::OnDestroy() {
    animationSequence.Kill(false);
}

void MilitaryBaseAnimator::DisposeSequenc() {
    // With no active sequence nothing is reset, so Spawn and Despawn set their own starting scale.
    if (!animationSequence.IsActive()) return;
    animationSequence.Kill(false);
    // A tween killed midway leaves the part at an in-between scale, and the next punch would start
    // from it.
    if (auto* t = targetScaleTween.Get()) t->transform().SetLocalScale(glm::vec3(1.f));
    ForEachMaterial([](engine::Material& m, engine::Renderer&) { m.SetFloat(HitReactionID(), 0.f); });
}

template <class F>
void MilitaryBaseAnimator::ForEachMaterial(F&& fn) {
    // A material lives with its renderer: one destroyed apart from the base is skipped.
    for (std::size_t i = 0; i < militaryBaseMaterials.size(); ++i)
        if (auto* r = materialOwners_[i].Get()) fn(*militaryBaseMaterials[i], *r);
}

void MilitaryBaseAnimator::Spawn() {
    DisposeSequenc();
    animationSequence = engine::Tweens::NewSequence();
    if (auto* t = targetScaleTween.Get()) {
        // Starts from nothing and grows to full size in 0.75 s; OutBack overshoots 1 slightly
        // before settling.
        t->transform().SetLocalScale(glm::vec3(0.f));
        animationSequence.Append(engine::Tweens::Scale(t->transform(), glm::vec3(1.f), 0.75f)
                                     .SetEase(engine::Ease::OutBack)
                                     .SetLink(*t));
    }
}

void MilitaryBaseAnimator::Despawn() {
    DisposeSequenc();
    animationSequence = engine::Tweens::NewSequence();
    if (auto* t = targetScaleTween.Get()) {
        // The mirror of Spawn: InBack swells a little before shrinking to zero. The object itself
        // stays active afterwards.
        t->transform().SetLocalScale(glm::vec3(1.f));
        animationSequence.Append(engine::Tweens::Scale(t->transform(), glm::vec3(0.f), 0.75f)
                                     .SetEase(engine::Ease::InBack)
                                     .SetLink(*t));
    }
}

void MilitaryBaseAnimator::TakeDamage() {
    DisposeSequenc();
    animationSequence = engine::Tweens::NewSequence();
    if (auto* t = targetScaleTween.Get())
        animationSequence.Append(engine::Tweens::PunchScale(t->transform(), glm::vec3(0.075f), 0.3f, 1, 1.f)
                                     .SetEase(engine::Ease::OutCubic)
                                     .SetLink(*t));
    ForEachMaterial([this](engine::Material& m, engine::Renderer& r) {
        // The flash jumps to full at once, then fades over 0.25 s alongside the 0.3 s punch.
        // Without a scale target the flashes still play.
        m.SetFloat(HitReactionID(), 1.f);
        animationSequence.Join(engine::Tweens::MaterialFloat(m, HitReactionID(), 0.f, 0.25f).SetLink(r));
    });
}

void MilitaryBaseAnimator::SetColor() {
    auto* base = targetMilitaryBase.Get();
    // Reads the owner at call time, so the base must store its new owner first. A missing base
    // counts as ally.
    const float fill = base && base->owner == UnitOwner::Enemy ? 1.f : 0.f;
    ForEachMaterial([fill](engine::Material& m, engine::Renderer& r) {
        engine::Tweens::MaterialFloat(m, EnemyFillID(), fill, 0.5f).SetLink(r);
    });
}

}  // namespace Skirmora::Leveldesign
