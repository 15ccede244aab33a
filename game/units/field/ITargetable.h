#pragma once
#include <glm/vec3.hpp>

#include "game/units/field/FieldUnitTypes.h"

namespace engine {
class SceneObject;
}

namespace Skirmora {

// Anything a field unit can attack: field units and field bases. Attackers commit their damage
// in advance (AddIncomingDamage) so others can avoid targets that are already doomed.
class ITargetable {
public:
    virtual ~ITargetable() = default;

    virtual glm::vec3 Position() const = 0;  // distances are measured from here
    virtual glm::vec3 Center() const = 0;    // where projectiles aim
    // The object carrying the target; an inactive object counts as gone.
    virtual engine::SceneObject* SceneObject() const = 0;
    virtual bool IsTargetable() const = 0;
    virtual UnitOwner GetOwner() const = 0;
    virtual float GetRadius() const = 0;  // subtracted from distances in range tests
    virtual TargetType Type() const = 0;
    virtual void AddIncomingDamage(int estimatedDamage) = 0;
    virtual void RemoveIncomingDamage(int estimatedDamage) = 0;
    virtual int CurrentHealth() const = 0;
    virtual int EstimatedHealth() const = 0;  // health left after the committed damage
    virtual void TakeDamage(int amount) = 0;
    virtual void Health(int amount) = 0;  // heals
    virtual bool IsDamageable() const = 0;
};

}  // namespace Skirmora
