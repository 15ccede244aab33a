#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/navigation/NavFootprint.h"
#include "engine/navigation/NavigationTypes.h"

namespace engine {

// Ground that agents walk around: a box (`size` x and z) or a circle (`radius`), centred at
// `center` in the object's local space. The object's yaw turns a box; its scale scales both
// shapes (a circle by the larger of x and z). Moving, enabling or disabling the obstacle makes
// agents find their paths again.
class NavObstacle : public Component {
public:
    NavObstacleShape shape = NavObstacleShape::Box;
    glm::vec3 center{0.f};
    glm::vec3 size{1.f};  // box; y is ignored
    float radius = 0.5f;  // circle

    static void Describe(Fields<NavObstacle>& f) {
        f.Add("shape", &NavObstacle::shape)
            .Add("center", &NavObstacle::center)
            .Add("size", &NavObstacle::size)
            .Add("radius", &NavObstacle::radius);
    }

    NavFootprint Footprint() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
