#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Sequence.h"

namespace Skirmora::Leveldesign {

class MilitaryBase;

// Pop-in, pop-out, hit reaction and owner tint of a field base's own meshes.
class MilitaryBaseAnimator : public engine::Component {
public:
    engine::Ref<MilitaryBase> targetMilitaryBase;
    engine::Ref<engine::SceneObject> targetScaleTween;  // the scaled part
    std::vector<engine::Ref<engine::Renderer>> targetRenderer;

    void Spawn();
    void Despawn();
    void TakeDamage();
    // "_EnemyFill" toward the base's owner over 0.5 s, apart from the animation sequence.
    void SetColor();
    void Health() {}
    void ChangeOwner() {}

    const engine::Sequence& AnimationSequence() const { return animationSequence; }
    const std::vector<engine::Material*>& Materials() const { return militaryBaseMaterials; }

    // Declared here, defined beside the class: the referenced types must be complete.
    static void Describe(engine::Fields<MilitaryBaseAnimator>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Kills a running sequence and puts scale and flash back to rest.
    void DisposeSequenc();
    template <class F>
    void ForEachMaterial(F&& fn);

    std::vector<engine::Material*> militaryBaseMaterials;
    std::vector<engine::Ref<engine::Renderer>> materialOwners_;  // the renderer of each material
    engine::Sequence animationSequence;
};

}  // namespace Skirmora::Leveldesign
