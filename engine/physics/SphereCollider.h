#pragma once
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/WorldPoint.h"

namespace engine {

// A sphere around `center`; the radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    SphereCollider() : Collider(Form::Sphere) {}
    void BuildShape(WorldShape& out) const final { PlaceShape(out); }
    // The same, without the virtual call.
    void PlaceShape(WorldShape& out) const;
    // The centre (a and b) and radius PlaceShape takes; inline, as every sync asks it of movers.
    RoundPose PlaceRound() const {
        const Transform& t = transform();
        // A root's world scale is its own: read in place, without keeping a copy.
        const float r = RadiusAt(t.Parent() ? t.LossyScale() : t.LocalScale());
        const glm::vec3 c = WorldPoint::Of(t, center);
        return {c, c, r};
    }
    // The world radius under a world scale.
    float RadiusAt(const glm::vec3& worldScale) const {
        glm::vec3 s = glm::abs(worldScale);
        return radius * std::max({s.x, s.y, s.z});
    }
    int ShapeKey(float* key, int room) const final {
        const float words[] = {center.x, center.y, center.z, radius};
        return Collider::WriteKey(words, key, room);
    }
    std::span<const std::byte> InlineKey() const final {
        return std::as_bytes(std::span<const float>(&radius, 1));
    }

    static void Describe(Fields<SphereCollider>& f) {
        Collider::Describe(f);
        f.Add("radius", &SphereCollider::radius);
    }
};

}  // namespace engine
