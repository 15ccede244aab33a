/*
 * Runs the program through RunPathrift and judges it by exit status and output: 0 for success, 1
 * when content or a scene fails, 2 for a wrong call. The tests of failures in content copy the
 * real content into a temporary folder, damage the copy and look for the expected messages, so the
 * original stays untouched. Most expectations print the output when they fail.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/Command.h"
#include "support/TempDir.h"

using testsupport::RunPathrift;

// The baseline for the tests on damaged copies: they can blame their damage only while the
// undamaged content passes.
TEST(Command, CheckPassesOnTheRealContent) {
    auto r = RunPathrift(std::string("--content ") + PATHRIFT_CONTENT_DIR + " check");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(Command, CheckOnABrokenCopyNamesFileAndPath) {
    testsupport::TempDir dir;
    std::filesystem::copy(PATHRIFT_CONTENT_DIR, dir.Path(), std::filesystem::copy_options::recursive);
    dir.Write("scenes/Main.json", R"({"objects": [{"name": "A", "layer": "ten"}]})");
    auto r = RunPathrift("--content " + dir.Path().string() + " check");
    EXPECT_EQ(r.status, 1);
    // The message names the file from "content/" on, though the copy lies in a temporary folder,
    // followed by the path to the value inside the JSON.
    EXPECT_NE(r.output.find("content/scenes/Main.json: /objects/0/layer: expected an integer"),
              std::string::npos)
        << r.output;
}

TEST(Command, CheckNamesMeshesThatAreMissingOrBad) {
    testsupport::TempDir dir;
    std::filesystem::copy(PATHRIFT_CONTENT_DIR, dir.Path(), std::filesystem::copy_options::recursive);
    // A missing mesh is reported where it is used, a bad one in its own file. Both must show up in
    // a single run, so the check may not stop at the first problem.
    std::filesystem::remove(dir.Path() / "meshes/Arrow.json");
    dir.Write("meshes/Boulder.json", R"({"type": "Mesh", "parts": [{"shape": "Cone", "size": [1, -1, 1]}]})");
    auto r = RunPathrift("--content " + dir.Path().string() + " check");
    EXPECT_EQ(r.status, 1);
    for (const char* line : {"content/templates/projectiles/Arrow.json: /object/components/1/mesh: mesh "
                             "'Arrow' could not be loaded",
                             "content/meshes/Boulder.json: /parts/0/size: expected positive extents"})
        EXPECT_NE(r.output.find(line), std::string::npos) << r.output;
}

TEST(Command, CheckNamesIconsThatAreMissingOrBad) {
    testsupport::TempDir dir;
    std::filesystem::copy(PATHRIFT_CONTENT_DIR, dir.Path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(dir.Path() / "icons/archer.json");  // a unit's card icon
    std::filesystem::remove(dir.Path() / "icons/pause.json");   // an image's sprite
    // The circle has no radius, and the check is expected to report that as one not above 0.
    dir.Write("icons/tank.json", R"({"type": "Icon", "shapes": [{"kind": "Circle"}]})");
    auto r = RunPathrift("--content " + dir.Path().string() + " check");
    EXPECT_EQ(r.status, 1);
    for (const char* line : {"content/units/Archer.json: /icon: icon 'archer' could not be loaded",
                             "/components/1/sprite: icon 'pause' could not be loaded",
                             "content/icons/tank.json: /shapes/0: radius must be above 0"})
        EXPECT_NE(r.output.find(line), std::string::npos) << r.output;
}

// No command, a frame count that is no number, and a content folder that does not exist.
TEST(Command, UsageErrorsExitWithTwo) {
    EXPECT_EQ(RunPathrift("").status, 2);
    EXPECT_EQ(RunPathrift("run --frames x").status, 2);
    EXPECT_EQ(RunPathrift("--content /nonexistent-folder check").status, 2);
}

TEST(Command, RunStepsTheMainScene) {
    auto r = RunPathrift(std::string("--content ") + PATHRIFT_CONTENT_DIR + " run --frames 30");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("ran 30 frames"), std::string::npos) << r.output;
}

TEST(Command, RunFailsWhenTheSceneOrWhatItLoadsFails) {
    testsupport::TempDir dir;
    std::filesystem::copy(PATHRIFT_CONTENT_DIR, dir.Path(), std::filesystem::copy_options::recursive);
    // Builds, then reports an error when it first runs.
    dir.Write("scenes/Empty.json", R"({"objects": [{"name": "E", "components": [
        {"type": "Skirmora.Leveldesign.FieldLevel"}]}]})");
    // "Nope" has no scene file and fails on loading; "Empty" loads and fails once it runs. Both
    // must end with status 1.
    struct Case {
        std::string scene, error;
    } cases[] = {{"Nope", "Scene 'Nope' could not be loaded"}, {"Empty", "Field level 'E' has no missions"}};
    for (const auto& c : cases) {
        auto r = RunPathrift("--content " + dir.Path().string() + " run --frames 3 --scene " + c.scene);
        EXPECT_EQ(r.status, 1) << c.scene << "\n" << r.output;
        EXPECT_NE(r.output.find(c.error), std::string::npos) << r.output;
    }
}

TEST(Command, CheckNamesMissingFieldLevelsAndCardsOfArenasNotYetReached) {
    testsupport::TempDir dir;
    std::filesystem::copy(PATHRIFT_CONTENT_DIR, dir.Path(), std::filesystem::copy_options::recursive);
    // The level count still includes level 10, so the check has to miss its scene.
    std::filesystem::remove(dir.Path() / "scenes/Field_10.json");
    // The lambda reads the whole file before Write is called with its result, so the file is not
    // overwritten while being read.
    dir.Write("field/units/Drone.json", [&] {
        std::ifstream in(dir.Path() / "field/units/Drone.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // 17 is the length of the text being replaced, quotes and space included. If the file no
        // longer holds exactly that text, find gives npos and replace throws, so the test fails
        // instead of going on with an unchanged card.
        return text.replace(text.find("\"arena\": \"Arena0\""), 17, "\"arena\": \"Arena1\"");
    }());
    auto r = RunPathrift("--content " + dir.Path().string() + " check");
    EXPECT_EQ(r.status, 1);
    for (const char* line : {"/levelCount: field level scene 'Field_10' does not exist",
                             "content/scenes/Field_1.json: /objects/0/components/1/rewardCard: the card "
                             "'Drone' is of arena Arena1, "
                             "not reached by level 1 (Arena0)"})
        EXPECT_NE(r.output.find(line), std::string::npos) << r.output;
}
