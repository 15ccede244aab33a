/*
 * Plays screen intros and outros by stepping a Host frame by frame, and checks when their
 * callbacks fire and what state the screen is left in. A play runs for its duration in real time,
 * calls its callback once at the end and leaves entries in the host's ScreenAnimations records.
 * The last test loads a screen from fixture content and checks the components that came with it.
 */
#include <gtest/gtest.h>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/services/HealthBarLibrary.h"
#include "engine/services/OutlineEffect.h"
#include "engine/services/ScreenAnimations.h"
#include "engine/services/ShineEffect.h"

TEST(ScreenAnimator, IntroAndOutroEndOnRealTimeWhileThePauseHolds) {
    engine::Host host;
    // A time scale of 0 is the pause: scaled time stands still, so any progress below comes from
    // real time.
    engine::Time::SetTimeScale(0.f);
    auto* screen = engine::CreateObject("Screen_Victory")->AddComponent<engine::ScreenAnimator>();
    screen->introDuration = 0.3f;
    screen->outroDuration = 0.5f;
    int intro = 0, outro = 0;
    screen->PlayIntro([&] { ++intro; });
    EXPECT_TRUE(screen->IsShown());
    // 15 frames are 0.25 s of the 0.3 s intro, hence the progress of 0.25 / 0.3 = 0.833. The 5
    // frames after that pass the end at 0.333 s.
    host.StepFrames(15, 1.f / 60.f);
    EXPECT_EQ(intro, 0);
    EXPECT_NEAR(screen->Progress(), 0.833f, 0.01f);
    host.StepFrames(5, 1.f / 60.f);
    EXPECT_EQ(intro, 1);
    EXPECT_FALSE(screen->IsPlaying());

    screen->PlayOutro([&] { ++outro; });
    screen->sceneObject().SetActive(false);  // a hidden screen still reports the end
    // 31 frames are about 0.517 s, just past the 0.5 s outro.
    host.StepFrames(31, 1.f / 60.f);
    EXPECT_EQ(outro, 1);
    EXPECT_FALSE(screen->IsShown());
    host.StepFrames(30, 1.f / 60.f);
    EXPECT_EQ(intro + outro, 2);  // each callback once

    const auto& records = host.System<engine::ScreenAnimations>().Records();
    // Two plays leave four records, and the last one is the finished outro.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3].object, "Screen_Victory");
    EXPECT_EQ(records[3].kind, engine::ScreenAnimation::Outro);
    EXPECT_TRUE(records[3].ended);
}

TEST(ScreenAnimator, ANewPlayDropsTheRunningCallback) {
    engine::Host host;
    auto* popup = engine::CreateObject("Popup")->AddComponent<engine::ScreenAnimator>();
    popup->deactivateOnOutroEnd = true;
    int intro = 0, outro = 0;
    popup->PlayIntro([&] { ++intro; });
    // The intro is still running after 0.1 s when the outro replaces it. Its callback is
    // discarded, neither called early nor later on.
    host.Step(0.1f);
    popup->PlayOutro([&] { ++outro; });
    host.StepFrames(30, 1.f / 60.f);
    EXPECT_EQ(intro, 0);
    EXPECT_EQ(outro, 1);
    EXPECT_FALSE(popup->sceneObject().ActiveSelf());  // the outro hides it
}

TEST(ScreenAnimator, ScreenEffectsFromContent) {
    engine::Host host(engine::Host::Settings{PATHRIFT_TEST_FIXTURES, {}, 0});
    const auto* tpl = host.Assets().Load<engine::ObjectTemplate>("services/Screen");
    ASSERT_NE(tpl, nullptr);
    engine::SceneObject* screen = engine::Instantiate(*tpl);
    ASSERT_NE(screen, nullptr);
    auto* animator = screen->GetComponent<engine::ScreenAnimator>();
    EXPECT_EQ(animator->Playing(), engine::ScreenAnimation::Intro);  // plays when enabled
    EXPECT_FLOAT_EQ(animator->outroDuration, 0.25f);

    auto* shine = screen->GetComponent<engine::ShineEffect>();
    EXPECT_TRUE(shine->IsShining());
    // Disabling the component is enough to stop the shine.
    shine->SetEnabled(false);
    EXPECT_FALSE(shine->IsShining());

    auto* outline = screen->GetComponent<engine::OutlineEffect>();
    EXPECT_FLOAT_EQ(outline->Width(), 0.5f);
    EXPECT_EQ(outline->GetColor(), (engine::Color{0, 1, 0, 1}));
    // A width of 0 hides the outline while the component itself stays enabled.
    outline->SetWidth(0.f);
    EXPECT_FALSE(outline->IsVisible());

    engine::Transform* bars = screen->transform().Find("Bars");
    ASSERT_NE(bars, nullptr);
    // Instantiating the template also makes its "Bars" child the container of the host's health
    // bar library.
    EXPECT_EQ(host.System<engine::HealthBarLibrary>().Container(), &bars->sceneObject());
}
