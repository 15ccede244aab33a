/*
 * Builds small WAV files in memory, byte by byte, and checks what WavReader makes of them. Wav()
 * wraps sample bytes in a RIFF container described by a Format, and the tests pass the result to
 * Parse, which gives back a sound or an empty result with the reason in a string. The bad inputs
 * are cut from a good file, altered, or built with a format to be refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/WavReader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF stores its numbers: 0x4000 becomes 00 40. Bits above the sixteenth are
// dropped.
void Put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}
void PutTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// The cases fill this by position, so the order of the members matters: {1, 1, 2, 1000, 16} is
// stereo at 1000 Hz with 16 bits.
struct Format {
    unsigned tag = 1;  // 1 PCM, 3 float, 0xFFFE extensible
    unsigned subFormat = 1;
    unsigned channels = 1;
    unsigned rate = 22050;
    unsigned bits = 16;
};

// A whole file: a "fmt " chunk for `f`, an odd-sized chunk to skip, and the data.
Bytes Wav(const Format& f, const Bytes& data) {
    Bytes fmt;
    Put16(fmt, f.tag);
    Put16(fmt, f.channels);
    Put32(fmt, f.rate);
    Put32(fmt, f.rate * f.channels * f.bits / 8);
    Put16(fmt, f.channels * f.bits / 8);
    Put16(fmt, f.bits);
    // The 22 counts the bytes after it: 2 for the bits, 4 for the channel mask and 16 for the
    // sub-format, whose first two bytes hold the code.
    if (f.tag == 0xFFFE) {
        Put16(fmt, 22);
        Put16(fmt, f.bits);
        Put32(fmt, 0);
        Put16(fmt, f.subFormat);
        for (int i = 0; i < 14; ++i) fmt.push_back(0);
    }
    Bytes body;
    PutTag(body, "WAVE");
    PutTag(body, "fmt ");
    Put32(body, static_cast<std::uint32_t>(fmt.size()));
    body.insert(body.end(), fmt.begin(), fmt.end());
    PutTag(body, "LIST");
    // The size leaves out the pad byte. A reader that skips just 3 bytes lands on the 0 and misses
    // the "data" tag behind it.
    Put32(body, 3);
    body.insert(body.end(), {'a', 'b', 'c', 0});  // padded to even
    PutTag(body, "data");
    Put32(body, static_cast<std::uint32_t>(data.size()));
    body.insert(body.end(), data.begin(), data.end());
    Bytes file;
    PutTag(file, "RIFF");
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes Floats(std::initializer_list<float> values) {
    Bytes b;
    for (float v : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Put32(b, bits);
    }
    return b;
}

}  // namespace

// 8-bit samples are unsigned around 128, so 255 gives 127 * 256 = 32512. In 24 bits the lowest
// byte falls away: 0x400012 becomes 0x4000 = 16384. Float 2.0 is held at 32767, and the tolerance
// of 1 allows for rounding 0.5 * 32767.
TEST(WavReader, EveryEncodingComesOutAsSixteenBits) {
    struct Case {
        const char* what;
        Format format;
        Bytes data;
        std::vector<std::int16_t> expected;
    };
    const Case cases[] = {
        {"16-bit", {}, {0x00, 0x40, 0x00, 0xc0}, {16384, -16384}},
        {"8-bit", {1, 1, 1, 22050, 8}, {128, 255, 0}, {0, 127 * 256, -128 * 256}},
        {"24-bit", {1, 1, 1, 22050, 24}, {0x12, 0x00, 0x40, 0xff, 0xff, 0xff}, {16384, -1}},
        {"32-bit", {1, 1, 1, 22050, 32}, {0, 0, 0x00, 0x40}, {16384}},
        {"float", {3, 1, 1, 22050, 32}, Floats({0.5f, -1.f, 2.f}), {16384, -32767, 32767}},
        {"extensible float", {0xFFFE, 3, 1, 22050, 32}, Floats({0.25f}), {8192}},
        {"extensible stereo", {0xFFFE, 1, 2, 44100, 16}, {0x00, 0x40, 0x00, 0xc0}, {16384, -16384}},
    };
    for (const Case& c : cases) {
        std::string why;
        auto sound = engine::WavReader::Parse(Wav(c.format, c.data), why);
        ASSERT_TRUE(sound) << c.what << ": " << why;
        EXPECT_EQ(sound->channels, static_cast<int>(c.format.channels)) << c.what;
        EXPECT_EQ(sound->sampleRate, static_cast<int>(c.format.rate)) << c.what;
        ASSERT_EQ(sound->samples.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(sound->samples[i], c.expected[i], 1) << c.what << " sample " << i;
    }
}

TEST(WavReader, LengthFollowsFramesAndRate) {
    std::string why;
    // Two 16-bit channels make 4 bytes a frame, so 2000 bytes are 500 frames, half a second at
    // 1000 Hz.
    auto sound = engine::WavReader::Parse(Wav({1, 1, 2, 1000, 16}, Bytes(4 * 500, 0)), why);
    ASSERT_TRUE(sound) << why;
    EXPECT_EQ(sound->Frames(), 500u);
    EXPECT_FLOAT_EQ(sound->Seconds(), 0.5f);
}

TEST(WavReader, BadFilesSayWhatIsWrong) {
    const Bytes good = Wav({}, {0, 0, 0, 0});
    // The data chunk still claims 4 bytes while 2 remain.
    Bytes truncated(good.begin(), good.end() - 2);
    // 12 bytes of RIFF header, 8 of chunk header and 16 of format: the file ends just before the
    // LIST chunk.
    Bytes noData(good.begin(), good.begin() + 12 + 8 + 16);
    Bytes notRiff = good;
    notRiff[0] = 'X';
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;
    };
    const Case cases[] = {
        {"not RIFF", notRiff, "not a RIFF/WAVE file"},
        {"empty", {}, "not a RIFF/WAVE file"},
        {"truncated", truncated, "runs past the end of the file"},
        {"no data", noData, "no 'data' chunk"},
        {"three channels", Wav({1, 1, 3, 22050, 16}, Bytes(6, 0)), "3 channels"},
        {"12-bit", Wav({1, 1, 1, 22050, 12}, Bytes(2, 0)), "12-bit integer samples"},
        {"64-bit float", Wav({3, 1, 1, 22050, 64}, Bytes(8, 0)), "64-bit float"},
        {"compressed", Wav({2, 1, 1, 22050, 16}, Bytes(2, 0)), "neither integer PCM nor float"},
        {"partial frame", Wav({1, 1, 2, 22050, 16}, Bytes(6, 0)), "not a whole number of frames"},
        {"no rate", Wav({1, 1, 1, 0, 16}, Bytes(2, 0)), "sample rate 0 Hz"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(engine::WavReader::Parse(c.file, why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

TEST(WavReader, MissingFileNamesIt) {
    std::string why;
    EXPECT_FALSE(engine::WavReader::ReadFile("/nonexistent/x.wav", why));
    EXPECT_NE(why.find("/nonexistent/x.wav"), std::string::npos) << why;
}
