/*
 * Builds lanes from a spline, a mesh renderer and a ribbon on one object, and checks the flat band
 * the ribbon generates. The geometry test compares the band with the curve by area, height,
 * distance and colour; the other follows the renderer's mesh through rebuilds, empty points and
 * destruction.
 */
#include "engine/render/SplineRibbon.h"

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/Spline.h"

namespace {

struct Lane {
    engine::SceneObject* object;
    engine::Spline* spline;
    engine::MeshRenderer* renderer;
    engine::SplineRibbon* ribbon;
};

// A lane as the level scenes have it: spline, renderer and ribbon on one object.
Lane MakeLane(const glm::vec3& at) {
    auto* o = engine::CreateObject("Lane");
    // Inactive while it is put together, so the ribbon first builds on activation, when the points
    // and both widths are in place.
    o->SetActive(false);
    o->transform().SetPosition(at);
    auto* spline = o->AddComponent<engine::Spline>();
    spline->SetPoints({{0, 0, 0}, {4, 0, 6}, {0, 0, 12}, {-3, 0, 18}});
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    auto* ribbon = o->AddComponent<engine::SplineRibbon>();
    ribbon->width = 2.f;
    ribbon->edgeWidth = 0.25f;
    o->SetActive(true);
    return {o, spline, renderer, ribbon};
}

// Finds the nearest curve point and ignores height, because the band floats above the curve by
// lift and that must not count as width.
float HorizontalDistanceToCurve(const engine::Spline& spline, const glm::vec3& p) {
    const glm::vec3 q = spline.EvaluatePosition(spline.Project(p));
    return glm::length(glm::vec2(p.x - q.x, p.z - q.z));
}

}  // namespace

TEST(SplineRibbon, LiesFlatAlongItsSplineAndIsWhatItsRendererDraws) {
    // The second position shows that vertices are local to the object: only after adding the
    // offset do they match the spline's world positions.
    for (const glm::vec3 at : {glm::vec3(0.f), glm::vec3(5.f, 0.f, -20.f)}) {
        engine::Host host;
        Lane lane = MakeLane(at);
        const engine::Mesh& band = lane.ribbon->Built();
        ASSERT_EQ(lane.renderer->MeshAsset(), &band);
        ASSERT_FALSE(band.indices.empty());
        const float length = static_cast<float>(lane.spline->Length());
        float area = 0.f;
        for (std::size_t t = 0; t < band.indices.size(); t += 3) {
            const glm::vec3 a = band.vertices[band.indices[t]].position;
            const glm::vec3 b = band.vertices[band.indices[t + 1]].position;
            const glm::vec3 c = band.vertices[band.indices[t + 2]].position;
            // The cross product points up when the winding faces up, and half its length is the
            // triangle's area, so one vector serves both checks.
            const glm::vec3 n = glm::cross(b - a, c - a);
            ASSERT_GT(n.y, 0.f) << "triangle " << t / 3 << " faces down";
            area += 0.5f * glm::length(n);
        }
        // Edge to edge it is as wide as asked, all along the curve, just above it.
        EXPECT_NEAR(area, length * 2.f, length * 2.f * 0.03f);
        float widest = 0.f;
        for (const auto& v : band.vertices) {
            const glm::vec3 world = v.position + at;  // the object only moves
            EXPECT_NEAR(world.y, lane.ribbon->lift, 1e-4f);
            EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
            const float d = HorizontalDistanceToCurve(*lane.spline, world);
            // A width of 2 puts the edges 1 from the curve. The later check on widest makes sure
            // some vertices really reach it.
            EXPECT_LT(d, 1.f + 1e-3f);
            widest = std::max(widest, d);
        }
        EXPECT_GT(widest, 0.99f);
        // The middle strip takes the ribbon's colour, the edges theirs.
        int middle = 0, edge = 0;
        // The conditional picks which counter to increment. Colours are compared exactly, so the
        // ribbon's colour must reach the vertices unchanged.
        for (const auto& v : band.vertices) (v.color == lane.ribbon->color ? middle : edge) += 1;
        EXPECT_EQ(middle, edge);
    }
}

TEST(SplineRibbon, RebuildsFromNewPointsAndLeavesTheRendererWhenDestroyed) {
    engine::Host host;
    Lane lane = MakeLane(glm::vec3(0.f));
    const std::size_t before = lane.ribbon->Built().vertices.size();
    // The first points are about 21 units apart in total, the new ones 40, so the longer band
    // needs more vertices.
    lane.spline->SetPoints({{0, 0, 0}, {0, 0, 40}});
    lane.ribbon->Rebuild();
    EXPECT_GT(lane.ribbon->Built().vertices.size(), before);
    EXPECT_NEAR(lane.ribbon->Built().boundsMax.z, 40.f, 1e-3f);
    lane.spline->SetPoints({});
    lane.ribbon->Rebuild();
    EXPECT_EQ(lane.renderer->MeshAsset(), nullptr);  // nothing to draw
    // Gives the renderer a mesh again; otherwise the null left by the empty spline would satisfy
    // the last check without the destruction doing anything.
    lane.spline->SetPoints({{0, 0, 0}, {0, 0, 4}});
    lane.ribbon->Rebuild();
    host.DestroyImmediate(lane.ribbon);
    EXPECT_EQ(lane.renderer->MeshAsset(), nullptr);
}
