#pragma once
#include <algorithm>
#include <array>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/WorldPoint.h"

namespace engine {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

constexpr auto EnumEntries(CapsuleDirection) {
    return std::array{std::pair{CapsuleDirection::X, "X"}, std::pair{CapsuleDirection::Y, "Y"},
                      std::pair{CapsuleDirection::Z, "Z"}};
}

// A capsule around `center` along one local axis; `height` is the whole length, caps included.
// A height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(Form::Capsule) {}
    float Radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        SettingsChanged();
    }
    float Height() const { return height_; }
    void SetHeight(float height) {
        height_ = height;
        SettingsChanged();
    }
    CapsuleDirection Direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction) {
        direction_ = direction;
        SettingsChanged();
    }

    void BuildShape(WorldShape& out) const final { PlaceShape(out); }
    // The same, without the virtual call.
    void PlaceShape(WorldShape& out) const;
    // The segment and radius PlaceShape takes; inline, as every sync asks it of movers.
    RoundPose PlaceRound() const {
        const Transform& t = transform();
        // A root's world scale and rotation are its own: read in place, without keeping copies.
        const Transform* parent = t.Parent();
        float r;
        const glm::vec3 reach =
            Reach(parent ? t.LossyScale() : t.LocalScale(), parent ? t.Rotation() : t.LocalRotation(), r);
        const glm::vec3 mid = WorldPoint::Of(t, Center());
        return {mid - reach, mid + reach, r};
    }
    // From the centre to one end, and the radius in `r`, under a world scale and rotation.
    glm::vec3 Reach(const glm::vec3& worldScale, const glm::quat& worldRotation, float& r) const {
        glm::vec3 s = glm::abs(worldScale);
        int axis = static_cast<int>(direction_);
        float along = s[axis];
        float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        r = radius_ * across;
        float half = std::max(height_ * along * 0.5f - r, 0.f);
        glm::vec3 local(0.f);
        local[axis] = 1.f;
        glm::vec3 dir = worldRotation * local;
        return dir * half;
    }
    // The centres of the two end caps in world space.
    std::pair<glm::vec3, glm::vec3> WorldEnds() const;

    static void Describe(Fields<CapsuleCollider>& f) {
        Collider::Describe(f);
        f.Add("radius", &CapsuleCollider::radius_)
            .Add("height", &CapsuleCollider::height_)
            .Add("direction", &CapsuleCollider::direction_);
    }

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace engine
