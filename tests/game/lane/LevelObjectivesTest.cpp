/*
 * Builds small hierarchies in code and checks which lanes and bases the objectives collect from
 * beneath their own object. The tests call Refresh directly and step no frames, so the lists come
 * from that call alone.
 */
#include "game/lane/LevelObjectives.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "game/GameTestHost.h"

namespace {

using Pathrift::LevelObjectives;
using Pathrift::MilitaryBase;
using Pathrift::UnitOwner;

class LaneLevelObjectives : public lanetest::LaneTest {
protected:
    // The owner is set after the component is added; Refresh reads it to pick out the enemy bases.
    MilitaryBase* Base(engine::SceneObject* parent, const char* name, UnitOwner owner) {
        auto* b = engine::CreateObject(name, parent)->AddComponent<MilitaryBase>();
        b->owner = owner;
        return b;
    }
};

}  // namespace

// The walk goes depth first: Group comes before its later siblings, so EnemyA and Lane1, which are
// inside it, are listed ahead of Player, EnemyB and Lane2. The root is inactive throughout, so
// inactive objects are collected too.
TEST_F(LaneLevelObjectives, RefreshListsLanesAndBasesInHierarchyOrder) {
    auto* root = engine::CreateObject("Level");
    root->SetActive(false);
    auto* objectives = root->AddComponent<LevelObjectives>();
    auto* group = engine::CreateObject("Group", root);
    auto* enemyA = Base(group, "EnemyA", UnitOwner::Enemy);
    auto* player = Base(root, "Player", UnitOwner::Ally);  // after the group: not first in hierarchy order
    auto* enemyB = Base(root, "EnemyB", UnitOwner::Enemy);
    auto* lane1 = engine::CreateObject("Lane1", group)->AddComponent<Pathrift::Lane>();
    auto* lane2 = engine::CreateObject("Lane2", root)->AddComponent<Pathrift::Lane>();
    objectives->Refresh();
    ASSERT_EQ(objectives->levelBases.size(), 3u);
    EXPECT_EQ(objectives->levelBases[0].Get(), enemyA);
    EXPECT_EQ(objectives->levelBases[1].Get(), player);
    EXPECT_EQ(objectives->StartingBase(), enemyA);  // the first base, whatever its side
    ASSERT_EQ(objectives->EnemyBases().size(), 2u);
    EXPECT_EQ(objectives->EnemyBases()[0].Get(), enemyA);
    EXPECT_EQ(objectives->EnemyBases()[1].Get(), enemyB);
    ASSERT_EQ(objectives->LevelLanes().size(), 2u);
    EXPECT_EQ(objectives->LevelLanes()[0].Get(), lane1);
    EXPECT_EQ(objectives->LevelLanes()[1].Get(), lane2);

    auto* empty = engine::CreateObject("Empty")->AddComponent<LevelObjectives>();
    // Planted by hand to show that Refresh replaces the old list and does not add to it; with no
    // base beneath the object, the starting base is null.
    empty->enemyBases = {enemyA};
    empty->Refresh();
    EXPECT_TRUE(empty->EnemyBases().empty());
    EXPECT_EQ(empty->StartingBase(), nullptr);
}
