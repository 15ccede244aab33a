#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/units/lane/Unit.h"

namespace Pathrift {

// Makes its unit remove itself (no damage, no energy) when it touches a unit of the other side.
class DestroyUnitOnCollision : public engine::Component {
public:
    engine::Ref<Unit> unit;  // the unit on the same object

    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::Fields<DestroyUnitOnCollision>& f) {
        f.Add("unit", &DestroyUnitOnCollision::unit);
    }
};

}  // namespace Pathrift
