/*
 * Builds a fixed set of simple shapes in code, as triangle meshes with normals, white vertices and
 * bounds. Each public function keeps its mesh in a function-local static, so it is built on the
 * first call, only once even when threads race there, and the reference stays valid until the
 * program's statics are destroyed. The builders append vertices and indices first and take the
 * bounds last, since these are read off the finished vertices.
 */
#include "engine/render/BuiltinMeshes.h"

#include <cmath>

#include "engine/render/Mesh.h"

namespace engine::builtin_meshes {

namespace {

constexpr int kSegments = 32;

// The bounds start inverted, so the first vertex sets both corners. Vertices added later are not
// covered until this runs again.
void Finish(Mesh& m) {
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const auto& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    m.boundsMin = lo;
    m.boundsMax = hi;
}

// Corners go round the edge in order and give the triangles a-b-c and a-c-d. The offset `base`
// lets quads follow one another in one mesh.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const auto& p : {a, b, c, d}) m.vertices.push_back({p, n, Color::White()});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

Mesh MakeBox() {
    Mesh m;
    const float x = 0.5f, z = 0.5f;
    AddQuad(m, {-x, 1, -z}, {-x, 1, z}, {x, 1, z}, {x, 1, -z}, {0, 1, 0});
    AddQuad(m, {-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, {0, -1, 0});
    AddQuad(m, {-x, 0, z}, {x, 0, z}, {x, 1, z}, {-x, 1, z}, {0, 0, 1});
    AddQuad(m, {x, 0, -z}, {-x, 0, -z}, {-x, 1, -z}, {x, 1, -z}, {0, 0, -1});
    AddQuad(m, {x, 0, z}, {x, 0, -z}, {x, 1, -z}, {x, 1, z}, {1, 0, 0});
    AddQuad(m, {-x, 0, -z}, {-x, 0, z}, {-x, 1, z}, {-x, 1, -z}, {-1, 0, 0});
    Finish(m);
    return m;
}

// A flat annulus from inner to outer radius; `flatXZ` lays it in the ground plane.
Mesh MakeRing(float inner, float outer, bool flatXZ, float innerAlpha, float outerAlpha) {
    Mesh m;
    const glm::vec3 n = flatXZ ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1);
    auto at = [&](float r, float angle) {
        float c = std::cos(angle) * r, s = std::sin(angle) * r;
        return flatXZ ? glm::vec3(c, 0, s) : glm::vec3(c, s, 0);
    };
    // The end pair repeats the first angle, so 32 segments take 33 pairs (66 vertices) and the
    // last needs no wrap-around.
    for (int i = 0; i <= kSegments; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / kSegments;
        m.vertices.push_back({at(inner, a), n, {1, 1, 1, innerAlpha}});
        m.vertices.push_back({at(outer, a), n, {1, 1, 1, outerAlpha}});
    }
    // Even vertices are inner, odd ones outer: segment 0 gives 0-1-3 and 0-3-2.
    for (std::uint32_t i = 0; i < kSegments; ++i) {
        std::uint32_t k = i * 2;
        for (std::uint32_t j : {k, k + 1, k + 3, k, k + 3, k + 2}) m.indices.push_back(j);
    }
    Finish(m);
    return m;
}

}  // namespace

const Mesh& UnitBox() {
    static const Mesh m = MakeBox();
    return m;
}

const Mesh& Quad() {
    static const Mesh m = [] {
        Mesh q;
        AddQuad(q, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
        Finish(q);
        return q;
    }();
    return m;
}

const Mesh& FlatQuad() {
    static const Mesh m = [] {
        Mesh q;
        AddQuad(q, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
        Finish(q);
        return q;
    }();
    return m;
}

const Mesh& Ring() {
    static const Mesh m = MakeRing(0.4f, 0.5f, false, 1.f, 1.f);
    return m;
}

const Mesh& Disc() {
    static const Mesh m = MakeRing(0.f, 0.5f, false, 1.f, 1.f);
    return m;
}

const Mesh& SoftDisc() {
    static const Mesh m = [] {
        // Two rings: a dark core and a fading rim.
        Mesh core = MakeRing(0.f, 0.3f, true, 1.f, 0.8f);
        Mesh rim = MakeRing(0.3f, 0.5f, true, 0.8f, 0.f);
        auto base = static_cast<std::uint32_t>(core.vertices.size());
        core.vertices.insert(core.vertices.end(), rim.vertices.begin(), rim.vertices.end());
        // The rim's indices count from its own first vertex, so they move up by the core's 66.
        for (auto i : rim.indices) core.indices.push_back(base + i);
        // The core's bounds stopped at radius 0.3; the rim reaches 0.5.
        Finish(core);
        return core;
    }();
    return m;
}

}  // namespace engine::builtin_meshes
