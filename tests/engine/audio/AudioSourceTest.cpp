/*
 * Checks how a source keeps time for its clips, without an output attached. Clip makes clips that
 * have a length and no samples, so playing and ending rest on the stated length, the pitch and the
 * frames stepped. The tests read IsPlaying, Time and History, which notes the plays a source has
 * begun. The last one loads a source from content and finds it already playing.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

engine::AudioClip Clip(const char* name, float length) {
    engine::AudioClip c;
    c.name = name;
    c.length = length;
    return c;
}

}  // namespace

TEST(AudioSource, ClipPlaysForItsLengthInRealTimeOverPitch) {
    struct Case {
        float pitch;
        int framesStillPlaying;  // at 1/60 s
    };
    // A clip lasts its length divided by its pitch: 1 s is 60 frames at pitch 1 and 30 at pitch 2.
    // The checks fall five frames to either side, at 55 and 65 or at 25 and 35, so rounding in the
    // frame times cannot tip them.
    for (const Case& c : {Case{1.f, 55}, Case{2.f, 25}}) {
        engine::Host host;
        engine::Time::SetTimeScale(0.f);  // sound ignores the game's pause
        auto clip = Clip("theme", 1.f);
        auto* src = engine::CreateObject("Speaker")->AddComponent<engine::AudioSource>();
        src->clip = &clip;
        src->pitch = c.pitch;
        src->Play();
        host.StepFrames(c.framesStillPlaying, 1.f / 60.f);
        EXPECT_TRUE(src->IsPlaying()) << c.pitch;
        host.StepFrames(10, 1.f / 60.f);
        EXPECT_FALSE(src->IsPlaying()) << c.pitch;
    }
}

TEST(AudioSource, OneShotsPlayOnTopAndStopEndsEverything) {
    engine::Host host;
    auto longClip = Clip("music", 10.f), shortClip = Clip("hit", 0.25f);
    auto* src = engine::CreateObject("Speaker")->AddComponent<engine::AudioSource>();
    src->volume = 0.5f;
    src->PlayOneShot(&shortClip, 0.5f);
    // A null clip is ignored and leaves no entry, which is why the history below holds three plays
    // and not four.
    src->PlayOneShot(nullptr);
    EXPECT_TRUE(src->IsPlaying());
    // 20 frames are 0.33 s, past the 0.25 s of the short clip.
    host.StepFrames(20, 1.f / 60.f);
    EXPECT_FALSE(src->IsPlaying());

    src->clip = &longClip;
    src->Play();
    src->PlayOneShot(&shortClip);
    src->Stop();
    EXPECT_FALSE(src->IsPlaying());

    ASSERT_EQ(src->History().size(), 3u);
    EXPECT_EQ(src->History()[0].clip, "hit");
    EXPECT_TRUE(src->History()[0].oneShot);
    // The history keeps the effective volume: the source's 0.5 times the call's 0.5.
    EXPECT_FLOAT_EQ(src->History()[0].volume, 0.25f);
    EXPECT_FALSE(src->History()[1].oneShot);
}

TEST(AudioSource, LoopingAndDisabledSources) {
    engine::Host host;
    auto clip = Clip("loop", 0.5f);
    auto* src = engine::CreateObject("Speaker")->AddComponent<engine::AudioSource>();
    src->clip = &clip;
    src->loop = true;
    src->Play();
    // 90 frames are 1.5 s, three times the clip's length, so the loop has wrapped and Time must
    // still lie inside the clip.
    host.StepFrames(90, 1.f / 60.f);
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_LT(src->Time(), 0.5f);
    src->SetEnabled(false);  // a switched-off source is silent
    EXPECT_FALSE(src->IsPlaying());
}

TEST(AudioSource, PlaysOnAwakeFromContent) {
    engine::Host host(engine::Host::Settings{PATHRIFT_TEST_FIXTURES, {}, 0});
    const auto* tpl = host.Assets().Load<engine::ObjectTemplate>("audio/Speaker");
    ASSERT_NE(tpl, nullptr);
    auto* src = engine::Instantiate(*tpl)->GetComponent<engine::AudioSource>();
    ASSERT_NE(src, nullptr);
    // Play is not called here; instantiating the template has started the source.
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_EQ(src->History().at(0).clip, "theme");
}
