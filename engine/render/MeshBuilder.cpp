/*
 * Generates primitive shapes and gathers them, together with triangles read elsewhere, into one
 * mesh. A primitive is first built about one unit across in local_ and localIndices_, where
 * Triangle settles the winding; AddPlaced then transforms, tints and appends it to vertices_ and
 * indices_. Finish comes last: it moves the gathered lists into the mesh and leaves the builder
 * empty.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kMinSegments = 3;
constexpr int kMaxSegments = 128;

Color Tinted(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

}  // namespace

// Scales first, then rotates, then moves: with size 2, no rotation and offset (1, 0, 0), the point
// (0.5, 0, 0) lands on (2, 0, 0).
glm::mat4 MeshBuilder::Placement(const MeshPart& part) {
    glm::vec3 scale = part.size;
    // A plane may have a y size of 0, which would make the matrix singular and break the inverse
    // taken in AddPlaced.
    if (part.shape == MeshShape::Plane) scale.y = 1.f;
    return glm::translate(glm::mat4(1.f), part.offset) * glm::mat4_cast(part.rotation) *
           glm::scale(glm::mat4(1.f), scale);
}

// On failure, field names the setting at fault and why gives the reason. The gathered mesh is then
// unchanged, because AddPlaced runs only after every check has passed.
bool MeshBuilder::AddPrimitive(const MeshPart& part, std::string& field, std::string& why) {
    const glm::vec3 s = part.size;
    const bool flat = part.shape == MeshShape::Plane;
    // The negated comparisons reject NaN and the isfinite tests reject infinity. A plane's y may
    // be 0 or negative, but must still be finite.
    if (!(s.x > 0.f) || !(s.z > 0.f) || (!flat && !(s.y > 0.f)) || !std::isfinite(s.x) ||
        !std::isfinite(s.y) || !std::isfinite(s.z)) {
        field = "size";
        why = "expected positive extents";
        return false;
    }
    const bool round = part.shape != MeshShape::Box && part.shape != MeshShape::Plane;
    if (round && (part.segments < kMinSegments || part.segments > kMaxSegments)) {
        field = "segments";
        why = fmt::format("expected {} to {}", kMinSegments, kMaxSegments);
        return false;
    }
    // The scratch lists serve one primitive at a time, so its indices start from 0.
    local_.clear();
    localIndices_.clear();
    const int n = part.segments;
    // Latitude rows of the round ends: an even number, at least 4.
    const int rings = std::max(4, (n / 2) * 2);
    switch (part.shape) {
        case MeshShape::Box:
            Box();
            break;
        case MeshShape::Plane:
            Quad({-0.5f, 0.f, 0.5f}, {0.5f, 0.f, 0.5f}, {0.5f, 0.f, -0.5f}, {-0.5f, 0.f, -0.5f},
                 {0.f, 1.f, 0.f});
            break;
        case MeshShape::Sphere: {
            std::vector<Row> rows;
            // Rows run from the top pole (phi 0) to the bottom one (phi pi), both included.
            for (int i = 0; i <= rings; ++i) {
                const float phi = kPi * static_cast<float>(i) / static_cast<float>(rings);
                rows.push_back({0.5f * std::sin(phi), 0.5f * std::cos(phi), {std::sin(phi), std::cos(phi)}});
            }
            Lathe(rows, n);
            break;
        }
        case MeshShape::Capsule: {
            if (s.y < s.x) {
                field = "size";
                why = "a capsule is at least as tall (y) as it is wide (x)";
                return false;
            }
            // Built in units of the final size: the round ends keep the width's radius.
            const float half = (s.y - s.x) * 0.5f;
            std::vector<Row> rows;
            for (int i = 0; i <= rings; ++i) {
                const float phi = kPi * static_cast<float>(i) / static_cast<float>(rings);
                const float centre = i <= rings / 2 ? half : -half;
                // The y is divided by the height because Placement multiplies by it again. The
                // normal is multiplied by the size because AddPlaced applies the inverse scale to
                // normals, which restores the (sin, cos) direction.
                Row row{0.5f * std::sin(phi),
                        (centre + 0.5f * s.x * std::cos(phi)) / s.y,
                        {std::sin(phi) * s.x, std::cos(phi) * s.y}};
                rows.push_back(row);
                // The even row count puts a row exactly on the equator. It is repeated at the
                // lower centre, and the band between the two is the straight side; for size (1, 2,
                // 1) they sit at y 0.25 and -0.25.
                if (i == rings / 2)
                    rows.push_back({row.radius, (-half + 0.5f * s.x * std::cos(phi)) / s.y, row.normal});
            }
            Lathe(rows, n);
            break;
        }
        case MeshShape::Cylinder:
            // Each rim appears twice, once with the cap's normal and once with the side's, to keep
            // the edge sharp. The band between the two copies has no area, and Triangle drops it.
            Lathe({{0.f, 0.5f, {0.f, 1.f}},
                   {0.5f, 0.5f, {0.f, 1.f}},
                   {0.5f, 0.5f, {1.f, 0.f}},
                   {0.5f, -0.5f, {1.f, 0.f}},
                   {0.5f, -0.5f, {0.f, -1.f}},
                   {0.f, -0.5f, {0.f, -1.f}}},
                  n);
            break;
        case MeshShape::Cone:
            // The side falls 1 while its radius grows 0.5, so (1, 0.5) is perpendicular to the
            // slope (0.5, -1).
            Lathe({{0.f, 0.5f, {1.f, 0.5f}},
                   {0.5f, -0.5f, {1.f, 0.5f}},
                   {0.5f, -0.5f, {0.f, -1.f}},
                   {0.f, -0.5f, {0.f, -1.f}}},
                  n);
            break;
        case MeshShape::Ring: {
            if (!(part.inner > 0.f) || !(part.inner < 1.f)) {
                field = "inner";
                why = "expected a fraction between 0 and 1";
                return false;
            }
            const float r = 0.5f * part.inner;
            // The outline goes over the top, down the outside, back underneath and up the wall of
            // the hole, ending where it began so that the band is closed.
            Lathe({{r, 0.5f, {0.f, 1.f}},
                   {0.5f, 0.5f, {0.f, 1.f}},
                   {0.5f, 0.5f, {1.f, 0.f}},
                   {0.5f, -0.5f, {1.f, 0.f}},
                   {0.5f, -0.5f, {0.f, -1.f}},
                   {r, -0.5f, {0.f, -1.f}},
                   {r, -0.5f, {-1.f, 0.f}},
                   {r, 0.5f, {-1.f, 0.f}}},
                  n);
            break;
        }
        case MeshShape::Model:
            field = "shape";
            why = "a model is read from its file, not built";
            return false;
    }
    AddPlaced(local_, localIndices_, Placement(part), part.color);
    return true;
}

// Sweeps an outline of rows around the Y axis and joins neighbouring rows with two triangles per
// segment. Rows may run in either direction, since Triangle corrects the winding from the normals.
void MeshBuilder::Lathe(const std::vector<Row>& rows, int segments) {
    const auto base = static_cast<std::uint32_t>(local_.size());
    const auto columns = static_cast<std::uint32_t>(segments + 1);  // the seam column twice
    for (const Row& row : rows)
        for (int j = 0; j <= segments; ++j) {
            // The modulo gives the last column the same angle as the first, so the seam closes
            // without a rounding gap.
            const float theta = 2.f * kPi * static_cast<float>(j % segments) / static_cast<float>(segments);
            const float c = std::cos(theta), sn = std::sin(theta);
            local_.push_back({{row.radius * c, row.y, row.radius * sn},
                              glm::normalize(glm::vec3(row.normal.x * c, row.normal.y, row.normal.x * sn)),
                              Color::White()});
        }
    for (std::uint32_t k = 0; k + 1 < rows.size(); ++k)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            // With 8 segments a row holds 9 vertices, so k = 1, j = 2 gives a = 11, b = 12, c =
            // 20, d = 21 from a base of 0.
            const std::uint32_t a = base + k * columns + j, b = a + 1;
            const std::uint32_t c = a + columns, d = c + 1;
            Triangle(a, b, c);
            Triangle(b, d, c);
        }
}

void MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       const glm::vec3& normal) {
    // Four new vertices for each quad, so neighbouring faces share no normals and stay flat.
    const auto base = static_cast<std::uint32_t>(local_.size());
    for (const auto& p : {a, b, c, d}) local_.push_back({p, normal, Color::White()});
    Triangle(base, base + 1, base + 2);
    Triangle(base, base + 2, base + 3);
}

void MeshBuilder::Box() {
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.f, 1.f}) {
            glm::vec3 n(0.f);
            n[axis] = sign;
            glm::vec3 u(0.f), v(0.f);
            // The two axes after the normal's, wrapping round, span the face. Their cross product
            // points along the positive axis, so the faces with sign -1 start out wound inwards
            // and rely on Triangle to turn them.
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const glm::vec3 c = n * 0.5f;
            Quad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
}

// Expects the three vertices, normals included, to be in local_ already.
void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const MeshVertex &va = local_[a], &vb = local_[b], &vc = local_[c];
    const glm::vec3 facing = glm::cross(vb.position - va.position, vc.position - va.position);
    // The squared length of the cross product is the square of twice the area. Testing it before
    // placement keeps the cut-off independent of the part's size.
    if (glm::dot(facing, facing) < 1e-14f) return;  // a pole or a crease: no area
    // The corner normals say which side is outside; swapping two corners makes the triangle
    // counter-clockwise from there.
    if (glm::dot(facing, va.normal + vb.normal + vc.normal) < 0.f) std::swap(b, c);
    localIndices_.insert(localIndices_.end(), {a, b, c});
}

void MeshBuilder::AddPlaced(const std::vector<MeshVertex>& vertices,
                            const std::vector<std::uint32_t>& indices, const glm::mat4& placement,
                            Color tint) {
    // Indices count from the start of their own part: after a box's 24 vertices, index 0 of the
    // next part becomes 24.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
    // turns (1, 1, 0) into (0.5, 1, 0) before it is normalized.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (const MeshVertex& v : vertices) {
        glm::vec3 n = normals * v.normal;
        const float len = glm::length(n);
        vertices_.push_back({glm::vec3(placement * glm::vec4(v.position, 1.f)),
                             len > 0.f ? n / len : glm::vec3(0.f, 1.f, 0.f), Tinted(v.color, tint)});
    }
    // A mirroring placement turns every triangle over; wind them back.
    const bool mirrored = glm::determinant(glm::mat3(placement)) < 0.f;
    // Takes whole triples only; one or two indices left at the end are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = base + indices[i], b = base + indices[i + 1], c = base + indices[i + 2];
        if (mirrored)
            indices_.insert(indices_.end(), {a, c, b});
        else
            indices_.insert(indices_.end(), {a, b, c});
    }
}

void MeshBuilder::Finish(Mesh& mesh) {
    mesh.vertices = std::move(vertices_);
    mesh.indices = std::move(indices_);
    // A moved-from vector has no promised contents, so clearing makes the builder certain to start
    // empty.
    vertices_.clear();
    indices_.clear();
    SetBounds(mesh);
}

void MeshBuilder::SetBounds(Mesh& mesh) {
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const MeshVertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // Without vertices the limits would stay inverted, so the box collapses to the origin.
    if (mesh.vertices.empty()) lo = hi = glm::vec3(0.f);
    mesh.boundsMin = lo;
    mesh.boundsMax = hi;
}

}  // namespace engine
