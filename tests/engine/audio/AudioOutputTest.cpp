/*
 * Checks what the audio manager and its sources send to the platform's output. RecordingOutput
 * turns each call into a line of text, and the fixture installs it before a test plays something.
 * Starts, changes and stops are queued and arrive when the host steps a frame, so the tests act,
 * step and then compare the lines; pausing the whole output goes through at once. Voice ids count
 * up from 1 in each test, which lets the expected lines name them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"

namespace {

// What reached the platform's side, one line per call.
class RecordingOutput : public engine::AudioOutput {
public:
    explicit RecordingOutput(std::vector<std::string>& calls) : calls_(calls) {}
    void Start(engine::VoiceId v, const engine::PcmSound& s, const engine::VoiceSettings& o) override {
        // Two decimals make the lines comparable as text in spite of float rounding.
        calls_.push_back(fmt::format("start {} {} frames vol {:.2f} pitch {:.2f}{}", v, s.Frames(), o.volume,
                                     o.pitch, o.loop ? " loop" : ""));
    }
    void Change(engine::VoiceId v, float volume, float pitch) override {
        calls_.push_back(fmt::format("change {} vol {:.2f} pitch {:.2f}", v, volume, pitch));
    }
    void Pause(engine::VoiceId v, bool paused) override {
        calls_.push_back(fmt::format("{} {}", paused ? "pause" : "resume", v));
    }
    void Stop(engine::VoiceId v) override { calls_.push_back(fmt::format("stop {}", v)); }
    void PauseAll(bool paused) override { calls_.push_back(paused ? "pause all" : "resume all"); }

private:
    std::vector<std::string>& calls_;
};

// At 1000 frames per second in mono, a frame is a millisecond: Tone(250) lasts 0.25 s.
engine::PcmSound Tone(int frames) {
    engine::PcmSound s;
    s.sampleRate = 1000;
    s.channels = 1;
    s.samples.assign(static_cast<std::size_t>(frames), 1000);
    return s;
}

struct AudioOutputTest : ::testing::Test {
    engine::Host host;
    std::vector<std::string> calls;
    engine::AudioManager& audio = host.System<engine::AudioManager>();
    engine::AudioClip hit, silent;

    void SetUp() override {
        audio.SetOutput(std::make_unique<RecordingOutput>(calls));
        hit.name = "hit";
        hit.SetSound(Tone(250));
        silent.name = "silent";
        // Has a length but no sound data, so it can be played by a source yet gives the output
        // nothing to start.
        silent.length = 1.f;
    }
    // Makes a new object on each call, so two calls give two independent sources.
    engine::AudioSource* Source() {
        return engine::CreateObject("Speaker")->AddComponent<engine::AudioSource>();
    }
};

}  // namespace

TEST_F(AudioOutputTest, ASoundClipTakesItsLengthFromItsData) {
    EXPECT_FLOAT_EQ(hit.length, 0.25f);
}

TEST_F(AudioOutputTest, VoicesReachTheOutputAtTheEndOfTheFrame) {
    engine::SoundGroup group;
    group.name = "Hit";
    group.clips = {&hit};
    group.volume = 0.5f;
    audio.AddGroup(group);
    // The group's volume and the call's multiply: 0.5 * 0.8 gives the 0.40 expected below.
    audio.PlaySound("Hit", 0.8f);
    auto* src = Source();
    src->clip = &hit;
    src->loop = true;
    src->Play();
    EXPECT_TRUE(calls.empty());  // queued until the frame's camera phase
    host.Step(1.f / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start 1 250 frames vol 0.40 pitch 1.00",
                                               "start 2 250 frames vol 1.00 pitch 1.00 loop"}));
}

TEST_F(AudioOutputTest, AVoiceStartedAndStoppedInOneFrameNeverSounds) {
    auto* src = Source();
    src->clip = &hit;
    src->Play();
    src->SetEnabled(false);  // a screen shown at load and hidden at its first run
    auto* other = Source();
    other->clip = &hit;
    other->Play();
    host.Step(1.f / 60.f);
    // The dropped voice had already taken id 1, so the other one starts as 2, and no stop is sent
    // for a voice the output has not heard of.
    EXPECT_EQ(calls, (std::vector<std::string>{"start 2 250 frames vol 1.00 pitch 1.00"}));
}

TEST_F(AudioOutputTest, SourceChangesFollowTheirVoices) {
    auto* src = Source();
    src->clip = &hit;
    src->loop = true;
    src->Play();
    src->PlayOneShot(&hit, 0.5f);
    host.Step(1.f / 60.f);
    calls.clear();

    // The source's volume scales both voices: the clip goes from 1 to 0.50, and the one-shot
    // started at 0.5 goes to 0.5 * 0.5 = 0.25.
    src->volume = 0.5f;  // a fade writes the volume every frame
    host.Step(1.f / 60.f);
    // Muting sends volume 0 and leaves the voices running. It reaches the output together with the
    // new pitch, as one change per voice for the frame.
    src->mute = true;
    src->pitch = 1.5f;
    host.Step(1.f / 60.f);
    // Pause and UnPause act on the clip's voice alone, while Stop ends the one-shot too. The three
    // calls fall in one frame and still arrive in the order they were made.
    src->Pause();
    src->UnPause();
    src->Stop();
    host.Step(1.f / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"change 1 vol 0.50 pitch 1.00", "change 2 vol 0.25 pitch 1.00",
                                               "change 1 vol 0.00 pitch 1.50", "change 2 vol 0.00 pitch 1.50",
                                               "pause 1", "resume 1", "stop 1", "stop 2"}));
}

TEST_F(AudioOutputTest, ClipsWithoutSoundAndAnEndedVoiceSendNothing) {
    auto* src = Source();
    src->clip = &silent;
    src->Play();
    host.Step(1.f / 60.f);
    EXPECT_TRUE(calls.empty());

    src->clip = &hit;
    src->Play();
    // 20 frames are 0.33 s. After that the source must have let go of the voice, or the Stop and
    // the volume change below would send lines for an id that has ended.
    host.StepFrames(20, 1.f / 60.f);  // past its 0.25 s: it ended on its own, tail and all
    calls.clear();
    src->Stop();
    src->volume = 0.2f;
    host.Step(1.f / 60.f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(AudioOutputTest, TheApplicationPauseHoldsEveryVoice) {
    host.ApplicationPause(true);
    host.ApplicationPause(false);
    // No frame is stepped here: the pause cannot wait for one, as it must arrive at once.
    EXPECT_EQ(calls, (std::vector<std::string>{"pause all", "resume all"}));
}

TEST(AudioOutput, WithoutAnOutputNothingIsQueued) {
    engine::Host host;
    engine::AudioClip clip;
    clip.SetSound(Tone(10));
    // Id 0 stands for no voice; real ids start at 1.
    EXPECT_EQ(host.System<engine::AudioManager>().StartVoice(clip, {}), 0u);
}

// Sound off holds what plays and starts nothing new; the application's own pause and resume
// leave a muted game silent.
TEST_F(AudioOutputTest, MutedAudioHoldsItsVoicesAndStartsNone) {
    engine::SoundGroup group;
    group.name = "Hit";
    group.clips = {&hit};
    audio.AddGroup(group);
    auto* src = Source();
    src->clip = &hit;
    src->loop = true;
    src->Play();
    host.Step(1.f / 60.f);
    calls.clear();

    audio.SetMuted(true);
    audio.SetMuted(true);
    // Still recorded as a play, as the count of 1 below shows, but it takes no voice: the next
    // sound to start gets id 2, right after the looping source's 1.
    audio.PlaySound("Hit");
    host.Step(1.f / 60.f);
    audio.OnApplicationPause(true);
    // The application's resume must not wake a muted game. No "resume all" is expected until
    // SetMuted(false), and the calls before it bring pauses alone.
    audio.OnApplicationPause(false);
    EXPECT_EQ(audio.PlayCount("Hit"), 1);
    audio.SetMuted(false);
    audio.PlaySound("Hit");
    host.Step(1.f / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"pause all", "pause all", "pause all", "resume all",
                                               "start 2 250 frames vol 1.00 pitch 1.00"}));
}
