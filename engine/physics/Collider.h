#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Shapes.h"

namespace engine {

// Base of the collider components. A collider takes part in queries and triggers while it is
// enabled on an active object, on its object's layer.
class Collider : public Component {
public:
    glm::vec3 center{0.f};  // in the object's local space
    bool isTrigger = false;

    // The world-space box around the collider, from its transform as it is now.
    engine::Bounds Bounds() const;
    // Whether the physics world holds this collider now.
    bool IsRegistered() const { return slot_ >= 0; }

    // The collider's shape placed by its transform as it is now.
    virtual void BuildShape(WorldShape& out) const = 0;
    // The settings BuildShape reads besides the transform: while they and the transform's version
    // stay the same, so does the shape. Returns how many words they take and writes them to `key`
    // when they fit in `room` (else writes nothing, and the caller asks again with more room);
    // -1 for a collider that cannot tell.
    virtual int ShapeKey(float* /*key*/, int /*room*/) const { return -1; }
    // Where the settings of ShapeKey other than `center` lie in this collider, when they are up
    // to three 4-byte words in a row: the physics world then compares them in place at each sync,
    // without a call. Empty when they are not.
    virtual std::span<const std::byte> InlineKey() const { return {}; }

    void OnEnable() final;
    void OnDisable() final;

    template <class T>
    static void Describe(Fields<T>& f) {
        f.Add("center", &Collider::center).Add("isTrigger", &Collider::isTrigger);
    }

protected:
    // The kinds the physics world places without a virtual call.
    enum class Form : std::uint8_t { Other, Sphere, Capsule };
    Collider() = default;
    explicit Collider(Form form) : form_(form) {}

    template <int N>
    static int WriteKey(const float (&words)[N], float* key, int room) {
        if (N <= room) std::copy(words, words + N, key);
        return N;
    }

private:
    friend class PhysicsWorld;
    int slot_ = -1;
    Form form_ = Form::Other;
};

}  // namespace engine
