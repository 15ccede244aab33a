#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// Gathers the triangles of a mesh from primitive shapes and imported models, each placed by its
// part's offset, rotation and size. Every triangle is wound counter-clockwise seen from the side
// its normals face.
class MeshBuilder {
public:
    // The part's placement: translate by offset, rotate, scale by size (a plane keeps y at 1).
    static glm::mat4 Placement(const MeshPart& part);

    // Appends a primitive shape; false, naming the part's bad `field` and `why`, when it cannot.
    bool AddPrimitive(const MeshPart& part, std::string& field, std::string& why);
    // Appends triangles given in a part's own space, placed by `placement` and tinted by `tint`.
    void AddPlaced(const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices,
                   const glm::mat4& placement, Color tint);

    std::size_t VertexCount() const { return vertices_.size(); }
    // Moves the triangles into the mesh and sets its bounds.
    void Finish(Mesh& mesh);
    // Sets the mesh's bounds from its vertices (all zero when it has none).
    static void SetBounds(Mesh& mesh);

private:
    // One row of a surface of revolution around Y: radius, height and the profile normal.
    struct Row {
        float radius;
        float y;
        glm::vec2 normal;  // (outwards, up)
    };
    void Lathe(const std::vector<Row>& rows, int segments);
    void Box();
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
              const glm::vec3& normal);
    // Adds a triangle of local vertices, turned so that it faces the way its normals do.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    std::vector<MeshVertex> local_;  // the shape being built, in its unit space
    std::vector<std::uint32_t> localIndices_;
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
