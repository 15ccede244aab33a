#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`; the radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    void BuildShape(WorldShape& out) const override;
    bool AppendShapeKey(std::vector<float>& key) const override {
        key.insert(key.end(), {center.x, center.y, center.z, radius});
        return true;
    }

    static void Describe(Fields<SphereCollider>& f) {
        Collider::Describe(f);
        f.Add("radius", &SphereCollider::radius);
    }
};

}  // namespace engine
