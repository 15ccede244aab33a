#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/tween/Sequence.h"
#include "game/units/field/FieldUnitTypes.h"

namespace Skirmora::Leveldesign {

// Tints a whole environment group (the ground around a base) to a side's look.
class ColorProvider : public engine::Component {
public:
    engine::Ref<engine::SceneObject> tweenTargetFolder;  // its own object when not set

    static engine::Color GetColor(UnitOwner owner);
    // The own material instances of every active renderer under the folder, folder included.
    std::vector<engine::Material*> GetAllChildrenMaterials();
    // "_EnemyFill" of every material to 1 (Enemy) or 0 (Ally) over duration, in one new sequence.
    void TweenAllMaterials(UnitOwner owner, float duration);
    void Test(UnitOwner owner) { TweenAllMaterials(owner, 0.6f); }
    const engine::Sequence& TweenSequence() const { return tweenSequence; }

    static void Describe(engine::Fields<ColorProvider>& f) {
        f.Add("tweenTargetFolder", &ColorProvider::tweenTargetFolder);
    }

protected:
    void Awake() override;

private:
    engine::Sequence tweenSequence;
};

}  // namespace Skirmora::Leveldesign
