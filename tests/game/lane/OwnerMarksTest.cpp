/*
 * Checks the two ground marks that show which side a base or unit belongs to. The first test wires
 * two plain objects to a base in code and watches which one is active before and after a taking.
 * The second loads the game's own templates and checks that each has both marks, with the right
 * meshes and at ground height.
 */
#include "game/lane/OwnerMarks.h"

#include <gtest/gtest.h>

#include "engine/core/ObjectTemplate.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/SplineFollower.h"
#include "game/GameRegistration.h"
#include "game/lane/MilitaryBase.h"
#include "game/units/lane/LaneWorld.h"

namespace {

using Pathrift::MilitaryBase;
using Pathrift::OwnerMarks;
using Pathrift::UnitOwner;

class Marks : public lanetest::LaneWorldTest {};

TEST_F(Marks, ABaseShowsTheMarkOfItsSideAndSwapsItWhenTaken) {
    auto* object = engine::CreateObject("Base");
    object->SetActive(false);
    auto* ring = engine::CreateObject("AllyMark", object);
    auto* diamond = engine::CreateObject("EnemyMark", object);
    auto* marks = object->AddComponent<OwnerMarks>();
    marks->ally = ring;
    marks->enemy = diamond;
    auto* base = object->AddComponent<MilitaryBase>();
    base->owner = UnitOwner::Enemy;
    base->renderers = {};
    object->SetActive(true);
    // The first frame lets the marks take up the base's starting side; after the taking they must
    // change without another frame.
    Frames(1);
    EXPECT_FALSE(ring->ActiveSelf());
    EXPECT_TRUE(diamond->ActiveSelf());
    base->TakeDamage(500);
    EXPECT_TRUE(ring->ActiveSelf());
    EXPECT_FALSE(diamond->ActiveSelf());
}

// Every unit kind and both bases carry the two marks, each drawn by its own mesh.
TEST(OwnerMarks, EveryUnitAndBaseTemplateHasBothMarks) {
    // Done before the host is made and any template is loaded, since templates name their
    // components by registered type. This test has no fixture, so it does the setup itself.
    game::RegisterGameTypes();
    engine::Host host({PATHRIFT_CONTENT_DIR, {}, 0});
    for (const char* path :
         {"templates/units/Swordsman", "templates/units/Archer", "templates/units/Runner",
          "templates/units/Mortar", "templates/units/Golem", "templates/units/Wyvern",
          "templates/units/Harpooner", "templates/level/PlayerBase", "templates/level/EnemyBase"}) {
        SCOPED_TRACE(path);
        const auto* tpl = host.Assets().Load<engine::ObjectTemplate>(path);
        // The asserts guard the dereferences below and end the test at the first template that
        // fails, which the trace names.
        ASSERT_TRUE(tpl);
        auto* object = engine::Instantiate(*tpl);
        ASSERT_TRUE(object);
        auto* marks = object->GetComponent<OwnerMarks>();
        ASSERT_TRUE(marks);
        ASSERT_TRUE(marks->ally && marks->enemy);
        auto* allyRenderer = marks->ally->GetComponent<engine::MeshRenderer>();
        auto* enemyRenderer = marks->enemy->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(allyRenderer && enemyRenderer);
        EXPECT_EQ(allyRenderer->mesh, "AllyMark");
        EXPECT_EQ(enemyRenderer->mesh, "EnemyMark");
        // Marks lie on the ground under the unit, a flying one too: its follower lifts it off the lane.
        auto* follower = object->GetComponent<engine::SplineFollower>();
        // The follower's offset is taken off the object's height to find the lane: a unit at y = 2
        // with an offset of 2 has its ground at 0. Without a follower the object's own height is
        // the ground.
        const float ground = object->transform().Position().y - (follower ? follower->offset.y : 0.f);
        EXPECT_NEAR(marks->ally->transform().Position().y, ground, 1e-4f);
        EXPECT_NEAR(marks->enemy->transform().Position().y, ground, 1e-4f);
        // Destroyed through this host before the next template is created.
        host.DestroyImmediate(object);
    }
}

}  // namespace
