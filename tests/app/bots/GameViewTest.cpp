/*
 * Checks the matching of component type names against a short name.
 */
#include <gtest/gtest.h>

#include "app/bots/GameView.h"

namespace {

TEST(GameView, TypesMatchWithOrWithoutTheirNamespace) {
    struct Case {
        const char* type;
        const char* name;
        bool match;
    };
    // The name must equal the whole last part after a dot: a longer word ending or beginning with
    // it fails, and so does a match in the namespace part.
    for (const Case& c :
         {Case{"Screen_Start", "Screen_Start", true}, Case{"Skirmora.UI.Screen_Start", "Screen_Start", true},
          Case{"Pathrift.Tutorial", "Tutorial", true}, Case{"Pathrift.TutorialManager", "Tutorial", false},
          Case{"Pathrift.MyTutorial", "Tutorial", false}, Case{"Tutorial.Step", "Tutorial", false},
          Case{"", "Tutorial", false}})
        EXPECT_EQ(app::GameView::IsType(c.type, c.name), c.match) << c.type << " / " << c.name;
}

}  // namespace
