/*
 * Checks the pictures written by the shot command and by play with --frames-dir, together with the
 * size parser behind their options. The commands write PNG files into a temporary folder. Sizes
 * are read from the file header, while tests about what is on screen compare whole files byte by
 * byte. Such a comparison only shows that two pictures differ, so the tests also check that a
 * picture was written at all.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/pictures/FrameRecorder.h"
#include "support/Command.h"
#include "support/TempDir.h"

using testsupport::RunPathrift;

namespace {

// Width and height from a PNG file's header; 0, 0 when it is no PNG.
std::pair<unsigned, unsigned> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type in 4 bytes
    // each, so the width is at byte 16 and the height at byte 20. 24 bytes cover both.
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // A missing file or one shorter than 24 bytes leaves the stream failed and ends here too.
    if (!in || h[0] != 0x89 || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    // PNG numbers have their high byte first: 0, 0, 7, 128 gives 7 * 256 + 128 = 1920. The top
    // byte is made unsigned before the shift, since an int would overflow from 128 up.
    auto be = [&](int at) {
        return (unsigned(h[at]) << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
    };
    return {be(16), be(20)};
}

}  // namespace

TEST(ShotCommand, WritesTheStartScreenAtTheAskedSize) {
    testsupport::TempDir dir;
    const auto out = dir.Path() / "start.png";
    auto r = RunPathrift("shot --size 108x192 --save-dir " + dir.Path().string() + " --out " + out.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(PngSize(out), (std::pair<unsigned, unsigned>{108, 192}));
}

TEST(ShotCommand, PlayWritesNumberedFrames) {
    testsupport::TempDir dir;
    const auto frames = dir.Path() / "frames";
    // The picture and save folders are kept apart, so the frames folder holds nothing of the save.
    auto r = RunPathrift("play --levels 1 --size 54x96 --frames-dir " + frames.string() +
                         " --frame-every 10 --save-dir " + (dir.Path() / "save").string());
    EXPECT_NE(r.output.find("1 level(s)"), std::string::npos) << r.output;
    // Level 1 takes over 20 s of game: frames at 0, 10, 20 s and on.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PngSize(app::FrameRecorder::NumberedFile(frames, i)),
                  (std::pair<unsigned, unsigned>{54, 96}))
            << "frame " << i;
}

TEST(ShotCommand, BadArgumentsGiveOneLineAndExitTwo) {
    testsupport::TempDir dir;
    // A usable output path for the shot cases that test another option, so that a missing --out is
    // not what makes them fail.
    const std::string out = " --out " + (dir.Path() / "x.png").string();
    const std::vector<std::string> cases = {"shot",
                                            "shot --out " + (dir.Path() / "x.jpg").string(),
                                            "shot --out /nonexistent-folder/x.png",
                                            "shot --size 10x10" + out,
                                            "shot --size 100" + out,
                                            "shot --at-seconds -1" + out,
                                            "play --size big --frames-dir " + dir.Path().string(),
                                            "shot --device flip-phone" + out,
                                            "shot --device notch --size 100x200" + out,
                                            "shot --banner -1" + out,
                                            "shot --at-seconds 1 --tap Canvas/X" + out,
                                            "play --device flip-phone",
                                            "play --banner 9000"};
    for (const std::string& args : cases) {
        auto r = RunPathrift(args);
        EXPECT_EQ(r.status, 2) << args << ": " << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << args << ": " << r.output;
    }
}

// Taps reach the menu before the frame is taken; a tap on nothing names what it missed.
TEST(ShotCommand, TapsOpenWhatTheyTapBeforeTheShot) {
    testsupport::TempDir dir;
    // Returns the run's result and the bytes of its picture. If no file was written the stream
    // does not open and the bytes are empty, which the missed tap relies on.
    auto shot = [&](const std::string& name, const std::string& taps) {
        const auto out = dir.Path() / (name + ".png");
        auto r = RunPathrift("shot --size 108x192 --save-dir " + (dir.Path() / "save").string() + taps +
                             " --out " + out.string());
        std::ifstream in(out, std::ios::binary);
        return std::make_pair(r, std::string((std::istreambuf_iterator<char>(in)), {}));
    };
    // Both shots use the same size and save folder, so the tap is the only difference in what was
    // asked.
    const auto [plainRun, plain] = shot("plain", "");
    const auto [tapRun, tapped] = shot(
        "settings", " --tap Canvas/SafeArea/Pages/Content/Page_Stage/Container/Screen_Start/BtnSettings");
    ASSERT_EQ(plainRun.status, 0) << plainRun.output;
    ASSERT_EQ(tapRun.status, 0) << tapRun.output;
    EXPECT_FALSE(plain.empty());
    EXPECT_NE(plain, tapped);  // the settings panel dims the menu
    // A well-formed path that finds no object fails with 1, not with the 2 of bad arguments, and
    // leaves no picture behind.
    const auto [missRun, missed] = shot("missed", " --tap Canvas/SafeArea/Nothing");
    EXPECT_EQ(missRun.status, 1);
    EXPECT_NE(missRun.output.find("--tap: no active UI object 'Canvas/SafeArea/Nothing' in the main scene"),
              std::string::npos)
        << missRun.output;
    EXPECT_TRUE(missed.empty());
}

// With --mode field the start screen is the field's, reached by the FIELD button.
TEST(ShotCommand, TheFieldModeDrawsTheFieldStartScreen) {
    testsupport::TempDir dir;
    // Each mode gets a save folder of its own, named after the shot, so neither run sees what the
    // other saved.
    auto shot = [&](const std::string& name, const std::string& args) {
        const auto out = dir.Path() / (name + ".png");
        auto r = RunPathrift("shot --size 108x192 --save-dir " + (dir.Path() / name).string() + args +
                             " --out " + out.string());
        std::ifstream in(out, std::ios::binary);
        return std::make_pair(r, std::string((std::istreambuf_iterator<char>(in)), {}));
    };
    const auto [laneRun, lane] = shot("lane", " --mode lane");
    const auto [fieldRun, field] = shot("field", " --mode field");
    ASSERT_EQ(laneRun.status, 0) << laneRun.output;
    ASSERT_EQ(fieldRun.status, 0) << fieldRun.output;
    // Without this check a missing field picture would also count as different from the lane one.
    EXPECT_FALSE(field.empty());
    EXPECT_NE(lane, field);
}

TEST(ShotCommand, SizesParseStrictly) {
    using app::FrameRecorder;
    // The first size is an ordinary one; the second has both limits, 16 and 8192, which are still
    // accepted.
    EXPECT_EQ(FrameRecorder::ParseSize("1080x1920"), (std::pair{1080, 1920}));
    EXPECT_EQ(FrameRecorder::ParseSize("16x8192"), (std::pair{16, 8192}));
    // 15 and 8193 lie just outside the limits. The others show that the whole text must match: no
    // capital X, no sign, no leading space and nothing left over after the height.
    for (const char* bad : {"", "x", "1080", "1080x", "x1920", "1080X1920", "15x100", "100x8193", "-5x100",
                            "100x100x", " 100x100", "123456x100"})
        EXPECT_FALSE(FrameRecorder::ParseSize(bad)) << bad;
}
