#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/services/OutlineEffect.h"
#include "engine/spline/Spline.h"
#include "engine/tween/Tween.h"
#include "game/lane/MilitaryBase.h"
#include "game/units/lane/LaneUnitTypes.h"

namespace Pathrift {

// A path of a level between the player's base and one enemy base. The player's units follow it
// from its first control point to its last, the opponent's the other way. Tapping it raises
// OnClick; switching it off (its enemy base was taken) raises OnDisabled, which removes the
// units on it.
class Lane : public engine::Component {
public:
    engine::Ref<MilitaryBase> assignedBase;  // the enemy base at the far end, set by its spawner
    // Taken from the lane's own object when it is created.
    engine::Ref<engine::Spline> spline;
    engine::Ref<engine::OutlineEffect> outline;
    engine::Ref<engine::Collider> laneCollider;  // receives the taps
    engine::Tween activationTween;               // the running outline animation

    engine::Event<Lane*> OnClick;
    engine::Event<Lane*> OnDisabled;

    engine::Spline* Spline() const { return spline.Get(); }
    MilitaryBase* EnemyBase() const { return assignedBase.Get(); }
    void SetBase(MilitaryBase* mBase) { assignedBase = mBase; }

    void Select();
    void Unselect();
    // Off for the rest of the level: no more taps, and OnDisabled tells the units on it.
    void Disable();

    // Control point 0 for Ally, the last one for Enemy, in world space.
    glm::vec3 DeploymentPoint(UnitOwner side) const;
    // Whether anything of either side stands within radius of side's deployment point.
    bool IsSpawnObstructed(UnitOwner side, float radius) const;
    // Whether the other side has a unit or base within radius of side's deployment point.
    bool IsSpawnObstructedByOpponents(UnitOwner side, float radius) const;

    void OnPointerDownOnCollider() override;

    static void Describe(engine::Fields<Lane>&) {}

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Pathrift
