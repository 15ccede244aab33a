/*
 * Loads audio clip assets from JSON and checks what comes from the sound file they name: the
 * samples, the rate and the length. Faulty files, forbidden paths and a stated length that
 * disagrees with the sound must each give no clip and a single content error. The bad cases write
 * their assets into a temporary content folder that the host reads from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "support/TempDir.h"

TEST(AudioClip, SoundFileGivesTheDataAndTheLength) {
    engine::Host host(engine::Host::Settings{PATHRIFT_TEST_FIXTURES, {}, 0});
    const auto* clip = host.Assets().Load<engine::AudioClip>("audio/Beep");
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(clip->Sound(), nullptr);
    EXPECT_EQ(clip->Sound()->Frames(), 800u);
    EXPECT_EQ(clip->Sound()->sampleRate, 8000);
    // The length follows from the data: 800 frames at 8000 per second are 0.1 s.
    EXPECT_FLOAT_EQ(clip->length, 0.1f);
    EXPECT_EQ(clip->Name(), "Beep");
}

TEST(AudioClip, BadSoundFilesAreContentErrors) {
    testsupport::TempDir dir;
    dir.Write("audio/garbage.wav", "not a sound at all");
    // The explicit size of 44 is needed because the literal holds zero bytes; built from the
    // pointer alone, the string would end at the first of them.
    dir.Write(
        "audio/tone.wav",
        std::string(
            "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0data\0\0\0\0",
            44));
    struct Case {
        const char* json;
        const char* message;
    };
    // The last three are refused for the path itself: one climbs out of the content folder, one is
    // absolute and one has the wrong extension. None of those files exists here, yet the error is
    // about the path and not about opening it.
    const Case cases[] = {
        {R"({"type": "AudioClip", "file": "audio/missing.wav"})",
         "sound file 'audio/missing.wav': cannot open"},
        {R"({"type": "AudioClip", "file": "audio/garbage.wav"})", "not a RIFF/WAVE file"},
        {R"({"type": "AudioClip", "file": "audio/tone.wav"})", "holds no samples"},
        {R"({"type": "AudioClip", "file": "../secret.wav"})", "must be a path inside content/"},
        {R"({"type": "AudioClip", "file": "/etc/passwd.wav"})", "must be a path inside content/"},
        {R"({"type": "AudioClip", "file": "audio/tone.ogg"})", "must be a .wav file"},
    };
    engine::Host host(engine::Host::Settings{dir.Path(), {}, 0});
    int n = 0;
    for (const Case& c : cases) {
        // A new name for each case keeps a clip loaded earlier from standing in for this one.
        const std::string file = "audio/clip" + std::to_string(n++) + ".json";
        dir.Write(file, c.json);
        std::vector<engine::ContentError> errors;
        EXPECT_EQ(host.Assets().LoadFile(file, errors), nullptr) << c.json;
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_EQ(errors[0].file, file);
        // The error points at the JSON member at fault, here "file", even when the fault lies in
        // the sound file's contents.
        EXPECT_EQ(errors[0].pointer, "/file");
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].Text();
    }
}

TEST(AudioClip, AStatedLengthMustAgreeWithTheFile) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "audio");
    // A clip's file must lie inside the content folder, so the fixture's sound is copied in.
    std::filesystem::copy_file(std::filesystem::path(PATHRIFT_TEST_FIXTURES) / "audio/beep.wav",
                               dir.Path() / "audio/beep.wav");
    dir.Write("audio/Right.json", R"({"type": "AudioClip", "file": "audio/beep.wav", "length": 0.1})");
    dir.Write("audio/Wrong.json", R"({"type": "AudioClip", "file": "audio/beep.wav", "length": 0.5})");
    engine::Host host(engine::Host::Settings{dir.Path(), {}, 0});
    std::vector<engine::ContentError> errors;
    EXPECT_NE(host.Assets().LoadFile("audio/Right", errors), nullptr);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(host.Assets().LoadFile("audio/Wrong", errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("length 0.5 disagrees with sound file 'audio/beep.wav' (0.100 s)"),
              std::string::npos)
        << errors[0].Text();
}
