/*
 * Checks, from a table of cases, which scene name a level number leads to for a given scene count
 * and looping list.
 */
#include "game/field/FieldLevelManager.h"

#include <gtest/gtest.h>

using Skirmora::Leveldesign::FieldLevelManager;

TEST(FieldLevelManager, LevelsPlayInOrderThenTheLoopingOnesInTurn) {
    struct Case {
        int level, count;
        std::vector<int> looping;
        const char* scene;
    };
    // Past the count the list is walked in turn: level 13 of 10 is the third extra level, index 2
    // % 2 = 0, so Field_4. Levels below 1 give Field_1, and an empty list stays on the last scene.
    const Case cases[] = {
        {1, 10, {4, 5}, "Field_1"},  {10, 10, {4, 5}, "Field_10"}, {11, 10, {4, 5}, "Field_4"},
        {12, 10, {4, 5}, "Field_5"}, {13, 10, {4, 5}, "Field_4"},  {0, 10, {4, 5}, "Field_1"},
        {-3, 10, {4, 5}, "Field_1"}, {12, 10, {}, "Field_10"},     {3, 0, {}, "Field_3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldLevelManager::SceneForLevel(c.level, c.count, c.looping), c.scene)
            << "level " << c.level << " of " << c.count;
}
