/*
 * Samples the spline at even distances, lays a row of four vertices across it at each sample and
 * joins neighbouring rows with triangles, all in this object's local space. Awake looks up the
 * spline and the renderer before it runs Rebuild, which refills the one mesh in place and passes
 * its address on. Later changes to the fields or the spline show after another Rebuild.
 */
#include "engine/render/SplineRibbon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/Spline.h"

namespace engine {

void SplineRibbon::Awake() {
    if (!spline) spline = GetComponent<Spline>();
    renderer_ = GetComponent<MeshRenderer>();
    Rebuild();
}

void SplineRibbon::OnDestroy() {
    // mesh_ is a member, so the address given out in Rebuild must be withdrawn before this
    // component goes.
    if (auto* r = renderer_.Get()) r->SetBuiltMesh(nullptr);
}

void SplineRibbon::Rebuild() {
    mesh_.vertices.clear();
    mesh_.indices.clear();
    Spline* s = spline.Get();
    const double length = s && s->PointCount() >= 2 ? s->Length() : 0.0;
    if (length > 0.0 && step > 0.f && width > 0.f) {
        // Columns across the band: outer edge, inner edge, inner edge, outer edge.
        const float half = width * 0.5f;
        // Width 2.4 with edges of 0.25 puts the columns at -1.2, -0.95, 0.95 and 1.2. An edge
        // wider than the half clamps to 0 and leaves no middle strip.
        const float inner = std::clamp(half - edgeWidth, 0.f, half);
        const float across[4] = {-half, -inner, inner, half};
        // The step is an upper bound: length 10.2 at step 0.5 gives 22 rows, about 0.486 apart. At
        // least two rows keep the division by sections - 1 valid.
        const int sections = std::max(2, static_cast<int>(std::ceil(length / step)) + 1);
        const glm::mat4 toLocal = transform().WorldToLocalMatrix();
        const glm::vec3 up = glm::normalize(glm::vec3(toLocal * glm::vec4(0.f, 1.f, 0.f, 0.f)));
        for (int i = 0; i < sections; ++i) {
            const SplineSample sample = s->EvaluateAtDistance(length * i / (sections - 1));
            // The band stays level across even on a slope. A vertical tangent gives no sideways
            // direction, so the x axis stands in.
            glm::vec3 side = glm::cross(glm::vec3(0.f, 1.f, 0.f), sample.tangent);
            side.y = 0.f;
            const float len = glm::length(side);
            side = len > 1e-6f ? side / len : glm::vec3(1.f, 0.f, 0.f);
            for (int c = 0; c < 4; ++c) {
                const glm::vec3 world = sample.position + side * across[c] + glm::vec3(0.f, lift, 0.f);
                mesh_.vertices.push_back(
                    {glm::vec3(toLocal * glm::vec4(world, 1.f)), up, c == 0 || c == 3 ? edgeColor : color});
            }
        }
        // Three strips (edge, middle, edge), two triangles per step each, facing up.
        for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(sections); ++i)
            for (std::uint32_t c = 0; c < 3; ++c) {
                if (across[c + 1] - across[c] <= 0.f) continue;  // an edge or middle of no width
                const std::uint32_t a = i * 4 + c, b = a + 1, d = a + 4, e = b + 4;
                const glm::vec3 n = glm::cross(mesh_.vertices[b].position - mesh_.vertices[a].position,
                                               mesh_.vertices[d].position - mesh_.vertices[a].position);
                // Winding is picked per quad by comparing its normal with up, since a mirroring
                // transform would turn a fixed order face down.
                if (glm::dot(n, up) >= 0.f)
                    mesh_.indices.insert(mesh_.indices.end(), {a, b, d, b, e, d});
                else
                    mesh_.indices.insert(mesh_.indices.end(), {a, d, b, b, d, e});
            }
    }
    MeshBuilder::SetBounds(mesh_);
    if (auto* r = renderer_.Get()) r->SetBuiltMesh(mesh_.indices.empty() ? nullptr : &mesh_);
}

}  // namespace engine
