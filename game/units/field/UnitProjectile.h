#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "game/units/field/ITargetable.h"

namespace Skirmora::Units {

// The shot of a ranged field unit: flies straight at its target's centre and hits it alone or,
// with a radius, everything of the other side around the impact. A single shot whose target is
// gone vanishes without effect; an area shot lands at the last known point. Init enables the
// component, so a template may carry it disabled.
class UnitProjectile : public engine::Component {
public:
    float moveSpeed = 8.f;
    float minDistanceToHit = 0.5f;  // to the target's surface
    ProjectileTrajectory trajectoryType = ProjectileTrajectory::Direct;
    float curveHeight = 7.f;
    const engine::ObjectTemplate* hitFx = nullptr;

    int damage = 0;
    float radius = 0.f;  // above 0: an area hit
    bool isAoe = false;
    UnitOwner owner = UnitOwner::Ally;
    bool fixedTargetPosition = false;
    glm::vec3 targetPos{0.f};
    engine::LayerMask oppositeSideLayer{};

    engine::Event<> OnHit;  // once, on impact

    void Init(ITargetable* newTarget, int newDamage, UnitOwner side);
    void InitAOE(ITargetable* newTarget, int newDamage, float newRadius, UnitOwner side,
                 engine::LayerMask sideLayer);
    void Despawn();
    ITargetable* Target() const;

    void Update() override;

    static void Describe(engine::Fields<UnitProjectile>& f) {
        f.Add("moveSpeed", &UnitProjectile::moveSpeed)
            .Add("minDistanceToHit", &UnitProjectile::minDistanceToHit)
            .Add("trajectoryType", &UnitProjectile::trajectoryType)
            .Add("curveHeight", &UnitProjectile::curveHeight)
            .Add("hitFx", &UnitProjectile::hitFx);
    }

private:
    bool TargetGone() const;
    void Hit();

    engine::Ref<ITargetable> target_;
    std::uint32_t targetSerial_ = 0;  // a pooled unit respawned meanwhile is another target
    float lastTargetRadius_ = 0.f;
    bool done_ = false;
};

}  // namespace Skirmora::Units
