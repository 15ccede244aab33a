/*
 * Tests agents that plan and walk paths over a flat surface with obstacles. The fixture builds the
 * ground, remembers the obstacles it places and can walk an agent to the end of its path while
 * recording how close it came to them. SetDestination plans at once and the host's steps move the
 * agent, so the tests inspect the path first and the walk afterwards. Clearances are compared with
 * the agent's radius, less a small margin for rounding. The final test takes surface, obstacle and
 * agent from scene content instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavSurface.h"

namespace {

struct NavAgentTest : ::testing::Test {
    engine::Host host;
    engine::NavSurface* ground = nullptr;
    std::vector<engine::NavObstacle*> obstacles;

    void SetUp() override {
        ground = engine::CreateObject("Ground")->AddComponent<engine::NavSurface>();
        // Centred on the origin, the ground spans -10 to 10 in x and z. An agent of radius 0.5 can
        // therefore get no further out than 9.5.
        ground->size = {20.f, 20.f};
        ground->cellSize = 0.5f;
    }

    engine::NavObstacle* Box(glm::vec3 at, glm::vec3 size, float yawDegrees = 0.f) {
        auto* o = engine::CreateObject("Box")->AddComponent<engine::NavObstacle>();
        o->transform().SetPosition(at);
        o->transform().SetEulerAngles({0.f, yawDegrees, 0.f});
        o->shape = engine::NavObstacleShape::Box;
        o->size = size;
        // Clearance goes through these raw pointers, so a test that destroys an obstacle must also
        // drop it from the list before measuring again.
        obstacles.push_back(o);
        return o;
    }
    engine::NavObstacle* Circle(glm::vec3 at, float radius) {
        auto* o = engine::CreateObject("Circle")->AddComponent<engine::NavObstacle>();
        o->transform().SetPosition(at);
        o->shape = engine::NavObstacleShape::Circle;
        o->radius = radius;
        obstacles.push_back(o);
        return o;
    }
    engine::NavAgent* Agent(glm::vec3 at) {
        auto* a = engine::CreateObject("Agent")->AddComponent<engine::NavAgent>();
        a->transform().SetPosition(at);
        a->speed = 4.f;
        a->radius = 0.5f;
        return a;
    }
    // Nearest approach of the agent to any obstacle footprint.
    float Clearance(const engine::NavAgent& a) const {
        glm::vec3 p = a.transform().Position();
        // With no obstacles this large value is returned, and a minimum clearance check then
        // passes.
        float best = 1e9f;
        // Footprints lie in the ground plane, so the height is left out and z becomes the second
        // coordinate.
        for (auto* o : obstacles) best = std::min(best, o->Footprint().Distance({p.x, p.z}));
        return best;
    }
    // Steps until the agent has no path left; returns the smallest clearance seen on the way.
    float Walk(engine::NavAgent& a, int maxFrames = 1200) {
        // The starting position counts too, even if the agent has no path and the loop does not
        // run.
        float closest = Clearance(a);
        // The frame limit, 20 seconds at 60 frames per second, ends the loop for an agent that
        // never arrives; callers detect that through HasPath or the final position.
        for (int i = 0; i < maxFrames && a.HasPath(); ++i) {
            host.Step(1.f / 60.f);
            closest = std::min(closest, Clearance(a));
        }
        return closest;
    }
};

}  // namespace

TEST_F(NavAgentTest, WalksAroundObstaclesAndArrives) {
    struct Case {
        std::string name;
        bool circle;
        float yaw;
    };
    for (const Case& c :
         {Case{"wall", false, 0.f}, Case{"turned wall", false, 30.f}, Case{"rock", true, 0.f}}) {
        SCOPED_TRACE(c.name);
        // The objects are destroyed before the list is cleared, since the list is what leads to
        // them.
        for (auto* o : obstacles) engine::DestroyImmediate(&o->sceneObject());
        obstacles.clear();
        if (c.circle)
            Circle({0, 0, 0}, 3.f);
        else
            Box({0, 0, 0}, {2, 1, 10}, c.yaw);
        // Start and goal lie slightly off the x axis on opposite sides, so the straight line
        // between them still crosses the obstacle near its middle.
        auto* agent = Agent({-6, 0, 0.3f});
        const glm::vec3 goal(6, 0, -0.2f);

        ASSERT_TRUE(agent->SetDestination(goal));
        EXPECT_EQ(agent->PathStatus(), engine::NavPathStatus::Complete);
        EXPECT_GT(agent->Corners().size(), 2u);  // a straight line would cross the obstacle
        for (std::size_t i = 1; i < agent->Corners().size(); ++i) {
            // Every leg keeps the radius, checked against the exact footprint.
            glm::vec3 a = agent->Corners()[i - 1], b = agent->Corners()[i];
            // The whole segment is measured, not just its corners: two corners may be clear of an
            // obstacle while the leg between them cuts through it.
            EXPECT_GE(obstacles[0]->Footprint().SegmentDistance({a.x, a.z}, {b.x, b.z}), 0.5f - 1e-3f);
        }
        float pathLength = agent->RemainingDistance();
        EXPECT_LT(pathLength, 30.f);  // goes around, not along the surface's edges

        float closest = Walk(*agent);
        // The walk is checked separately from the corners, because the agent could still cut a
        // corner while following a valid path.
        EXPECT_GE(closest, 0.5f - 1e-3f);
        EXPECT_FALSE(agent->HasPath());
        EXPECT_NEAR(glm::distance(agent->transform().Position(), goal), 0.f, 1e-3f);
        EXPECT_EQ(agent->Velocity(), glm::vec3(0.f));
        engine::DestroyImmediate(&agent->sceneObject());
    }
}

TEST_F(NavAgentTest, MovesAtItsSpeedOnScaledTimeAndFacesItsWay) {
    auto* agent = Agent({-5, 0, 0});
    // As the values below show, zero acceleration gives full speed at once and zero angular speed
    // gives an immediate turn, which makes the distance covered exact.
    agent->acceleration = 0.f;
    agent->angularSpeed = 0.f;
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_NEAR(agent->RemainingDistance(), 10.f, 1e-4f);
    host.StepFrames(60);
    // 60 frames are one second, so at speed 4 the agent goes from x = -5 to -1 and 6 of the 10
    // units remain.
    EXPECT_NEAR(agent->transform().Position().x, -1.f, 1e-3f);
    EXPECT_NEAR(glm::length(agent->Velocity()), 4.f, 1e-3f);
    EXPECT_NEAR(agent->RemainingDistance(), 6.f, 1e-3f);
    EXPECT_NEAR(glm::distance(agent->transform().Forward(), glm::vec3(1, 0, 0)), 0.f, 1e-4f);
    engine::Time::SetTimeScale(0.f);
    // Frames go by without scaled time, so the agent must not advance although its path is
    // unfinished.
    host.StepFrames(30);
    EXPECT_NEAR(agent->transform().Position().x, -1.f, 1e-3f);
}

TEST_F(NavAgentTest, StoppedAgentStaysUntilResumed) {
    auto* agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    host.StepFrames(10);
    agent->SetStopped(true);
    glm::vec3 held = agent->transform().Position();
    host.StepFrames(60);
    EXPECT_EQ(agent->transform().Position(), held);
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.f));
    // Stopping pauses the walk but keeps the path, so resuming needs no new destination.
    EXPECT_TRUE(agent->HasPath());

    agent->SetStopped(false);
    host.StepFrames(10);
    EXPECT_GT(agent->transform().Position().x, held.x);
}

TEST_F(NavAgentTest, StopsAtTheStoppingDistance) {
    auto* agent = Agent({-5, 0, 0});
    agent->stoppingDistance = 2.f;
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    Walk(*agent);
    // The goal at x = 5 less the stopping distance of 2 gives 3, and the 2 units not walked are
    // still reported as remaining.
    EXPECT_NEAR(agent->transform().Position().x, 3.f, 1e-3f);
    EXPECT_NEAR(agent->RemainingDistance(), 2.f, 1e-3f);
}

TEST_F(NavAgentTest, UnreachableDestinationsGiveAPartialPath) {
    // A closed pen around (6, 0, 6), and a rock at (-6, 0, 6).
    Box({6, 0, 3}, {7, 1, 1});
    Box({6, 0, 9}, {7, 1, 1});
    Box({3, 0, 6}, {1, 1, 7});
    Box({9, 0, 6}, {1, 1, 7});
    Circle({-6, 0, 6}, 1.5f);

    struct Case {
        std::string name;
        glm::vec3 destination;
        // The pen's outer faces are 3.5 from its centre and the radius adds 0.5, giving 4; its far
        // sides leave no reachable room before the ground's edge. The rock gives 1.5 + 0.5 = 2.
        // Off the surface, the closest point is z = -9.5, which is 20.5 from z = -30.
        float endDistance;  // how far from the destination the nearest reachable point is
        float tolerance;
    };
    for (const Case& c :
         {Case{"inside the pen", {6, 0, 6}, 4.f, 0.5f}, Case{"inside the rock", {-6, 0, 6}, 2.f, 0.4f},
          Case{"off the surface", {0, 0, -30}, 20.5f, 1e-3f}}) {
        SCOPED_TRACE(c.name);
        auto* agent = Agent({0, 0, 0});
        // A partial path still counts as success; PathStatus is what tells it from a complete one.
        ASSERT_TRUE(agent->SetDestination(c.destination));
        EXPECT_EQ(agent->PathStatus(), engine::NavPathStatus::Partial);
        float closest = Walk(*agent);
        EXPECT_GE(closest, 0.5f - 1e-3f);
        EXPECT_FALSE(agent->HasPath());
        EXPECT_NEAR(glm::distance(agent->transform().Position(), c.destination), c.endDistance, c.tolerance);
        engine::DestroyImmediate(&agent->sceneObject());
    }
}

TEST_F(NavAgentTest, AgentOffEverySurfaceGetsNoPath) {
    auto* agent = Agent({50, 0, 0});
    // Earlier messages are removed so that the count below covers this one request.
    engine::Log::Clear();
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->PathStatus(), engine::NavPathStatus::Invalid);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1);
    host.StepFrames(10);
    EXPECT_EQ(agent->transform().Position(), glm::vec3(50, 0, 0));

    // A ground too narrow for the agent's radius.
    auto* strip = engine::CreateObject("Strip")->AddComponent<engine::NavSurface>();
    strip->transform().SetPosition({50, 0, 0});
    // A radius of 0.5 needs a width of 1.0, more than the 0.8 here; a radius of 0.3 needs 0.6 and
    // fits.
    strip->size = {0.8f, 30.f};
    EXPECT_FALSE(agent->SetDestination({50, 0, 10}));
    EXPECT_EQ(agent->PathStatus(), engine::NavPathStatus::Invalid);
    agent->radius = 0.3f;
    EXPECT_TRUE(agent->SetDestination({50, 0, 10}));
}

TEST_F(NavAgentTest, DisabledAgentRefusesAndDoesNotMove) {
    auto* agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    host.StepFrames(5);
    agent->SetEnabled(false);
    glm::vec3 held = agent->transform().Position();
    host.StepFrames(30);
    EXPECT_EQ(agent->transform().Position(), held);
    // Unlike stopping, disabling discards the path.
    EXPECT_FALSE(agent->HasPath());

    engine::Log::Clear();
    EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
    ASSERT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
    agent->SetEnabled(true);
    host.StepFrames(30);
    EXPECT_EQ(agent->transform().Position(), held);  // enabling again does not bring the old path back
}

TEST_F(NavAgentTest, ObstaclePlacedOnThePathIsWalkedAround) {
    auto* agent = Agent({-6, 0, 0});
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    // Start and goal alone: nothing is in the way yet, so the path is one straight leg.
    EXPECT_EQ(agent->Corners().size(), 2u);
    // At speed 4 the agent covers at most 20/60 · 4 ≈ 1.33 units, so it is still well short of
    // where the wall appears.
    host.StepFrames(20);
    Box({0, 0, 0}, {1, 1, 8});
    // No new destination is set, so the agent has to replan by itself once the wall blocks its
    // path.
    float closest = Walk(*agent);
    EXPECT_GE(closest, 0.5f - 1e-3f);
    EXPECT_NEAR(glm::distance(agent->transform().Position(), glm::vec3(6, 0, 0)), 0.f, 1e-3f);

    // A moved obstacle counts as well.
    ASSERT_TRUE(agent->SetDestination({-6, 0, 0}));
    host.StepFrames(20);
    obstacles[0]->transform().SetPosition({-3, 0, 0});
    closest = Walk(*agent);
    EXPECT_GE(closest, 0.5f - 1e-3f);
    EXPECT_NEAR(glm::distance(agent->transform().Position(), glm::vec3(-6, 0, 0)), 0.f, 1e-3f);
}

TEST_F(NavAgentTest, WarpPlacesOnTheSurfaceAndDropsThePath) {
    ground->transform().SetPosition({0, 1.5f, 0});
    auto* agent = Agent({-5, 1.5f, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    // The requested height of 7 is replaced by the surface height of 1.5, while x and z are kept.
    EXPECT_TRUE(agent->Warp({2, 7, 2}));
    EXPECT_EQ(agent->transform().Position(), glm::vec3(2, 1.5f, 2));
    EXPECT_FALSE(agent->HasPath());
    // x = 40 is far beyond the ground's edge at 10, so there is no surface to be placed on.
    EXPECT_FALSE(agent->Warp({40, 0, 0}));
}

TEST_F(NavAgentTest, NarrowGapLetsOnlySmallAgentsThrough) {
    // A wall across the surface with a 1.6-wide gap at z = 0.
    Box({0, 0, -5.4f}, {1, 1, 9.2f});
    // Each box is 9.2 long and centred 5.4 from the axis, so it runs from 0.8 out to the edge at
    // 10 and leaves no way round.
    Box({0, 0, 5.4f}, {1, 1, 9.2f});
    auto* small = Agent({-5, 0, 0});
    small->radius = 0.3f;
    ASSERT_TRUE(small->SetDestination({5, 0, 0}));
    EXPECT_EQ(small->PathStatus(), engine::NavPathStatus::Complete);
    auto* big = Agent({-5, 0, 0});
    // A radius of 1 needs a gap of 2.0, wider than the 1.6 available, while the small agent needs
    // 0.6.
    big->radius = 1.f;
    ASSERT_TRUE(big->SetDestination({5, 0, 0}));
    EXPECT_EQ(big->PathStatus(), engine::NavPathStatus::Partial);
    // The wall's near face is at x = -0.5, so a path that keeps the radius must end before x =
    // -1.5.
    EXPECT_LT(big->Corners().back().x, -1.f);
}

TEST(NavAgent, ContentSetsUpSurfaceObstacleAndAgent) {
    engine::Host host(engine::Host::Settings{PATHRIFT_TEST_FIXTURES "/navigation", {}, 0});
    ASSERT_TRUE(host.Scenes().LoadScene("Field"));
    auto* scene = host.Scenes().GetSceneByName("Field");
    ASSERT_NE(scene, nullptr);
    engine::NavAgent* agent = nullptr;
    // The agent is looked for on the roots themselves, not on their children; if several had one,
    // the last would be taken.
    for (auto* root : scene->Roots())
        if (auto* a = root->GetComponent<engine::NavAgent>()) agent = a;
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->radius, 0.4f);
    ASSERT_TRUE(agent->SetDestination({6, 2, 0}));
    for (int i = 0; i < 600 && agent->HasPath(); ++i) {
        host.Step(1.f / 60.f);
        glm::vec3 p = agent->transform().Position();
        // The agent's radius is 0.4, so this keeps its edge at least 2 from the origin while it
        // goes around.
        ASSERT_GE(glm::length(glm::vec2(p.x, p.z)), 2.4f - 1e-3f);
        ASSERT_FLOAT_EQ(p.y, 2.f);
    }
    // The loop also ends after 600 frames, so the remaining distance is what shows that the agent
    // got as far as its stopping point, 0.5 before the goal.
    EXPECT_NEAR(agent->RemainingDistance(), 0.5f, 1e-3f);
}
