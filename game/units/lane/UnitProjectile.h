#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "game/units/lane/ITargetable.h"

namespace Pathrift {

// The shot of a ranged lane unit: flies to its target (homing, or to a fixed point) and hits it
// alone or, as an area shot, everything of the other side in a capsule at the impact. Init
// enables the component, so a template may carry it disabled.
class UnitProjectile : public engine::Component {
public:
    float moveSpeed = 8.f;          // world units per second
    float minDistanceToHit = 0.5f;  // to the target's surface
    bool grounded = false;          // an area shot aims at the ground below the target
    const engine::ObjectTemplate* hitFx = nullptr;

    engine::Ref<ITargetable> target;
    int damage = 0;
    float radius = 0.f;  // above 0: an area hit
    float length = 0.f;
    bool isAoe = false;
    UnitOwner owner = UnitOwner::Ally;
    bool fixedTargetPosition = false;
    glm::vec3 targetPos{0.f};
    float targetRadius = 0.f;
    engine::LayerMask oppositeSideLayer{};

    engine::Event<> OnHit;  // once, on impact

    void Init(ITargetable* newTarget, int newDamage, UnitOwner side);
    void InitAOE(ITargetable* newTarget, int newDamage, float newRadius, float newLength, UnitOwner side,
                 engine::LayerMask sideLayer);
    void Despawn();

    void Update() override;

    static void Describe(engine::Fields<UnitProjectile>& f) {
        f.Add("moveSpeed", &UnitProjectile::moveSpeed)
            .Add("minDistanceToHit", &UnitProjectile::minDistanceToHit)
            .Add("grounded", &UnitProjectile::grounded)
            .Add("hitFx", &UnitProjectile::hitFx);
    }

private:
    void Hit();

    glm::vec3 forward_{0.f};  // toward targetPos; zero once there
    bool done_ = false;
};

}  // namespace Pathrift
