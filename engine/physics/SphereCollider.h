#pragma once
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/WorldPoint.h"

namespace engine {

// A sphere around `center`; the radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Form::Sphere) {}
    float Radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        SettingsChanged();
    }

    void BuildShape(WorldShape& out) const final { PlaceShape(out); }
    // The same, without the virtual call.
    void PlaceShape(WorldShape& out) const;
    // The centre (a and b) and radius PlaceShape takes; inline, as every sync asks it of movers.
    RoundPose PlaceRound() const {
        const Transform& t = transform();
        // A root's world scale is its own: read in place, without keeping a copy.
        const float r = RadiusAt(t.Parent() ? t.LossyScale() : t.LocalScale());
        const glm::vec3 c = WorldPoint::Of(t, Center());
        return {c, c, r};
    }
    // The world radius under a world scale.
    float RadiusAt(const glm::vec3& worldScale) const {
        glm::vec3 s = glm::abs(worldScale);
        return radius_ * std::max({s.x, s.y, s.z});
    }

    static void Describe(Fields<SphereCollider>& f) {
        Collider::Describe(f);
        f.Add("radius", &SphereCollider::radius_);
    }

private:
    float radius_ = 0.5f;
};

}  // namespace engine
