#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Shapes.h"

namespace engine {

class PhysicsWorld;

// Base of the collider components. A collider takes part in queries and triggers while it is
// enabled on an active object, on its object's layer.
class Collider : public Component {
public:
    // The settings a shape is built from go through setters, which tell the physics world: a
    // sync builds again only the shapes whose transform or settings changed.
    const glm::vec3& Center() const { return center_; }  // in the object's local space
    void SetCenter(const glm::vec3& center) {
        center_ = center;
        SettingsChanged();
    }
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) {
        isTrigger_ = trigger;
        SettingsChanged();
    }

    // The world-space box around the collider, from its transform as it is now.
    engine::Bounds Bounds() const;
    // Whether the physics world holds this collider now.
    bool IsRegistered() const { return slot_ >= 0; }

    // The collider's shape placed by its transform as it is now, from its settings.
    virtual void BuildShape(WorldShape& out) const = 0;

    void OnEnable() final;
    void OnDisable() final;

    template <class T>
    static void Describe(Fields<T>& f) {
        f.Add("center", &Collider::center_).Add("isTrigger", &Collider::isTrigger_);
    }

protected:
    // The kinds the physics world places without a virtual call.
    enum class Form : std::uint8_t { Other, Sphere, Capsule };
    Collider() = default;
    explicit Collider(Form form) : form_(form) {}
    // Every setter of a setting BuildShape reads calls this after the change.
    void SettingsChanged();

private:
    friend class PhysicsWorld;
    glm::vec3 center_{0.f};
    bool isTrigger_ = false;
    Form form_ = Form::Other;
    int slot_ = -1;
    PhysicsWorld* world_ = nullptr;  // the world holding it, while it does
};

}  // namespace engine
