#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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

// What a mesh part is. Round shapes and the plane stand on the object's Y axis.
enum class MeshShape { Box, Sphere, Capsule, Cylinder, Cone, Plane, Ring, Model };
constexpr auto EnumEntries(MeshShape) {
    return std::array{std::pair{MeshShape::Box, "Box"},         std::pair{MeshShape::Sphere, "Sphere"},
                      std::pair{MeshShape::Capsule, "Capsule"}, std::pair{MeshShape::Cylinder, "Cylinder"},
                      std::pair{MeshShape::Cone, "Cone"},       std::pair{MeshShape::Plane, "Plane"},
                      std::pair{MeshShape::Ring, "Ring"},       std::pair{MeshShape::Model, "Model"}};
}

// One piece of a mesh file: a primitive, or a glTF 2.0 model (`file`, .glb or .gltf inside
// content/). `size` is the extent on each axis, centred on `offset` (a model: the scale of its own
// units); a cone points up +Y, a plane faces +Y, a ring is a flat band whose hole is `inner` of
// its width. `color` colours a primitive and tints a model.
struct MeshPart {
    MeshShape shape = MeshShape::Box;
    glm::vec3 offset{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 size{1.f};
    Color color{1.f, 1.f, 1.f, 1.f};
    int segments = 8;
    float inner = 0.6f;
    std::string file;

    static void Describe(Fields<MeshPart>& f) {
        f.Add("shape", &MeshPart::shape)
            .Add("offset", &MeshPart::offset)
            .Add("rotation", &MeshPart::rotation)
            .Add("size", &MeshPart::size)
            .Add("color", &MeshPart::color)
            .Add("segments", &MeshPart::segments)
            .Add("inner", &MeshPart::inner)
            .Add("file", &MeshPart::file);
    }
};

// A triangle mesh in object space, loaded from content/meshes/NAME.json and named by a
// MeshRenderer's `mesh`: {"type": "Mesh", "parts": [{"shape": "Box", …}, …]}. The triangles are
// built once, when the file loads. Counter-clockwise triangles face outwards.
class Mesh : public Asset {
public:
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    glm::vec3 boundsMin{0.f};
    glm::vec3 boundsMax{0.f};

    // The description the triangles were built from.
    std::vector<MeshPart> parts;

    void OnLoaded(ReadContext& ctx) override;

    static void Describe(Fields<Mesh>& f) { f.Add("parts", &Mesh::parts); }
};

}  // namespace engine
