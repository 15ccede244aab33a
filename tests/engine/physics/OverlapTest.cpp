#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Collider;
using engine::LayerMask;

engine::SphereCollider* Sphere(const std::string& name, glm::vec3 pos, float radius = 0.5f, int layer = 0) {
    auto* o = engine::CreateObject(name);
    o->SetLayer(layer);
    o->transform().SetPosition(pos);
    auto* c = o->AddComponent<engine::SphereCollider>();
    c->SetRadius(radius);
    engine::Physics::SyncTransforms();
    return c;
}

std::vector<std::string> Names(const std::vector<Collider*>& list) {
    std::vector<std::string> out;
    for (auto* c : list) out.push_back(c->sceneObject().Name());
    return out;
}

TEST(PhysicsOverlap, ElevenInsideFillABufferOfTenInRegistrationOrder) {
    engine::Host host;
    for (int i = 0; i < 11; ++i) Sphere("s" + std::to_string(i), {0.1f * static_cast<float>(i), 0, 0});
    Sphere("far", {20, 0, 0});
    Collider* buffer[10] = {};
    int n = engine::Physics::OverlapSphere({0, 0, 0}, 2.f, buffer, 10, LayerMask::All());
    ASSERT_EQ(n, 10);
    for (int i = 0; i < n; ++i) EXPECT_EQ(buffer[i]->sceneObject().Name(), "s" + std::to_string(i));
    EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 2.f).size(), 11u);
    EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 2.f, buffer, 0), 0);
}

TEST(PhysicsOverlap, MaskAndTriggerFilters) {
    engine::Host host;
    Sphere("ally", {0, 0, 0}, 0.5f, 10);
    Sphere("enemy", {0.5f, 0, 0}, 0.5f, 11);
    auto* trigger = Sphere("zone", {-0.5f, 0, 0}, 0.5f, 11);
    trigger->SetTrigger(true);
    using engine::QueryTriggers;
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 1.f, LayerMask::Of(10))),
              (std::vector<std::string>{"ally"}));
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 1.f, LayerMask::Of(11))),
              (std::vector<std::string>{"enemy", "zone"}));
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 1.f, LayerMask::Of(11), QueryTriggers::Ignore)),
              (std::vector<std::string>{"enemy"}));
    EXPECT_TRUE(engine::Physics::OverlapSphere({0, 0, 0}, 1.f, LayerMask{}).empty());
}

TEST(PhysicsOverlap, DisabledCollidersLeaveAndReturnLast) {
    engine::Host host;
    auto* a = Sphere("a", {0, 0, 0});
    Sphere("b", {0, 0, 0});
    a->SetEnabled(false);
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 1.f)), (std::vector<std::string>{"b"}));
    a->SetEnabled(true);
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 1.f)), (std::vector<std::string>{"b", "a"}));
    a->sceneObject().SetActive(false);
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 1.f)), (std::vector<std::string>{"b"}));
}

// Layer and trigger flag are read as they are now, even between syncs.
TEST(PhysicsOverlap, LayerAndTriggerChangesCountAtOnce) {
    engine::Host host;
    auto* a = Sphere("a", {0, 0, 0});
    host.Step(1 / 60.f);
    EXPECT_TRUE(engine::Physics::OverlapSphere({0, 0, 0}, 1.f, LayerMask::Of(11)).empty());
    a->sceneObject().SetLayer(11);
    EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 1.f, LayerMask::Of(11)).size(), 1u);
    a->SetTrigger(true);
    EXPECT_TRUE(
        engine::Physics::OverlapSphere({0, 0, 0}, 1.f, LayerMask::Of(11), engine::QueryTriggers::Ignore)
            .empty());
    a->sceneObject().SetLayer(3);
    engine::RaycastHit hit;
    EXPECT_FALSE(engine::Physics::Raycast({{0, 0, -5}, {0, 0, 1}}, hit, 10.f, LayerMask::Of(11)));
    EXPECT_TRUE(engine::Physics::Raycast({{0, 0, -5}, {0, 0, 1}}, hit, 10.f, LayerMask::Of(3)));
    // A collider destroyed since the sync is never read again, whatever layers change after.
    engine::DestroyImmediate(&Sphere("gone", {0, 0, 0})->sceneObject());
    host.Step(1 / 60.f);
    engine::DestroyImmediate(&Sphere("gone too", {0, 0, 0})->sceneObject());
    a->sceneObject().SetLayer(4);
    EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 1.f, LayerMask::Of(4)).size(), 1u);
}

// A collider covering very many cells is kept out of them; its layer changes count at once too.
TEST(PhysicsOverlap, LayerChangesOfAColliderKeptAsideCountAtOnce) {
    engine::Host host;
    for (int i = 0; i < 30; ++i) Sphere("far" + std::to_string(i), {100.f + 2.f * i, 0, 100}, 0.5f, 11);
    auto* big = Sphere("big", {0, 0, 0}, 20.f, 10);
    host.Step(1 / 60.f);
    engine::RaycastHit hit;
    const engine::Ray ray{{0, 0, -30}, {0, 0, 1}};
    EXPECT_TRUE(engine::Physics::OverlapSphere({0, 0, 0}, 1.f, LayerMask::Of(11)).empty());
    EXPECT_FALSE(engine::Physics::Raycast(ray, hit, 20.f, LayerMask::Of(11)));
    big->sceneObject().SetLayer(11);
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 1.f, LayerMask::Of(11))),
              std::vector<std::string>{"big"});
    EXPECT_TRUE(engine::Physics::Raycast(ray, hit, 20.f, LayerMask::Of(11)));
}

TEST(PhysicsOverlap, MovedCollidersAreSeenFromTheNextFrame) {
    engine::Host host;
    auto* a = Sphere("a", {0, 0, 0});
    host.Step(1 / 60.f);
    a->transform().SetPosition({30, 0, 30});
    EXPECT_EQ(engine::Physics::OverlapSphere({30, 0, 30}, 1.f).size(), 0u);  // same frame: last sync
    host.Step(1 / 60.f);
    EXPECT_EQ(engine::Physics::OverlapSphere({30, 0, 30}, 1.f).size(), 1u);
    EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 1.f).size(), 0u);
}

// A collider whose transform and settings did not change keeps its shape between syncs; any
// change to either (or to a transform above it) is seen from the next frame.
TEST(PhysicsOverlap, ChangedSettingsOrParentsAreSeenFromTheNextFrame) {
    struct Case {
        const char* name;
        void (*change)(engine::SceneObject& holder, engine::Collider& c);
    };
    const Case cases[] = {
        {"sphere radius", [](engine::SceneObject&,
                             engine::Collider& c) { static_cast<engine::SphereCollider&>(c).SetRadius(6); }},
        {"sphere centre",
         [](engine::SceneObject&, engine::Collider& c) {
             c.SetCenter({0, 0, 5});
         }},
        {"parent moved",
         [](engine::SceneObject& holder, engine::Collider&) {
             holder.transform().SetPosition({0, 0, 5});
         }},
        {"parent scaled",
         [](engine::SceneObject& holder, engine::Collider&) {
             holder.transform().SetLocalScale({12, 12, 12});
         }},
        {"capsule height",
         [](engine::SceneObject&, engine::Collider& c) {
             auto& capsule = static_cast<engine::CapsuleCollider&>(c);
             capsule.SetDirection(engine::CapsuleDirection::Z);
             capsule.SetHeight(12);
         }},
        {"box size",
         [](engine::SceneObject&, engine::Collider& c) {
             static_cast<engine::BoxCollider&>(c).SetSize({1, 1, 12});
         }},
        {"mesh points",
         [](engine::SceneObject&, engine::Collider& c) {
             static_cast<engine::MeshCollider&>(c).SetPoints(
                 {{-0.5f, -0.5f}, {0, 0}, {0.5f, -0.5f}, {0.5f, 6}, {-0.5f, 6}});
         }},
    };
    for (const Case& k : cases) {
        engine::Host host;
        auto* holder = engine::CreateObject("holder");
        auto* o = engine::CreateObject("c", holder);
        const std::string name = k.name;
        engine::Collider* c;
        if (name.rfind("capsule", 0) == 0)
            c = o->AddComponent<engine::CapsuleCollider>();
        else if (name.rfind("box", 0) == 0)
            c = o->AddComponent<engine::BoxCollider>();
        else if (name.rfind("mesh", 0) == 0)
            c = o->AddComponent<engine::MeshCollider>();
        else
            c = o->AddComponent<engine::SphereCollider>();
        host.StepFrames(2, 1 / 60.f);
        const glm::vec3 far{0, 0, 5.5f};
        EXPECT_TRUE(engine::Physics::OverlapSphere(far, 0.2f).empty()) << k.name;
        k.change(*holder, *c);
        host.Step(1 / 60.f);
        EXPECT_EQ(engine::Physics::OverlapSphere(far, 0.2f).size(), 1u) << k.name;
    }
}

// One query sphere against placed shapes of every kind: which of them it touches.
TEST(PhysicsOverlap, SphereAgainstTransformedShapes) {
    engine::Host host;
    auto make = [](const std::string& name, glm::vec3 pos, glm::vec3 euler, glm::vec3 scale) {
        auto* o = engine::CreateObject(name);
        o->transform().SetPosition(pos);
        o->transform().SetEulerAngles(euler);
        o->transform().SetLocalScale(scale);
        return o;
    };
    // A 10 x 1 x 1 box turned to run along Z, centred at x = 5.
    make("box", {5, 0, 0}, {0, 90, 0}, {1, 1, 1})->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 1});
    // A sphere of radius 0.5 scaled by 4: radius 2, centred at x = -10.
    make("bigSphere", {-10, 0, 0}, {0, 0, 0}, {1, 4, 1})->AddComponent<engine::SphereCollider>();
    // A capsule lying along X, 6 long, centred at z = 10.
    auto* cap = make("capsule", {0, 0, 10}, {0, 0, 0}, {1, 1, 1})->AddComponent<engine::CapsuleCollider>();
    cap->SetDirection(engine::CapsuleDirection::X);
    cap->SetHeight(6.f);
    // An L-shaped ground: the square 0..4 x 0..4 without the quarter 2..4 x 2..4, around z = -10.
    auto* mesh = make("ground", {0, 0, -10}, {0, 0, 0}, {1, 1, 1})->AddComponent<engine::MeshCollider>();
    mesh->SetPoints({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}});
    mesh->SetSize({1, 0.2f, 1});
    engine::Physics::SyncTransforms();

    struct Case {
        glm::vec3 center;
        float radius;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{5, 0, 4.8f}, 0.1f, {"box"}},          // inside the turned box's far end
        {{6.2f, 0, 0}, 0.5f, {}},               // beside it: the box is only 1 wide in X
        {{-10, 0, 2.4f}, 0.5f, {"bigSphere"}},  // within the scaled radius
        {{-10, 0, 2.6f}, 0.5f, {}},
        {{2.9f, 0, 10}, 0.1f, {"capsule"}},  // in the end cap
        {{3.7f, 0, 10}, 0.1f, {}},
        {{1, 0, -9}, 0.1f, {"ground"}},
        {{3, 0, -7}, 0.5f, {}},              // in the missing quarter
        {{3, 0.55f, -9}, 0.5f, {"ground"}},  // just above the slab
        {{3, 1.2f, -9}, 0.5f, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(engine::Physics::OverlapSphere(c.center, c.radius)), c.expected)
            << c.center.x << "," << c.center.y << "," << c.center.z;
}

TEST(PhysicsOverlap, CapsuleQueries) {
    engine::Host host;
    Sphere("middle", {5, 0, 0.9f}, 0.5f);  // beside the middle of the segment
    Sphere("start", {-0.9f, 0, 0}, 0.5f);  // behind the start cap
    Sphere("past", {11.8f, 0, 0}, 0.5f);   // past the end cap
    Sphere("side", {5, 0, 2}, 0.5f);
    EXPECT_EQ(Names(engine::Physics::OverlapCapsule({0, 0, 0}, {10, 0, 0}, 1.f)),
              (std::vector<std::string>{"middle", "start"}));
    // Zero length: a sphere around the point.
    EXPECT_EQ(Names(engine::Physics::OverlapCapsule({5, 0, 0}, {5, 0, 0}, 1.f)),
              (std::vector<std::string>{"middle"}));
    Collider* buffer[1];
    EXPECT_EQ(engine::Physics::OverlapCapsule({0, 0, 0}, {10, 0, 0}, 1.f, buffer, 1, LayerMask::All()), 1);
    EXPECT_EQ(buffer[0]->sceneObject().Name(), "middle");
}

TEST(PhysicsOverlap, ColliderBoundsFollowTheTransform) {
    engine::Host host;
    auto* o = engine::CreateObject("box");
    o->transform().SetPosition({1, 2, 3});
    o->transform().SetEulerAngles({0, 90, 0});
    o->transform().SetLocalScale({2, 1, 1});
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize({1, 2, 4});
    box->SetCenter({0, 1, 0});
    engine::Bounds b = box->Bounds();
    // Turned a quarter about Y: the scaled X (2) now spans Z, the Z (4) spans X.
    EXPECT_NEAR(b.center.x, 1, 1e-4);
    EXPECT_NEAR(b.center.y, 3, 1e-4);
    EXPECT_NEAR(b.center.z, 3, 1e-4);
    EXPECT_NEAR(b.Size().x, 4, 1e-4);
    EXPECT_NEAR(b.Size().y, 2, 1e-4);
    EXPECT_NEAR(b.Size().z, 2, 1e-4);
    EXPECT_NEAR(b.Min().x, -1, 1e-4);
    EXPECT_NEAR(b.Max().z, 4, 1e-4);
    EXPECT_NEAR(b.extents.y, 1, 1e-4);
}

// A small collider sits in the one cell of its centre: a query or ray that only grazes its edge
// from the next cell still finds it, wherever it goes and whatever it left behind.
TEST(PhysicsOverlap, SmallColliderFoundFromNeighbouringCellsAsItCrossesMany) {
    engine::Host host;
    auto* a = Sphere("a", {0.5f, 0, 0.5f}, 0.45f);
    Sphere("still", {-20, 0, -20});  // keeps a grid when a is far away
    auto& world = engine::PhysicsWorld::Current();
    world.SetCellSize(1.f);
    for (glm::vec3 p : {glm::vec3{0.5f, 0, 0.5f}, glm::vec3{0.99f, 0, 0.01f}, glm::vec3{7.02f, 0, -3.98f},
                        glm::vec3{-12.5f, 0, 30.f}, glm::vec3{0.5f, 0, 0.5f}}) {
        a->transform().SetPosition(p);
        host.Step(1 / 60.f);
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.z);
        // Just past its edge along x, from the neighbouring cell, then just short of it.
        EXPECT_EQ(world.OverlapSphere(p + glm::vec3(0.75f, 0, 0), 0.31f, LayerMask::All()).size(), 1u);
        EXPECT_TRUE(world.OverlapSphere(p + glm::vec3(0.75f, 0, 0), 0.29f, LayerMask::All()).empty());
        EXPECT_EQ(world.OverlapCapsule(p + glm::vec3(-2, 0, 0.6f), p + glm::vec3(2, 0, 0.6f), 0.16f).size(),
                  1u);
        engine::RaycastHit hit;
        EXPECT_TRUE(world.Raycast({p + glm::vec3(-3, 0, 0.44f), {1, 0, 0}}, hit, 6.f));
        EXPECT_EQ(hit.collider, a);
        EXPECT_FALSE(world.Raycast({p + glm::vec3(-3, 0, 0.46f), {1, 0, 0}}, hit, 6.f));
        // Nothing is left where it was.
        EXPECT_TRUE(world.OverlapSphere(p + glm::vec3(5, 0, 5), 1.f).empty());
    }
}

// A collider that leaves between a sync and a query of the same frame is gone from the query; the
// next sync drops it, and the others keep their order.
TEST(PhysicsOverlap, RemovedAfterTheSyncIsGoneAtOnceAndOrderHolds) {
    engine::Host host;
    std::vector<engine::SphereCollider*> all;
    for (int i = 0; i < 5; ++i)
        all.push_back(Sphere("s" + std::to_string(i), {0.2f * static_cast<float>(i), 0, 0}));
    host.Step(1 / 60.f);
    engine::DestroyImmediate(&all[1]->sceneObject());
    all[3]->SetEnabled(false);
    auto names = [] {
        std::string s;
        for (Collider* c : engine::Physics::OverlapSphere({0, 0, 0}, 5.f)) s += c->sceneObject().Name();
        return s;
    };
    EXPECT_EQ(names(), "s0s2s4");
    host.Step(1 / 60.f);
    all[3]->SetEnabled(true);  // back, registered last
    EXPECT_EQ(names(), "s0s2s4s3");
    host.Step(1 / 60.f);
    EXPECT_EQ(names(), "s0s2s4s3");
}

void ExpectIndexAgreesWithScan(float cellSize, bool outliers, bool churn, bool nudge);

// The grid must never change an answer: compare it with the plain scan on a random crowd, at two
// cell sizes, with far outliers that make the grid's cells grow, and with colliders that left or
// joined the world since the last sync (queried in the same frame, before the next).
TEST(PhysicsOverlap, IndexAgreesWithFullScan) {
    struct Case {
        const char* name;
        float cellSize;
        bool outliers, churn, nudge;
    };
    for (const Case& c :
         {Case{"cells of 4", 4.f, false, false, false}, Case{"cells of 1.5", 1.5f, false, false, false},
          Case{"far outliers", 4.f, true, false, false},
          Case{"joined and left since the sync", 4.f, false, true, false},
          Case{"moved a little, within their cells or across, and synced", 1.5f, false, false, true},
          Case{"cells of 1: most colliders in the one cell of their centre", 1.f, false, false, false},
          Case{"cells of 0.5, moved and synced", 0.5f, false, false, true}}) {
        SCOPED_TRACE(c.name);
        ExpectIndexAgreesWithScan(c.cellSize, c.outliers, c.churn, c.nudge);
    }
}

void ExpectIndexAgreesWithScan(float cellSize, bool outliers, bool churn, bool nudge) {
    engine::Host host;
    engine::Random::InitState(7);
    auto rnd = [](float lo, float hi) { return engine::Random::Range(lo, hi); };
    for (int i = 0; i < 1500; ++i) {
        auto* o = engine::CreateObject("c" + std::to_string(i));
        o->SetLayer(engine::Random::Range(0, 3));
        o->transform().SetPosition({rnd(-80, 80), rnd(-1, 1), rnd(-80, 80)});
        o->transform().SetEulerAngles({0, rnd(0, 360), 0});
        switch (i % 4) {
            case 0:
                o->AddComponent<engine::SphereCollider>()->SetRadius(rnd(0.2f, 2));
                break;
            case 1:
                o->AddComponent<engine::CapsuleCollider>()->SetHeight(rnd(1, 5));
                break;
            case 2:
                o->AddComponent<engine::BoxCollider>()->SetSize({rnd(0.5f, 6), 1, rnd(0.5f, 3)});
                break;
            default:
                o->AddComponent<engine::MeshCollider>()->SetSize({rnd(10, 60), 0.5f, 2});
                break;  // some span many cells
        }
    }
    if (outliers)
        for (float x : {-1e5f, 1e5f}) {
            auto* o = engine::CreateObject("far");
            o->transform().SetPosition({x, 0, x});
            o->AddComponent<engine::SphereCollider>();
        }
    auto& world = engine::PhysicsWorld::Current();
    world.SetCellSize(cellSize);
    world.SyncTransforms();
    if (nudge) {
        for (Collider* c : world.OverlapSphere({0, 0, 0}, 1000.f)) {
            engine::Transform& t = c->transform();
            t.SetPosition(t.Position() + glm::vec3(rnd(-0.3f, 0.3f), 0, rnd(-0.3f, 0.3f)));
        }
        world.SyncTransforms();
    }
    if (churn) {
        std::vector<Collider*> all = world.OverlapSphere({0, 0, 0}, 1000.f);
        for (std::size_t i = 0; i < all.size(); i += 7) all[i]->SetEnabled(false);  // dead until the sync
        for (std::size_t i = 0; i < all.size(); i += 21) all[i]->SetEnabled(true);  // back, registered last
        for (int i = 0; i < 40; ++i) {
            auto* o = engine::CreateObject("late");
            o->transform().SetPosition({rnd(-80, 80), 0, rnd(-80, 80)});
            o->AddComponent<engine::SphereCollider>()->SetRadius(rnd(0.2f, 2));
        }
    }
    auto answers = [&](bool indexed) {
        world.SetIndexEnabled(indexed);
        engine::Random::InitState(11);
        std::vector<std::vector<Collider*>> out;
        for (int q = 0; q < 300; ++q) {
            glm::vec3 p{rnd(-90, 90), rnd(-1, 1), rnd(-90, 90)};
            LayerMask mask{static_cast<std::uint32_t>(engine::Random::Range(1, 16))};
            out.push_back(world.OverlapSphere(p, rnd(0.5f, 6), mask));
            out.push_back(
                world.OverlapCapsule(p, p + glm::vec3(rnd(-8, 8), 0, rnd(-8, 8)), rnd(0.2f, 2), mask));
            glm::vec3 dir{rnd(-1, 1), rnd(-0.2f, 0.2f), rnd(-1, 1)};
            if (glm::length(dir) < 0.1f) dir = {1, 0, 0};
            engine::RaycastHit hit;
            std::vector<Collider*> first;
            if (world.Raycast({p, glm::normalize(dir)}, hit, rnd(5, 200), mask))
                first.push_back(hit.collider);
            out.push_back(first);
        }
        return out;
    };
    auto indexed = answers(true);
    auto scanned = answers(false);
    ASSERT_EQ(indexed.size(), scanned.size());
    std::size_t nonEmpty = 0;
    for (std::size_t i = 0; i < indexed.size(); ++i) {
        EXPECT_EQ(indexed[i], scanned[i]) << "query " << i;
        nonEmpty += indexed[i].empty() ? 0 : 1;
    }
    EXPECT_GT(nonEmpty, indexed.size() / 4);  // the crowd is dense enough to test something
}

// Spheres on the very edge of the query's reach, a few units of rounding either side: the
// answer is the root's, `|p - c| - r <= radius`, exactly.
TEST(PhysicsOverlap, SphereQueriesOnTheEdgeFollowTheDistance) {
    engine::Host host;
    engine::Random::InitState(21);
    std::vector<engine::SphereCollider*> spheres;
    for (int i = 0; i < 200; ++i) {
        const float r = engine::Random::Range(0.05f, 2.f);
        spheres.push_back(Sphere("s" + std::to_string(i),
                                 {engine::Random::Range(-20.f, 20.f), 0, engine::Random::Range(-20.f, 20.f)},
                                 r));
    }
    int inside = 0, outside = 0;
    for (engine::SphereCollider* s : spheres) {
        const glm::vec3 c = s->transform().Position();
        const glm::vec3 dir = glm::normalize(glm::vec3(engine::Random::Range(-1.f, 1.f), 0.3f, 1.f));
        const float radius = engine::Random::Range(0.f, 3.f);
        for (float nudge : {-1e-6f, -1e-7f, 0.f, 1e-7f, 1e-6f}) {
            const glm::vec3 p = c + dir * ((radius + s->Radius()) * (1.f + nudge));
            const bool want =
                std::sqrt(engine::shapes::PointSegmentDistanceSq(p, c, c)) - s->Radius() <= radius;
            const auto got = engine::Physics::OverlapSphere(p, radius);
            EXPECT_EQ(std::find(got.begin(), got.end(), s) != got.end(), want) << s->sceneObject().Name();
            (want ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_GT(outside, 100);
}

}  // namespace
