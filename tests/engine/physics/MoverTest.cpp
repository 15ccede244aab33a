/*
 * Changes transforms and colliders between syncs, then compares the world's overlap answers with
 * distances measured on shapes rebuilt from the current transforms. Each case of the table gets
 * its own scene, applies its changes and calls Check, which syncs, adds the present collider
 * centres to the probes and asks at each probe. Probes are never dropped, so a collider left
 * behind at a noted old place shows up as well as one missing from its new place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Collider;
using engine::SceneObject;

// A few colliders on roots, on a child, and two on one object; each case changes poses (and
// membership) between syncs, and every collider must then be where its transform now puts it.
struct MoverScene {
    // Members initialize in declaration order: the host exists before the world is looked up and
    // the objects are created, and it is destroyed last.
    engine::Host host;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
    SceneObject* a = engine::CreateObject("a");
    SceneObject* b = engine::CreateObject("b");
    SceneObject* parent = engine::CreateObject("parent");
    SceneObject* child = engine::CreateObject("child", parent);
    SceneObject* pair = engine::CreateObject("pair");
    // Has to follow the five pointers it copies. Check finds colliders through this list alone, so
    // an object created by a case must be pushed here to be expected in the answers.
    std::vector<SceneObject*> objects{a, b, parent, child, pair};
    std::vector<glm::vec3> probes;

    MoverScene() {
        a->transform().SetPosition({0, 0, 0});
        b->transform().SetPosition({5, 0, 0});
        parent->transform().SetPosition({0, 0, 8});
        child->transform().SetLocalPosition({1, 0, 0});
        pair->transform().SetPosition({-6, 0, 3});
        a->AddComponent<engine::SphereCollider>();
        b->AddComponent<engine::CapsuleCollider>();
        child->AddComponent<engine::CapsuleCollider>();
        pair->AddComponent<engine::SphereCollider>();
        // The offset puts this centre at z 3 + 1.5 = 4.5, so the two colliders of one object get
        // separate probes.
        pair->AddComponent<engine::CapsuleCollider>()->SetCenter({0, 0, 1.5f});
        world.SyncTransforms();
        Note();
    }
    // Where every collider is now, so that old places are probed as well as new ones.
    void Note() {
        // Colliders are noted whether registered or not, so the place of a disabled one is probed
        // too and must come back without it.
        for (SceneObject* o : objects)
            for (auto& c : o->Components())
                if (auto* col = dynamic_cast<Collider*>(c.get())) probes.push_back(col->Bounds().center);
    }
    // The colliders a probe meets, by the index and by shapes built now from every transform.
    static std::string Names(const std::vector<Collider*>& cs) {
        // The id tells apart two colliders on one object, which share its name. Sorting keeps the
        // order of the query's results out of the comparison.
        std::vector<std::string> names;
        for (Collider* c : cs)
            names.push_back(c->sceneObject().Name() + "/" + std::to_string(c->InstanceId()));
        std::sort(names.begin(), names.end());
        std::string out;
        for (auto& n : names) out += n + " ";
        return out;
    }
    void Check(const std::string& what) {
        world.SyncTransforms();
        Note();
        std::vector<Collider*> all;
        // Unregistered colliders stay out of the expected set, so an overlap that still returns a
        // disabled one fails.
        for (SceneObject* o : objects)
            for (auto& c : o->Components())
                if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->IsRegistered())
                    all.push_back(col);
        for (const glm::vec3& p : probes) {
            std::vector<Collider*> want;
            for (Collider* c : all) {
                // The limit of 0.25 has to equal the radius of the overlap query below, or the two
                // sides would disagree about colliders near the rim.
                engine::WorldShape s;
                c->BuildShape(s);
                if (engine::shapes::DistanceToPoint(s, p) <= 0.25f) want.push_back(c);
            }
            EXPECT_EQ(Names(world.OverlapSphere(p, 0.25f)), Names(want))
                << what << " at " << p.x << " " << p.y << " " << p.z;
        }
    }
};

struct MoverCase {
    const char* name;
    std::function<void(MoverScene&)> act;
};

TEST(PhysicsMovers, EveryColliderFollowsItsTransform) {
    const MoverCase cases[] = {
        {"moved",
         [](MoverScene& s) {
             s.a->transform().SetPosition({2, 0, -3});
         }},
        {"moved and back",
         [](MoverScene& s) {
             // With no sync between the two moves, the world has to end up with the start pose.
             s.a->transform().SetPosition({2, 0, -3});
             s.a->transform().SetPosition({0, 0, 0});
         }},
        {"rotated and scaled",
         [](MoverScene& s) {
             s.b->transform().SetEulerAngles({0, 0, 90});
             s.b->transform().SetLocalScale({2, 3, 2});
         }},
        {"parent moved",
         [](MoverScene& s) {
             // Only the parent is touched, yet the collider sits on the child, which must arrive
             // at (4 + 1, 0, 12).
             s.parent->transform().SetPosition({4, 0, 12});
         }},
        {"parent moved twice",
         [](MoverScene& s) {
             s.parent->transform().SetPosition({4, 0, 12});
             s.parent->transform().SetPosition({-3, 0, 9});
         }},
        {"re-parented", [](MoverScene& s) { s.b->transform().SetParent(&s.parent->transform(), false); }},
        {"un-parented, then the old parent moved",
         [](MoverScene& s) {
             s.child->transform().SetParent(nullptr, false);
             // The child has no parent by now, so this move must not carry its collider along.
             s.parent->transform().SetPosition({9, 0, 9});
         }},
        {"disabled, moved, enabled",
         [](MoverScene& s) {
             auto* c = s.a->GetComponent<engine::SphereCollider>();
             c->SetEnabled(false);
             s.a->transform().SetPosition({3, 0, 3});
             // This sync runs while the collider is off. The next move comes before it is switched
             // on, so it must join at (-2, 0, 6), not at either earlier place.
             s.world.SyncTransforms();
             s.a->transform().SetPosition({-2, 0, 6});
             c->SetEnabled(true);
         }},
        {"moved, then removed",
         [](MoverScene& s) {
             s.a->transform().SetPosition({3, 0, 3});
             // The collider goes between the move and the sync, which must cope with a moved
             // object that has lost it.
             engine::Host::Current().DestroyImmediate(s.a->GetComponent<engine::SphereCollider>());
         }},
        {"moved, then its slot taken by another",
         [](MoverScene& s) {
             s.a->transform().SetPosition({3, 0, 3});
             s.a->GetComponent<engine::SphereCollider>()->SetEnabled(false);
             auto* other = engine::CreateObject("other");
             s.objects.push_back(other);
             other->transform().SetPosition({7, 0, 7});
             other->AddComponent<engine::SphereCollider>();
             // Moved again after its collider joined: the sync must use this pose, not the one at
             // the time of joining.
             other->transform().SetPosition({7, 0, -7});
             s.b->transform().SetPosition({1, 0, -5});
         }},
        {"two on one object: moved, then the first removed",
         [](MoverScene& s) {
             s.pair->transform().SetPosition({-6, 0, -4});
             // The move concerns both colliders, but one leaves before the sync; the sphere alone
             // must turn up at the new place.
             s.pair->GetComponent<engine::CapsuleCollider>()->SetEnabled(false);
         }},
        {"two on one object: moved, then the other removed",
         [](MoverScene& s) {
             s.pair->transform().SetPosition({-6, 0, -4});
             s.pair->GetComponent<engine::SphereCollider>()->SetEnabled(false);
         }},
        {"a third added to a moved object, which moves again",
         [](MoverScene& s) {
             s.pair->transform().SetPosition({-6, 0, -4});
             // Joins between two moves, so all three colliders must follow the last one, with
             // centres at z -1, 0.5 and -2.5.
             s.pair->AddComponent<engine::SphereCollider>()->SetCenter({0, 0, -1.5f});
             s.pair->transform().SetPosition({-9, 0, -1});
         }},
        {"moved, then its settings changed",
         [](MoverScene& s) {
             s.a->transform().SetPosition({2, 0, -3});
             s.b->transform().SetPosition({5, 0, 2});
             // The moves are dealt with here, so the new settings reach the next sync without a
             // pending move beside them.
             s.world.SyncTransforms();
             s.a->GetComponent<engine::SphereCollider>()->SetRadius(1.5f);
             auto* capsule = s.b->GetComponent<engine::CapsuleCollider>();
             capsule->SetHeight(5.f);
             capsule->SetDirection(engine::CapsuleDirection::X);
         }},
        {"settings changed in place",
         [](MoverScene& s) {
             // No transform changes in this case; the setters alone must cause the shapes to be
             // updated.
             s.a->GetComponent<engine::SphereCollider>()->SetRadius(2.f);
             s.child->GetComponent<engine::CapsuleCollider>()->SetCenter({0, 0, 2});
         }},
        {"settings changed, then removed and another added in its place",
         [](MoverScene& s) {
             auto* sphere = s.a->GetComponent<engine::SphereCollider>();
             sphere->SetRadius(3.f);
             // The resized sphere leaves before any sync has seen its new radius, while another
             // collider joins on b.
             sphere->SetEnabled(false);
             s.b->AddComponent<engine::SphereCollider>()->SetCenter({0, 0, 3});
         }},
        {"a capsule centred above its origin, moved a few times",
         [](MoverScene& s) {
             s.b->GetComponent<engine::CapsuleCollider>()->SetCenter({0, 1, 0});
             for (float x : {1.f, 2.5f, 4.f}) {
                 s.b->transform().SetPosition({x, 0, 1});
                 // Syncing at each step applies the centre offset to several moves in turn, where
                 // a single sync would see just the last pose.
                 s.world.SyncTransforms();
             }
             s.b->transform().SetPosition({-3, 0, 2});
         }},
        {"settings changed while disabled, then enabled",
         [](MoverScene& s) {
             auto* sphere = s.a->GetComponent<engine::SphereCollider>();
             sphere->SetEnabled(false);
             // The world drops the sphere here, so the later settings are made while it is out and
             // must count once it returns.
             s.world.SyncTransforms();
             sphere->SetRadius(2.5f);
             sphere->SetCenter({1, 0, 0});
             sphere->SetEnabled(true);
         }},
    };
    for (const MoverCase& c : cases) {
        // A new scene for each case keeps its changes and probes away from the next one.
        MoverScene scene;
        c.act(scene);
        scene.Check(c.name);
        // And a second round: the next moves are heard too.
        scene.a->transform().SetPosition({-1, 0, -1});
        scene.parent->transform().SetPosition({2, 0, 2});
        scene.pair->transform().SetPosition({6, 0, -6});
        scene.Check(std::string(c.name) + ", then moved again");
    }
}

// A transform that another world already watches is read at every sync instead.
TEST(PhysicsMovers, ATransformWatchedElsewhereIsStillFollowed) {
    MoverScene scene;
    engine::TransformWatcher other;
    auto* o = engine::CreateObject("watched");
    scene.objects.push_back(o);
    // Taken before the collider is added, so the transform already has a watcher when the physics
    // world first meets it.
    o->transform().Watch(&other, 0);
    o->AddComponent<engine::SphereCollider>();
    scene.world.SyncTransforms();
    o->transform().SetPosition({4, 0, -4});
    scene.probes.push_back({0, 0, 0});
    scene.probes.push_back({4, 0, -4});
    scene.Check("watched elsewhere");
    // The physics world must neither replace the other watcher nor empty its list of changes.
    EXPECT_EQ(o->transform().Watcher(), &other);
    EXPECT_FALSE(other.changed.empty());
    // The watcher is destroyed before the scene, as the later local, so the transform must let go
    // of it first.
    o->transform().Watch(nullptr, 0);
}

}  // namespace
