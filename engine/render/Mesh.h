#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Fields.h"

namespace engine {

// One corner of a triangle: object-space position and normal, and a vertex colour that the
// material's base colour multiplies.
struct MeshVertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    Color color{1.f, 1.f, 1.f, 1.f};
};

// A triangle mesh in object space, loaded from content/meshes/NAME.json and named by a
// MeshRenderer's `mesh`. Counter-clockwise triangles face outwards.
class Mesh : public Asset {
public:
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    glm::vec3 boundsMin{0.f};
    glm::vec3 boundsMax{0.f};

    static void Describe(Fields<Mesh>&) {}
};

}  // namespace engine
