#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Collider;
using engine::LayerMask;

// A crowd of small spheres and capsules whose index answers are checked against a scan of
// every collider after each round of moves.
struct Crowd {
    engine::Host host;
    std::vector<Collider*> colliders;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Current();

    explicit Crowd(int count) {
        engine::Random::InitState(5);
        for (int i = 0; i < count; ++i) {
            auto* o = engine::CreateObject("c" + std::to_string(i));
            o->SetLayer(10 + i % 2);
            o->transform().SetPosition(Somewhere());
            if (i % 2)
                colliders.push_back(o->AddComponent<engine::SphereCollider>());
            else
                colliders.push_back(o->AddComponent<engine::CapsuleCollider>());
        }
        world.SyncTransforms();
    }
    static glm::vec3 Somewhere() {
        return {engine::Random::Range(0.f, 30.f), 0, engine::Random::Range(0.f, 30.f)};
    }

    // Every query's answer with the index and with a scan, as names.
    std::vector<std::string> Answers(bool indexed) {
        world.SetIndexEnabled(indexed);
        std::vector<std::string> out;
        engine::Random::InitState(9);
        for (int p = 0; p < 60; ++p) {
            const glm::vec3 at = Somewhere() + glm::vec3(0, 0.5f, 0);
            std::string line;
            for (Collider* c : world.OverlapSphere(at, 2.f, LayerMask::Of(11)))
                line += c->sceneObject().Name() + " ";
            line += "|";
            for (Collider* c : world.OverlapCapsule(at, at + glm::vec3(3, 0, 1), 1.f))
                line += c->sceneObject().Name() + " ";
            line += "|";
            for (const auto& hit : world.RaycastAll({at - glm::vec3(0, 0, 2), {0.6f, 0, 0.8f}}, 6.f))
                line += hit.collider->sceneObject().Name() + " ";
            line += "|";
            // Short rays, a cell or two long, and the nearest hit of one.
            const glm::vec3 dir = glm::normalize(glm::vec3(engine::Random::Range(-1.f, 1.f), 0.f, 1.f));
            for (const auto& hit : world.RaycastAll({at, dir}, 1.5f))
                line += hit.collider->sceneObject().Name() + " ";
            engine::RaycastHit first;
            if (world.Raycast({at - dir, dir}, first, 1.f))
                line += "first " + first.collider->sceneObject().Name();
            out.push_back(line);
        }
        world.SetIndexEnabled(true);
        return out;
    }
};

// Moves of one step of a cell, of many cells along either axis and both ways, out of the
// occupied area, a few at a time and many at once.
TEST(PhysicsIndexMoves, AnswersMatchAScanAfterEveryRoundOfMoves) {
    Crowd crowd(300);
    const glm::vec3 steps[] = {{0, 0, 0.7f},  {0, 0, -0.7f},   {1.3f, 0, 0},    {-1.3f, 0, 0},
                               {0, 0, 9.f},   {-11.f, 0, 3.f}, {7.f, 0, -13.f}, {40.f, 0, 0},
                               {-40.f, 0, 0}, {0.2f, 0, 0.2f}};
    for (int round = 0; round < 40; ++round) {
        const int movers = round % 4 == 3 ? 200 : 1 + round % 5;
        for (int k = 0; k < movers; ++k) {
            const std::size_t who = static_cast<std::size_t>(engine::Random::Range(0, 299));
            auto& t = crowd.colliders[who]->transform();
            t.SetPosition(t.Position() + steps[(round + k) % 10]);
        }
        crowd.world.SyncTransforms();
        ASSERT_EQ(crowd.Answers(true), crowd.Answers(false)) << "round " << round;
    }
}

// A layer change, a trigger flag and a collider leaving in the same sync as moves.
TEST(PhysicsIndexMoves, LayerTriggerAndRemovalBesideMoves) {
    Crowd crowd(120);
    for (int round = 0; round < 12; ++round) {
        for (int k = 0; k < 6; ++k) {
            auto& t = crowd.colliders[static_cast<std::size_t>(round * 7 + k) % 120]->transform();
            t.SetPosition(t.Position() + glm::vec3(0.9f * static_cast<float>(k - 3), 0, 1.1f));
        }
        Collider* c = crowd.colliders[static_cast<std::size_t>(round * 5 + 1) % 120];
        if (round % 3 == 0) c->sceneObject().SetLayer(c->sceneObject().Layer() == 10 ? 11 : 10);
        if (round % 3 == 1) c->SetTrigger(!c->IsTrigger());
        if (round % 3 == 2) c->SetEnabled(!c->Enabled());
        crowd.world.SyncTransforms();
        ASSERT_EQ(crowd.Answers(true), crowd.Answers(false)) << "round " << round;
        // Without triggers: the flag counts from this sync on.
        crowd.world.SetIndexEnabled(true);
        std::vector<Collider*> seen = crowd.world.OverlapSphere(
            c->transform().Position(), 0.1f, LayerMask::All(), engine::QueryTriggers::Ignore);
        const bool there = std::find(seen.begin(), seen.end(), c) != seen.end();
        EXPECT_EQ(there, c->Enabled() && !c->IsTrigger()) << "round " << round;
    }
}

// Colliders leaving a few at a time (switched off or destroyed) stay behind in the cells for a
// while: queries pass them by, beside moves, until the many that left are dropped.
TEST(PhysicsIndexMoves, CollidersLeavingBesideMoves) {
    Crowd crowd(200);
    for (int round = 0; round < 30; ++round) {
        for (int k = 0; k < 3; ++k) {
            Collider*& c = crowd.colliders[static_cast<std::size_t>(round * 6 + k * 2)];
            if (k == 0) {
                engine::DestroyImmediate(&c->sceneObject());
                c = nullptr;
            } else {
                c->SetEnabled(false);
            }
        }
        for (int k = 0; k < 8; ++k) {
            Collider* c = crowd.colliders[static_cast<std::size_t>(round * 5 + k * 3 + 1) % 200];
            if (!c) continue;
            auto& t = c->transform();
            t.SetPosition(t.Position() + glm::vec3(0.8f * static_cast<float>(k - 4), 0, 1.2f));
        }
        crowd.world.SyncTransforms();
        ASSERT_EQ(crowd.Answers(true), crowd.Answers(false)) << "round " << round;
    }
}

// Colliders of a few cells (and some of one, or of very many) moving by less than a cell and by
// several, along either axis, growing and shrinking, beside one-cell movers; asked about at their
// edges too.
TEST(PhysicsIndexMoves, WideCollidersMovingAndResizing) {
    Crowd crowd(400);
    std::vector<engine::SphereCollider*> wide;
    for (int i = 0; i < 12; ++i) {
        auto* o = engine::CreateObject("w" + std::to_string(i));
        o->SetLayer(10 + i % 2);
        o->transform().SetPosition(Crowd::Somewhere());
        wide.push_back(o->AddComponent<engine::SphereCollider>());
        wide.back()->SetRadius(0.8f + 0.2f * static_cast<float>(i % 4));
        crowd.colliders.push_back(wide.back());
    }
    crowd.world.SyncTransforms();
    const auto edges = [&](bool indexed) {
        crowd.world.SetIndexEnabled(indexed);
        std::string line;
        for (auto* w : wide)
            for (const glm::vec3 side : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1)})
                for (Collider* c : crowd.world.OverlapSphere(
                         w->transform().Position() + side * (w->Radius() + 0.15f), 0.1f))
                    line += c->sceneObject().Name() + " ";
        crowd.world.SetIndexEnabled(true);
        return line;
    };
    // Steps that sum to nothing, so that the crowd stays in its cells.
    const glm::vec3 steps[] = {{0.4f, 0, 0}, {0, 0, 0.45f}, {-0.4f, 0, 0}, {0, 0, -0.45f},
                               {2.2f, 0, 0}, {-2.2f, 0, 0}, {0, 0, -3.1f}, {0, 0, 3.1f}};
    for (int round = 0; round < 64; ++round) {
        for (std::size_t k = 0; k < 2; ++k) {
            auto& t = wide[(static_cast<std::size_t>(round) * 2 + k) % wide.size()]->transform();
            t.SetPosition(t.Position() + steps[(static_cast<std::size_t>(round) + k) % 8]);
        }
        engine::SphereCollider* resized = wide[static_cast<std::size_t>(round) % wide.size()];
        const float radii[] = {0.3f, 1.4f, 0.9f, 0.4f, 1.2f, 6.f};
        if (round % 2) resized->SetRadius(radii[round / 2 % 6]);
        auto& t = crowd.colliders[static_cast<std::size_t>(round * 7) % 400]->transform();
        t.SetPosition(t.Position() + glm::vec3(1.1f, 0, -0.6f));
        crowd.world.SyncTransforms();
        ASSERT_EQ(crowd.Answers(true), crowd.Answers(false)) << "round " << round;
        ASSERT_EQ(edges(true), edges(false)) << "round " << round;
    }
    // Shrunk to the middle cell of the nine it covered, then a small step within that cell: the
    // one-cell update finds its entry where the shrinking put it.
    // Neighbours in each of the nine cells, placed before.
    engine::SphereCollider* w = wide.front();
    w->SetRadius(1.2f);
    const glm::vec3 middle = glm::floor(w->transform().Position()) + glm::vec3(0.5f, 0, 0.5f);
    w->transform().SetPosition(middle);
    std::vector<Collider*> neighbours;
    for (int k = 0; k < 9; ++k) {
        neighbours.push_back(crowd.colliders[static_cast<std::size_t>(k)]);
        neighbours.back()->transform().SetPosition(middle + glm::vec3(k / 3 - 1, 0, k % 3 - 1) * 1.02f);
    }
    crowd.world.SyncTransforms();
    w->SetRadius(0.3f);
    crowd.world.SyncTransforms();
    w->transform().SetPosition(middle + glm::vec3(0.1f, 0, 0.1f));
    crowd.world.SyncTransforms();
    for (Collider* n : neighbours) {
        const auto found =
            crowd.world.OverlapSphere(n->transform().Position() + glm::vec3(0, 0.5f, 0), 0.05f);
        EXPECT_NE(std::find(found.begin(), found.end(), n), found.end()) << n->sceneObject().Name();
    }
    EXPECT_EQ(crowd.Answers(true), crowd.Answers(false));
    EXPECT_EQ(edges(true), edges(false));
}

// Colliders joining a few at a time (a new object, one switched on again, one too wide for a
// cell, one far outside the occupied cells, one that joins and leaves before the sync) beside
// moves: each sync's answers as a scan gives them.
TEST(PhysicsIndexMoves, CollidersJoiningBesideMoves) {
    Crowd crowd(150);
    for (int round = 0; round < 30; ++round) {
        Collider* off = crowd.colliders[static_cast<std::size_t>(round * 7) % 150];
        off->SetEnabled(!off->Enabled());
        auto* o = engine::CreateObject("j" + std::to_string(round));
        o->SetLayer(10 + round % 2);
        o->transform().SetPosition(round % 5 == 4 ? glm::vec3(80.f, 0, 5.f) : Crowd::Somewhere());
        auto* sphere = o->AddComponent<engine::SphereCollider>();
        if (round % 4 == 2) sphere->SetRadius(1.7f);
        crowd.colliders.push_back(sphere);
        if (round % 6 == 5) {
            auto* brief = engine::CreateObject("brief")->AddComponent<engine::SphereCollider>();
            brief->SetEnabled(false);
        }
        for (int k = 0; k < 4; ++k) {
            auto& t = crowd.colliders[static_cast<std::size_t>(round * 3 + k * 11) % 150]->transform();
            t.SetPosition(t.Position() + glm::vec3(0.6f * static_cast<float>(k - 2), 0, 0.9f));
        }
        crowd.world.SyncTransforms();
        ASSERT_EQ(crowd.Answers(true), crowd.Answers(false)) << "round " << round;
    }
}

}  // namespace
