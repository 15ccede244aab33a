/*
 * Runs the same set of tests against the lane and the field scene manager, which must behave alike
 * when opening and closing scenes on top of the main one. A request takes effect only while frames
 * are stepped, so each test asks for a load or unload, steps the host and then looks at the list
 * of open scenes. The loader keeps one pending callback at a time, and delayed unloads run on game
 * time.
 */
#include "game/kit/AdditiveSceneLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/GameTestHost.h"
#include "game/field/SceneManager.h"
#include "game/lane/SceneManager.h"

namespace {

template <class Loader>
class SceneLoader : public gametest::GameTest {
protected:
    Loader* MakeLoader() { return engine::CreateObject("Loader")->AddComponent<Loader>(); }
    int Count(const std::string& name) {
        // This goes through the static instance, so a loader has to be alive when it is called.
        auto names = Loader::Instance()->GetOpenedScenesNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

using Loaders = ::testing::Types<Pathrift::SceneManager, Skirmora::SceneManager>;
TYPED_TEST_SUITE(SceneLoader, Loaders);

}  // namespace

TYPED_TEST(SceneLoader, ListsOpenScenesMainFirst) {
    // The fixture is a template, so its members are reached through this; a bare name would not be
    // looked up in the dependent base.
    auto* loader = this->MakeLoader();
    loader->LoadSceneAdditive("Level_1");
    this->host().Step(1 / 60.f);
    this->host().Step(1 / 60.f);
    EXPECT_EQ(loader->GetOpenedScenesNames(), (std::vector<std::string>{"Main", "Level_1"}));
    EXPECT_TRUE(loader->CheckIfAlreadyLoaded("Level_1"));
    EXPECT_FALSE(loader->CheckIfAlreadyLoaded("level_1"));
}

TYPED_TEST(SceneLoader, SecondLoadsCallbackReplacesTheFirstAndRunsOnce) {
    auto* loader = this->MakeLoader();
    std::vector<std::string> calls;
    loader->LoadSceneAdditive("Level_1", [&] { calls.push_back("first"); });
    // Both scenes still open, but the single callback slot is overwritten by the second request.
    // The slot is empty again once the callback has run.
    loader->LoadSceneAdditive("Level_2", [&] { calls.push_back("second"); });
    this->host().StepFrames(3);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    EXPECT_EQ(this->Count("Level_1"), 1);
    EXPECT_EQ(this->Count("Level_2"), 1);
    EXPECT_FALSE(loader->onSceneReady);
}

TYPED_TEST(SceneLoader, OpenSceneIsSkippedUnlessDuplicatesAreAllowed) {
    auto* loader = this->MakeLoader();
    loader->LoadSceneAdditive("Level_1");
    this->host().StepFrames(2);
    int calls = 0;
    // A skipped load drops its callback too, so code waiting on it is not told that the scene is
    // already there.
    loader->LoadSceneAdditive("Level_1", [&] { ++calls; });
    this->host().StepFrames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(this->Count("Level_1"), 1);

    loader->LoadSceneAdditive(
        "Level_1", [&] { ++calls; }, true);
    this->host().StepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(this->Count("Level_1"), 2);
}

TYPED_TEST(SceneLoader, ACallbackMayStartTheNextLoad) {
    auto* loader = this->MakeLoader();
    bool secondDone = false;
    // The slot has to be emptied before the callback runs; clearing it afterwards would wipe the
    // callback registered in here.
    loader->LoadSceneAdditive("Level_1",
                              [&] { loader->LoadSceneAdditive("Level_2", [&] { secondDone = true; }); });
    this->host().StepFrames(4);
    EXPECT_TRUE(secondDone);
}

TYPED_TEST(SceneLoader, DelayedUnloadWaitsWhileTimeIsStopped) {
    auto* loader = this->MakeLoader();
    loader->LoadSceneAdditive("Level_1");
    this->host().StepFrames(2);
    engine::Time::SetTimeScale(0.f);
    loader->UnLoadSceneAdditive("Level_1", 0.5f);
    // 120 frames are far longer than the 0.5 s delay, but with the time scale at 0 none of it
    // counts.
    this->host().StepFrames(120);
    EXPECT_EQ(this->Count("Level_1"), 1);

    engine::Time::SetTimeScale(1.f);
    this->host().StepFrames(20);
    EXPECT_EQ(this->Count("Level_1"), 1);  // 1/3 s of game time
    // This brings the total to 40 frames, or 2/3 s of game time, past the delay.
    this->host().StepFrames(20);
    EXPECT_EQ(this->Count("Level_1"), 0);
}

TYPED_TEST(SceneLoader, ImmediateUnloadAndUnloadOfAClosedSceneIsSilent) {
    auto* loader = this->MakeLoader();
    loader->LoadSceneAdditive("Level_1");
    this->host().StepFrames(2);
    loader->UnLoadSceneAdditive("Level_1", 0.f);
    this->host().StepFrames(2);
    EXPECT_EQ(this->Count("Level_1"), 0);
    engine::Log::Clear();
    // One scene was closed just above and the other was never opened. 60 frames outlast the 0.5 s
    // delay, so a late message would be caught as well.
    loader->UnLoadSceneAdditive("Level_1", 0.f);
    loader->UnLoadSceneAdditive("Level_3", 0.5f);
    this->host().StepFrames(60);
    EXPECT_TRUE(engine::Log::Entries().empty());
}

TYPED_TEST(SceneLoader, DisablingTheLoaderCancelsDelayedUnloads) {
    auto* loader = this->MakeLoader();
    loader->LoadSceneAdditive("Level_1");
    this->host().StepFrames(2);
    loader->UnLoadSceneAdditive("Level_1", 0.1f);
    // The loader is disabled before the 0.1 s have passed. 30 frames later the scene is still
    // open, so the wait was dropped.
    loader->SetEnabled(false);
    this->host().StepFrames(30);
    EXPECT_EQ(this->Count("Level_1"), 1);
}

TYPED_TEST(SceneLoader, ALoadThatOutlivesItsLoaderCallsNothing) {
    auto* loader = this->MakeLoader();
    bool called = false;
    loader->LoadSceneAdditive("Level_1", [&] { called = true; });
    // The loader is destroyed while the load is pending. The scene still opens, but the callback
    // must not run.
    engine::DestroyImmediate(&loader->sceneObject());
    this->host().StepFrames(3);
    EXPECT_FALSE(called);
    // The host is asked directly because the loader is gone.
    ASSERT_NE(this->host().Scenes().GetSceneByName("Level_1"), nullptr);
}
