#pragma once
#include "game/kit/Pool.h"
#include "game/units/field/UnitData.h"

namespace Skirmora::Units {

// The pool of one field unit kind, under the field game manager, which also runs its fill.
class UnitPool : public TARVENGameKit::Pool {
public:
    UnitPool(const UnitData& data, int startObjCount);

    const UnitData& GetUnitData() const { return *unitData; }
    // Recalls every handed-out unit: despawned without going through the factory, parked idle.
    void Reset() override;

protected:
    // The instance's unit is given this kind's data.
    engine::SceneObject* Instanciate() override;

private:
    const UnitData* unitData;
};

}  // namespace Skirmora::Units
