#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"

namespace engine {

class SceneObject;

// A parsed description of an object tree (a file {"object": {…}} under content/). Instantiate
// builds a new tree from it; references inside the template point into the new copy.
class ObjectTemplate : public Asset {
public:
    const nlohmann::json& Description() const { return description_; }

private:
    friend class AssetDatabase;
    nlohmann::json description_;
};

// Builds a copy of the template at a world position and rotation, under parent if given.
// Returns nullptr (and logs why) if it cannot.
SceneObject* Instantiate(const ObjectTemplate& tpl, const glm::vec3& position, const glm::quat& rotation,
                         SceneObject* parent = nullptr);
SceneObject* Instantiate(const ObjectTemplate& tpl, SceneObject* parent = nullptr);

}  // namespace engine
