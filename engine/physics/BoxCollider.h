#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, turned and scaled with its object.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.f};

    void BuildShape(WorldShape& out) const override;
    int ShapeKey(float* key, int room) const override {
        const float words[] = {center.x, center.y, center.z, size.x, size.y, size.z};
        return Collider::WriteKey(words, key, room);
    }
    std::span<const std::byte> InlineKey() const override {
        return {reinterpret_cast<const std::byte*>(&size), sizeof size};
    }

    static void Describe(Fields<BoxCollider>& f) {
        Collider::Describe(f);
        f.Add("size", &BoxCollider::size);
    }
};

}  // namespace engine
