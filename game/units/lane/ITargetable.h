#pragma once
#include <glm/vec3.hpp>

#include "game/units/lane/LaneUnitTypes.h"

namespace engine {
class SceneObject;
}

namespace Pathrift {

// Anything a lane unit can attack: lane units and lane bases. The component implementing it
// sits on the same object as the collider that scans find.
class ITargetable {
public:
    virtual ~ITargetable() = default;

    virtual glm::vec3 Position() const = 0;  // distances are measured from here
    virtual glm::vec3 Center() const = 0;    // where projectiles aim
    virtual engine::SceneObject* SceneObject() const = 0;
    virtual bool IsTargetable() const = 0;  // whether scans may pick it as a new target
    virtual UnitOwner GetOwner() const = 0;
    virtual float GetRadius() const = 0;    // subtracted from distances in range tests
    virtual int CurrentHealth() const = 0;  // 0 or less: dead
    virtual void TakeDamage(int amount) = 0;
    virtual void Health(int amount) = 0;  // heals
    virtual bool IsDamageable() const = 0;
    virtual bool IsFlying() const = 0;
};

}  // namespace Pathrift
