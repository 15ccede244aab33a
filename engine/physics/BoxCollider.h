#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, turned and scaled with its object.
class BoxCollider : public Collider {
public:
    const glm::vec3& Size() const { return size_; }
    void SetSize(const glm::vec3& size) {
        size_ = size;
        SettingsChanged();
    }

    void BuildShape(WorldShape& out) const override;

    static void Describe(Fields<BoxCollider>& f) {
        Collider::Describe(f);
        f.Add("size", &BoxCollider::size_);
    }

private:
    glm::vec3 size_{1.f};
};

}  // namespace engine
