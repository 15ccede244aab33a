/*
 * Casts rays into small scenes placed by hand and checks which collider is met, where, and with
 * which normal. Each test starts with its own Host, which has to exist before objects are created
 * or queries are made. The first tests compare single answers with numbers worked out from the
 * shapes. The larger test then holds RaycastAny against a slower answer derived from RaycastAll,
 * with the index on and off, first on a table and then on random rays. The last one covers rays of
 * infinite length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Host.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::LayerMask;

// Layer and position are set before the component is added, so the collider starts out with both
// in place. No sync is made here: a test that needs one calls SyncTransforms itself, and one that
// wants a collider newer than the last sync just leaves it out.
template <class T>
T* Add(const std::string& name, glm::vec3 pos, int layer = 0) {
    auto* o = engine::CreateObject(name);
    o->SetLayer(layer);
    o->transform().SetPosition(pos);
    return o->AddComponent<T>();
}

// Compares each component within 0.001. The checks are not fatal, so one failure shows all the
// components that differ.
void ExpectVec(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST(PhysicsRaycast, FirstHitWithPointNormalAndDistance) {
    engine::Host host;
    // The farther sphere is added first, so an answer taken in order of creation would be wrong.
    Add<engine::SphereCollider>("far", {0, 0, 10})->SetRadius(1.f);
    Add<engine::BoxCollider>("near", {0, 0, 5});
    Add<engine::SphereCollider>("aside", {3, 0, 2});
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 100.f, LayerMask::All()));
    EXPECT_EQ(hit.collider->sceneObject().Name(), "near");
    // The box is 1 deep around z = 5, so its front face is at 4.5. The sphere of radius 1 around z
    // = 10 is entered at 9.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4);
    ExpectVec(hit.point, {0, 0, 4.5f});
    ExpectVec(hit.normal, {0, 0, -1});

    EXPECT_FALSE(engine::Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 4.f, LayerMask::All()));  // too short
    auto all = engine::Physics::RaycastAll({{0, 0, 0}, {0, 0, 1}});
    // The hits come sorted by distance, the box before the sphere that was created earlier. The
    // sphere at x = 3 is not met.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider->sceneObject().Name(), "far");
    EXPECT_NEAR(all[1].distance, 9.f, 1e-4);
    // Into a kept buffer: what it held before goes, the hits are the same.
    std::vector<engine::RaycastHit> kept(3);
    engine::Physics::RaycastAll({{0, 0, 0}, {0, 0, 1}}, 100.f, kept);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].collider, all[0].collider);
    EXPECT_EQ(kept[1].collider, all[1].collider);
    // A length of 4 ends before the face at 4.5. The buffer still holds two hits from the call
    // above, and a cast that finds nothing must empty it.
    engine::Physics::RaycastAll({{0, 0, 0}, {0, 0, 1}}, 4.f, kept);
    EXPECT_TRUE(kept.empty());
}

TEST(PhysicsRaycast, MaskSkipsOtherLayersAndTriggersCanBeIgnored) {
    engine::Host host;
    // All three boxes stand on the ray, each behind the one before, so every filter uncovers the
    // next: the mask drops the enemy and leaves the zone in front, and ignoring triggers drops the
    // zone and leaves the ally.
    Add<engine::BoxCollider>("enemy", {0, 0, 3}, 11);
    auto* zone = Add<engine::BoxCollider>("zone", {0, 0, 4}, 10);
    zone->SetTrigger(true);
    Add<engine::BoxCollider>("ally", {0, 0, 6}, 10);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 100.f, LayerMask::Of(10)));
    EXPECT_EQ(hit.collider->sceneObject().Name(), "zone");
    ASSERT_TRUE(engine::Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 100.f, LayerMask::Of(10),
                                         engine::QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->sceneObject().Name(), "ally");
}

// A unit casts from inside its own collider: that collider must not stop the ray.
TEST(PhysicsRaycast, RayFromInsideAColliderDoesNotHitIt) {
    engine::Host host;
    auto* own = Add<engine::CapsuleCollider>("self", {0, 1, 0});
    own->SetHeight(2.f);
    Add<engine::CapsuleCollider>("front", {0, 1, 1.2f});
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({{0, 1, 0}, {0, 0, 1}}, hit, 1.f, LayerMask::All()));
    EXPECT_EQ(hit.collider->sceneObject().Name(), "front");
    // The front capsule has radius 0.5 around z = 1.2, so it is entered at 1.2 - 0.5 = 0.7, within
    // the ray's length of 1.
    EXPECT_NEAR(hit.distance, 0.7f, 1e-4);
}

// Rays from every side against every shape: where they enter, and with which normal.
TEST(PhysicsRaycast, EntryPointsOnEachShape) {
    engine::Host host;
    auto* capsule = Add<engine::CapsuleCollider>("capsule", {0, 0, 0});
    capsule->SetHeight(4.f);  // along Y, caps at y = +-1.5
    auto* box = Add<engine::BoxCollider>("box", {20, 0, 0});
    box->transform().SetEulerAngles({0, 45, 0});
    box->SetSize({2, 2, 2});
    auto* ground = Add<engine::MeshCollider>("ground", {40, 0, 0});
    // The points are local to the object at x = 40, so the missing quarter lies at world x 42 to
    // 44 and z 2 to 4.
    ground->SetPoints({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}});  // L shape
    ground->SetSize({1, 1, 1});
    engine::Physics::SyncTransforms();
    const float r2 = std::sqrt(2.f);
    struct Case {
        glm::vec3 origin, dir;
        const char* name;
        float distance;
        glm::vec3 normal;
    };
    // In the cap row, y = 1.8 is 0.3 above the cap's centre at 1.5, so the half width there is
    // sqrt(0.25 - 0.09) = 0.4. The ray enters at x = -0.4 after 4.6, and the normal is (-0.4, 0.3)
    // / 0.5. In the turned box row, the near corner is sqrt(2) from the centre, and at z = 0.3 the
    // face lies 0.3 further along X, which gives 5 - sqrt(2) + 0.3.
    const Case cases[] = {
        {{-5, 0, 0}, {1, 0, 0}, "capsule", 4.5f, {-1, 0, 0}},  // side of the cylinder
        {{0, 10, 0}, {0, -1, 0}, "capsule", 8.f, {0, 1, 0}},   // top cap
        {{-5, 1.8f, 0},
         {1, 0, 0},
         "capsule",
         5.f - std::sqrt(0.25f - 0.09f),
         {-0.8f, 0.6f, 0}},                                                  // in the cap
        {{15, 0, 0.3f}, {1, 0, 0}, "box", 5.3f - r2, {-1 / r2, 0, 1 / r2}},  // a face of the turned box
        {{20, 5, 0.5f}, {0, -1, 0}, "box", 4.f, {0, 1, 0}},
        {{41, 5, 1}, {0, -1, 0}, "ground", 4.5f, {0, 1, 0}},
        {{43, 5, 3}, {0, -1, 0}, nullptr, 0, {}},            // the missing quarter
        {{43, 0, 6}, {0, 0, -1}, "ground", 4.f, {0, 0, 1}},  // over the notch onto the inner edge
    };
    for (const auto& c : cases) {
        engine::RaycastHit hit;
        bool got = engine::Physics::Raycast({c.origin, c.dir}, hit, 100.f, LayerMask::All());
        SCOPED_TRACE(c.name ? c.name : "none");
        ASSERT_EQ(got, c.name != nullptr);
        // A null name marks a row that must miss. Leaving here also keeps its zero normal away
        // from normalize, which would divide by zero.
        if (!got) continue;
        EXPECT_EQ(hit.collider->sceneObject().Name(), c.name);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3);
        ExpectVec(hit.normal, glm::normalize(c.normal));
    }
}

}  // namespace

namespace {

// What RaycastAny answers, from RaycastAll's hits.
bool AnyOutside(const engine::Ray& ray, float distance, const engine::Transform* exclude, LayerMask mask,
                engine::QueryTriggers triggers) {
    // Goes through all the hits, since the nearest may be excluded while one behind it counts. An
    // excluded transform takes its whole subtree with it, itself included; with null, any hit is
    // enough.
    for (const auto& hit : engine::Physics::RaycastAll(ray, distance, mask, triggers))
        if (!exclude || !hit.collider->transform().IsChildOf(*exclude)) return true;
    return false;
}

}  // namespace

// Layers, triggers, distance, exclusion and every kind of entry (in cells, aside, enabled since
// the last sync), on a table of rays and then on many random ones, with the index and without.
TEST(PhysicsRaycast, AnyAgreesWithEveryHit) {
    engine::Host host;
    auto* self = Add<engine::CapsuleCollider>("self", {0, 0, 0}, 10);
    // The child shares layer 10 with its parent and the ally, so the mask cannot tell them apart
    // and only the exclusion can drop it.
    auto* own = engine::CreateObject("own", &self->sceneObject());
    own->SetLayer(10);
    own->transform().SetLocalPosition({0, 0, 1.2f});
    own->AddComponent<engine::SphereCollider>()->SetRadius(0.6f);
    Add<engine::SphereCollider>("ally", {0, 0, 2.5f}, 10);
    Add<engine::CapsuleCollider>("enemy", {0.3f, 0, 4.5f}, 11);
    Add<engine::SphereCollider>("zone", {-2, 0, 1}, 10)->SetTrigger(true);
    Add<engine::BoxCollider>("box", {3, 0, 0}, 11);
    auto* wall = Add<engine::BoxCollider>("wall", {0, 0, 40}, 12);
    wall->sceneObject().transform().SetLocalScale({400, 2, 1});  // aside: covers very many cells
    engine::Physics::SyncTransforms();
    // No sync may come between this line and the table: the row starting at x = -4 expects to meet
    // this sphere while it is still unsynced.
    Add<engine::SphereCollider>("late", {-4, 0, 4}, 11);  // enabled since the sync
    const engine::Transform* me = &self->transform();
    const engine::Transform* child = &own->transform();
    const float inf = std::numeric_limits<float>::infinity();
    const LayerMask allies = LayerMask::Of(10), all = LayerMask::All();
    const auto include = engine::QueryTriggers::Include, ignore = engine::QueryTriggers::Ignore;
    struct Row {
        glm::vec3 origin, direction;
        float distance;
        const engine::Transform* exclude;
        LayerMask mask;
        engine::QueryTriggers triggers;
        bool want;
    };
    // At height 0.3 the ally's half width is sqrt(0.25 - 0.09) = 0.4, so it is entered at z = 2.1.
    // From z = 0.6 that is 1.5 away: a length of 3 reaches it, 1.4 does not. The same start lies
    // just outside the child sphere, which is entered at about z = 0.68, so the first two rows
    // differ only by the exclusion.
    const Row rows[] = {
        {{0, 0.3f, 0.6f}, {0, 0, 1}, 1.f, me, allies, include, false},  // its own child only
        {{0, 0.3f, 0.6f}, {0, 0, 1}, 1.f, nullptr, allies, include, true},
        {{0, 0.3f, -1.5f}, {0, 0, 1}, 3.f, child, allies, include, true},  // itself, the child aside
        {{0, 0.3f, -1.5f}, {0, 0, 1}, 3.f, me, allies, include, false},
        {{0, 0.3f, 0.6f}, {0, 0, 1}, 3.f, me, allies, include, true},  // the ally ahead
        {{0, 0.3f, 0.6f}, {0, 0, 1}, 1.4f, me, allies, include, false},
        {{0, 0.3f, 0.6f}, {0, 0, 1}, 3.f, me, LayerMask::Of(11), include, false},
        {{0, 0.3f, 0.6f}, {0, 0, 1}, 4.f, me, LayerMask::Of(11), include, true},
        {{0, 0.3f, 0}, {-1, 0, 0.5f}, 3.f, me, allies, include, true},  // the trigger
        {{0, 0.3f, 0}, {-1, 0, 0.5f}, 3.f, me, allies, ignore, false},
        {{0, 0.3f, 0}, {1, 0, 0}, 5.f, me, all, include, true},                // the box
        {{0, 0.3f, 0}, {0, 0, 1}, inf, me, LayerMask::Of(12), include, true},  // the wall, far off
        {{0, 0.3f, 0}, {0, 0, 1}, 30.f, me, LayerMask::Of(12), include, false},
        {{-4, 0.3f, 0}, {0, 0, 1}, 6.f, me, all, include, true},  // the late one
        {{0, 0.3f, 0}, {0, 0, 0}, 5.f, me, all, include, false},  // no direction
        {{0, 0.3f, 0}, {0, 0, 1}, -1.f, me, all, include, false},
        {{0, 0.3f, 2.5f}, {0, 0, 1}, 1.f, me, allies, include, false},  // from inside the ally
        {{0, 0.3f, 0.6f}, {0, 0, 7}, 3.f, me, allies, include, true},   // a long direction
    };
    for (bool indexed : {true, false}) {
        engine::PhysicsWorld::Current().SetIndexEnabled(indexed);
        int row = 0;
        for (const Row& r : rows) {
            const engine::Ray ray{r.origin, r.direction};
            EXPECT_EQ(engine::Physics::RaycastAny(ray, r.distance, r.exclude, r.mask, r.triggers), r.want)
                << "row " << row;
            // The reference answer is held to the same table, because the random part below relies
            // on it alone.
            EXPECT_EQ(AnyOutside(ray, r.distance, r.exclude, r.mask, r.triggers), r.want) << "row " << row;
            ++row;
        }
    }
    engine::PhysicsWorld::Current().SetIndexEnabled(true);
    // A crowd, and rays of every length from inside and outside its colliders.
    for (int i = 0; i < 150; ++i) {
        const glm::vec3 at{engine::Random::Range(-10.f, 10.f), 0, engine::Random::Range(-10.f, 10.f)};
        // Two in three are spheres. Layers alternate between 10 and 11, and in this crowd only
        // spheres can be triggers.
        if (i % 3)
            Add<engine::SphereCollider>("s", at, 10 + i % 2)->SetTrigger(i % 7 == 0);
        else
            Add<engine::CapsuleCollider>("c", at, 10 + i % 2);
    }
    engine::Physics::SyncTransforms();
    const engine::Transform* excludes[] = {nullptr, me, child};
    for (bool indexed : {true, false}) {
        engine::PhysicsWorld::Current().SetIndexEnabled(indexed);
        // Seeded again in each pass, so both modes answer the same 600 rays.
        engine::Random::InitState(21);
        int differ = 0, hits = 0;
        for (int k = 0; k < 600; ++k) {
            const engine::Ray ray{{engine::Random::Range(-11.f, 11.f), engine::Random::Range(-0.5f, 1.5f),
                                   engine::Random::Range(-11.f, 11.f)},
                                  {engine::Random::Range(-1.f, 1.f), engine::Random::Range(-0.2f, 0.2f),
                                   engine::Random::Range(-1.f, 1.f)}};
            // One ray in five is longer than the crowd's width of 20; the rest are at most 3 long
            // and often miss. The mix gives both answers.
            const float distance = k % 5 == 0 ? 25.f : engine::Random::Range(0.f, 3.f);
            const LayerMask mask = k % 3 == 0 ? all : LayerMask::Of(10 + k % 2);
            const auto triggers = k % 4 == 0 ? ignore : include;
            // The same remainder picks the mask above: rays without an exclusion see all layers,
            // those with one see a single layer.
            const engine::Transform* exclude = excludes[k % 3];
            const bool want = AnyOutside(ray, distance, exclude, mask, triggers);
            hits += want;
            // Differences are counted instead of checked one by one, so a broken mode gives one
            // failure and not hundreds.
            differ += engine::Physics::RaycastAny(ray, distance, exclude, mask, triggers) != want;
        }
        EXPECT_EQ(differ, 0) << (indexed ? "indexed" : "scan");
        EXPECT_GT(hits, 50);  // both answers come up often
        EXPECT_LT(hits, 550);
    }
}

// A ray without end that crosses a collider's box but misses the collider hits nothing (it used
// to hit at infinity).
TEST(PhysicsRaycast, EndlessRayMissingAShapeInsideItsBoxHitsNothing) {
    engine::Host host;
    Add<engine::CapsuleCollider>("capsule", {0, 0, 0});
    Add<engine::BoxCollider>("box", {10, 0, 0});
    engine::Physics::SyncTransforms();
    const float inf = std::numeric_limits<float>::infinity();
    // For the capsule, x = 0.45 and y = 0.95 each lie within its box, but together they fall in
    // the corner that the round cap leaves empty. The box's top is at y = 0.5, so the second ray
    // passes 0.0005 above it.
    const engine::Ray rays[] = {
        {{0.45f, 0.95f, -5}, {0, 0, 1}},  // past the capsule's top cap, inside its box
        {{10, 0.5005f, -5}, {0, 0, 1}},   // over the box's top, within its box's slack
        {{0.45f, 0.95f, 5}, {0, 0, -1}},  // and back
    };
    for (const engine::Ray& ray : rays) {
        engine::RaycastHit hit;
        // The name is read only when the check fails, which means a hit was reported.
        EXPECT_FALSE(engine::Physics::Raycast(ray, hit, inf)) << hit.collider->sceneObject().Name();
        EXPECT_TRUE(engine::Physics::RaycastAll(ray, inf).empty());
        EXPECT_FALSE(engine::Physics::RaycastAny(ray, inf, nullptr));
    }
    // The same rays lowered meet them.
    engine::RaycastHit hit;
    // Without these two, a cast that turned down every infinite length would pass the test.
    EXPECT_TRUE(engine::Physics::Raycast({{0.3f, 0.5f, -5}, {0, 0, 1}}, hit, inf));
    EXPECT_TRUE(engine::Physics::Raycast({{10, 0.4f, -5}, {0, 0, 1}}, hit, inf));
}
