#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/units/lane/LaneUnitTypes.h"

namespace Pathrift {

// Tells the sides apart by shape as well as colour, for players who cannot rely on colour: shows
// the ally mark (a round ring) or the enemy mark (a diamond) of its object, whichever fits the
// side the object was given (GameHelper::SetLayerAndMaterialsColor).
class OwnerMarks : public engine::Component {
public:
    engine::Ref<engine::SceneObject> ally;
    engine::Ref<engine::SceneObject> enemy;

    void Show(UnitOwner owner);

    static void Describe(engine::Fields<OwnerMarks>& f) {
        f.Add("ally", &OwnerMarks::ally).Add("enemy", &OwnerMarks::enemy);
    }
};

}  // namespace Pathrift
