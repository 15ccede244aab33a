/*
 * Tests the sound agent, which plays, fades and stops the audio source on its own object, and the
 * sound system's static helpers for two-dimensional sounds and random clips. Fades advance once
 * per frame on game time, so the tests step fixed frames of 0.25 s and compare the source's volume
 * after each. The source's history shows which plays really reached it. Clips are plain values
 * owned by the test, and the source holds just their addresses.
 */
#include "game/kit/SoundAgent.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/GameTestHost.h"
#include "game/kit/SoundSystem.h"

namespace {

using Skirmora::SoundAgent;
using Skirmora::SoundSystem;
using FadeType = SoundAgent::FadeType;

// The length of 30 s is well beyond the few seconds a test runs, so a clip does not run out during
// a fade.
engine::AudioClip Clip(const char* name) {
    engine::AudioClip c;
    c.name = name;
    c.length = 30.f;
    return c;
}

// An agent on "Speaker" with its source; one frame of 0.25 s already run, so fades started
// now count that frame's game time first.
class SoundAgentTest : public gametest::GameTest {
protected:
    // The source is added before the agent, so the agent can find it on its object when it starts
    // up.
    void SetUp() override {
        GameTest::SetUp();
        auto* obj = engine::CreateObject("Speaker");
        source = obj->AddComponent<engine::AudioSource>();
        agent = obj->AddComponent<SoundAgent>();
        host().Step(kFrame);
    }
    static constexpr float kFrame = 0.25f;
    engine::AudioClip music = Clip("music");
    engine::AudioSource* source = nullptr;
    SoundAgent* agent = nullptr;
};

}  // namespace

TEST_F(SoundAgentTest, FadeInRisesLinearlyOnGameTimeAndCallsBackAfterTheDuration) {
    int completed = 0;
    agent->Play(&music, 0.8f, FadeType::FadeIn, 2.f, 0.f, [&] { ++completed; });
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->clip, &music);
    EXPECT_FLOAT_EQ(source->volume, 0.f);

    // Each frame adds 0.8 * 0.25 / 2 = 0.1 to the volume, so frame 8 writes the full 0.8. The
    // callback still waits, as the fade ends only on the frame after that.
    for (int frame = 1; frame <= 8; ++frame) {
        host().Step(kFrame);
        EXPECT_NEAR(source->volume, 0.8f * frame * kFrame / 2.f, 1e-5f) << frame;
        EXPECT_EQ(completed, 0) << frame;
    }
    host().Step(kFrame);  // the first frame past 2 s of game time
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(source->volume, 0.8f, 1e-5f);
    EXPECT_TRUE(source->IsPlaying());  // a fade-in does not stop the sound
    // Further frames show that the callback runs once and does not repeat.
    host().StepFrames(3, kFrame);
    EXPECT_EQ(completed, 1);
}

// Each frame writes the volume for the game time gathered before it, so a pause freezes the
// fade one frame after it begins and the fade resumes from the same volume.
TEST_F(SoundAgentTest, FadeOutFallsOnGameTimeThenStopsTheSourceAndCallsBack) {
    agent->Play(&music, 1.f);
    bool stoppedAtCallback = false;
    int completed = 0;
    // The callback notes whether the source had already stopped, which fixes the order: stop
    // first, then call back.
    agent->Stop(FadeType::FadeOut, 1.f, [&] {
        ++completed;
        stoppedAtCallback = !source->IsPlaying();
    });
    EXPECT_FLOAT_EQ(source->volume, 1.f);
    host().Step(kFrame);
    EXPECT_FLOAT_EQ(source->volume, 0.75f);

    // The first paused frame still writes 0.5, for the time of the frame before it. The other
    // three add nothing, so the volume stays there.
    engine::Time::SetTimeScale(0.f);
    host().StepFrames(4, kFrame);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    engine::Time::SetTimeScale(1.f);

    // The first frame after the pause repeats 0.5, because the paused frame before it gave no
    // time. The next two bring 0.25 and 0, and the source plays on until the frame after the zero.
    const float resumed[] = {0.5f, 0.25f, 0.f};
    for (float expected : resumed) {
        host().Step(kFrame);
        EXPECT_FLOAT_EQ(source->volume, expected);
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_EQ(completed, 0);
    }
    host().Step(kFrame);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(stoppedAtCallback);
}

TEST_F(SoundAgentTest, StopWithoutFadeIsImmediateAndNeverCallsBack) {
    agent->Play(&music, 1.f);
    int completed = 0;
    // Without a fade the duration and the callback are both ignored, so a caller must not rely on
    // the callback to learn that the sound ended.
    agent->Stop(FadeType::NoFade, 1.f, [&] { ++completed; });
    EXPECT_FALSE(source->IsPlaying());
    host().StepFrames(8, kFrame);
    EXPECT_EQ(completed, 0);
}

// A start can only fade in and a stop can only fade out. The opposite raises a logic_error that
// names the scene object.
TEST_F(SoundAgentTest, FadingTheWrongWayIsAProgrammingError) {
    // The last field tells whether the source should be playing after the refusal: a refused start
    // leaves it silent, a refused stop leaves it running.
    struct Case {
        std::function<void()> call;
        const char* message;
        bool playingAfter;
    };
    const Case cases[] = {
        {[&] { agent->Play(&music, 1.f, FadeType::FadeOut); },
         "Cant fade out a starting sound ! on : Speaker", false},
        {[&] { agent->Stop(FadeType::FadeIn); }, "Cant fade in a stoping sound ! on : Speaker", true},
    };
    engine::AudioClip other = Clip("other");
    for (const Case& c : cases) {
        // Both cases begin from a stopped source with another clip, so the first case leaves
        // nothing behind for the second.
        source->Stop();
        source->clip = &other;
        if (c.playingAfter) agent->Play(&other, 0.6f);
        try {
            c.call();
            // Reached only if the call did not throw.
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(source->IsPlaying(), c.playingAfter) << c.message;
    }
    // The refused start still left its clip on the source.
    source->Stop();
    // Play assigns the clip before it checks the fade direction, so the new clip stays on the
    // source although the call throws.
    source->clip = &other;
    EXPECT_THROW(agent->Play(&music, 1.f, FadeType::FadeOut), std::logic_error);
    EXPECT_EQ(source->clip, &music);
}

TEST_F(SoundAgentTest, PitchSpreadStaysUntilTheNextSpread) {
    // The fixed seed makes the random pitches the same on every run.
    engine::Random::InitState(3);
    for (int i = 0; i < 20; ++i) {
        agent->Play(&music, 1.f, FadeType::NoFade, 1.f, 0.1f);
        float spread = source->pitch;
        EXPECT_GE(spread, 0.9f);
        EXPECT_LE(spread, 1.1f);
        // A spread of 0 leaves the pitch alone and does not put it back to 1, so both calls below
        // keep the value drawn by the last spread.
        agent->Play(&music, 1.f, FadeType::NoFade, 1.f, 0.f);
        agent->PlayOneShot(&music, 1.f, 0.f);
        EXPECT_FLOAT_EQ(source->pitch, spread);
    }
}

TEST_F(SoundAgentTest, NegativeVolumeKeepsThePresentOneAndMissingClipsDoNothing) {
    source->volume = 0.3f;
    // Leaving out the volume passes a negative default, which means the source's present volume is
    // kept.
    agent->Play(&music);
    EXPECT_FLOAT_EQ(source->volume, 0.3f);
    // A one-shot writes its volume to the source as well, so the value remains for later sounds.
    agent->PlayOneShot(&music, 0.7f);
    EXPECT_FLOAT_EQ(source->volume, 0.7f);
    agent->PlayOneShot(&music);
    EXPECT_FLOAT_EQ(source->volume, 0.7f);

    source->Stop();
    // The history length is taken first, so an unchanged length proves that the null clips never
    // reached the source.
    auto played = source->History().size();
    agent->Play(nullptr, 1.f);
    agent->PlayOneShot(nullptr, 1.f);
    EXPECT_EQ(source->History().size(), played);
    EXPECT_FALSE(source->IsPlaying());

    // Replay of the clip already on the source, at the given volume.
    agent->Play(0.4f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
}

TEST_F(SoundAgentTest, AgentWithoutSourceIgnoresEverything) {
    auto* bare = engine::CreateObject("Bare")->AddComponent<SoundAgent>();
    EXPECT_EQ(bare->GetAudioSource(), nullptr);
    // Without a source even the wrong fade directions do not throw, so the check for the source
    // comes before the check of the direction.
    EXPECT_NO_THROW(bare->Play(&music, 1.f, FadeType::FadeOut));
    EXPECT_NO_THROW(bare->Stop(FadeType::FadeIn));
    bare->Play(1.f);
    bare->PlayOneShot(&music);
    bare->StopSource();
    EXPECT_EQ(agent->GetAudioSource(), source);
}

TEST_F(SoundAgentTest, SoundSystemPublishesItsSourceForTwoDimensionalSounds) {
    auto* shared = engine::CreateObject("Shared2D")->AddComponent<engine::AudioSource>();
    SoundSystem::PlayOneShot_2D(&music);  // nothing published yet
    EXPECT_TRUE(shared->History().empty());

    auto* sysObj = engine::CreateObject("Sound");
    // The object stays inactive while the shared source is assigned. If it were active, the system
    // would publish before the field was set.
    sysObj->SetActive(false);  // publishes when created, i.e. at its first activation
    sysObj->AddComponent<SoundSystem>()->oneShot2DSource = shared;
    sysObj->SetActive(true);
    EXPECT_EQ(SoundSystem::OneShot2DSource.Get(), shared);
    shared->volume = 0.5f;
    SoundSystem::PlayOneShot_2D(&music, 0.5f);
    SoundSystem::PlayOneShot_2D(nullptr);
    // One entry only: the call before publishing and the null clip left no trace.
    ASSERT_EQ(shared->History().size(), 1u);
    EXPECT_TRUE(shared->History()[0].oneShot);
    // The history holds the source's volume times the one given: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(shared->History()[0].volume, 0.25f);

    // Both values start out different from those expected below, so the checks show that Play_2D
    // wrote them.
    source->spatialize = true;
    source->spatialBlend = 0.2f;
    SoundSystem::Play_2D(*agent, &music, 0.9f);
    EXPECT_FALSE(source->spatialize);
    EXPECT_FLOAT_EQ(source->spatialBlend, 1.f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.9f);

    // The published source is static and would otherwise outlast this test's scene.
    game::ResetGameState();
    EXPECT_FALSE(SoundSystem::OneShot2DSource);
}

TEST_F(SoundAgentTest, RandomClipDrawsFromTheWholeList) {
    engine::AudioClip a = Clip("a"), b = Clip("b");
    // An empty list gives null, which the play calls accept as nothing to play.
    EXPECT_EQ(SoundSystem::GetRandomClip({}), nullptr);
    EXPECT_EQ(SoundSystem::GetRandomClip({&a}), &a);
    engine::Random::InitState(11);
    int countA = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        const engine::AudioClip* c = SoundSystem::GetRandomClip({&a, &b});
        ASSERT_TRUE(c == &a || c == &b);
        if (c == &a) ++countA;
    }
    // An even draw gives about 1000 of 2000. The margin of 200 is wide, so the check catches a
    // clip that is left out or strongly favoured, not a slight bias.
    EXPECT_NEAR(countA, draws / 2, draws / 10);
}
