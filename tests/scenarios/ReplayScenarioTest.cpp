// Determinism and replays on the real content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/replay/StateHash.h"
#include "engine/core/Time.h"
#include "scenarios/ScenarioSupport.h"
#include "support/Command.h"
#include "support/TempDir.h"

namespace {

using namespace scenario;

// The game's fingerprint after every second of game time of a run.
std::vector<std::uint64_t> SecondBySecond(const std::string& bot, unsigned seed, int levels) {
    // Each call gets a save folder of its own, so the second run with the same seed cannot start
    // from progress the first one stored.
    testsupport::TempDir saves;
    auto options = Options(saves.Path(), bot, levels);
    options.seed = seed;
    app::PlayRunner runner(options);
    std::vector<std::uint64_t> hashes;
    // Starting at 0 leaves second 0 without a fingerprint, so hashes[0] belongs to game second 1.
    long second = 0;
    runner.afterFrame.Add(engine::DelegateKey::Explicit(&hashes), [&] {
        const auto now = static_cast<long>(std::floor(engine::Time::Now()));
        // Several frames share one whole second, and the first of them supplies the fingerprint.
        // With frames at 0.98, 1.00 and 1.02 the floors are 0, 1 and 1: the first is skipped, the
        // second is hashed, the third is skipped again.
        if (now <= second) return;
        second = now;
        hashes.push_back(app::StateHash::Game());
    });
    const auto summary = runner.Run();
    // EXPECT is needed here, because the ASSERT macros return without a value and so do not
    // compile in a function that returns a vector.
    EXPECT_EQ(summary.failure, "");
    EXPECT_EQ(summary.levels.size(), static_cast<std::size_t>(levels));
    return hashes;
}

TEST(Determinism, TheSameSeedAndInputsGiveTheSameGameEverySecond) {
    ASSERT_TRUE(MissingLevel(2).empty());
    const auto first = SecondBySecond("random", 5, 2);
    const auto second = SecondBySecond("random", 5, 2);
    // Two empty or very short runs would agree trivially, so the comparison has to cover more than
    // 30 game seconds.
    ASSERT_GT(first.size(), 30u);
    // The loop below indexes both vectors by the first one's size, so the sizes must match before
    // it starts.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i]) << "at game second " << i + 1;
    // The fingerprint sees the game: another player's taps make another game within the first level.
    const auto other = SecondBySecond("random", 6, 1);
    // std::equal with three iterators reads other.size() elements from first, so first must be at
    // least that long. This holds as long as one level with seed 6 does not outlast two levels
    // with seed 5.
    ASSERT_LE(other.size(), first.size());
    EXPECT_FALSE(std::equal(other.begin(), other.end(), first.begin()));
}

// A closing newline adds no extra entry: "a\nb\n" gives two lines and an empty text gives none.
// The one-line checks on refusals rely on this, while a blank line in the middle would count.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The level reports of `--json` output, as printed, and its summary without the wall-clock figures.
struct Report {
    // Kept as raw text, so a comparison also catches a change in number formatting or key order
    // that parsed values would hide.
    std::vector<std::string> levels;
    nlohmann::json summary;
};
Report ReadReport(const std::string& text) {
    Report r;
    for (const auto& line : Lines(text)) {
        // With exceptions turned off, a line that is not JSON comes back as a discarded value and
        // is skipped instead of ending the test.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        if (j.contains("summary")) {
            j.erase("real_seconds");
            j.erase("speedup");
            r.summary = j;
        } else {
            // A JSON line without a "summary" key counts as a level report, so the size of this
            // list is the number of levels reported.
            r.levels.push_back(line);
        }
    }
    return r;
}

TEST(ReplayCommand, AFileThatIsNoRecordingIsRefusedInOneLine) {
    testsupport::TempDir dir;
    dir.Write("notes.txt", "level 1 was easy\n");
    for (const auto& [file, what] : {std::pair<std::string, std::string>{"missing.jsonl", "is not a file"},
                                     {"notes.txt", "notes.txt:1: not JSON"}}) {
        const auto r = testsupport::RunPathrift("replay " + (dir.Path() / file).string());
        // These tests expect status 2 for input that is refused, 1 for a replay that departs from
        // its recording and 0 for a replay that matches.
        EXPECT_EQ(r.status, 2) << r.output;
        // RunPathrift merges stderr into the output by default, so this counts what was printed on
        // both streams.
        EXPECT_EQ(Lines(r.output).size(), 1u) << r.output;
        EXPECT_NE(r.output.find(what), std::string::npos) << r.output;
    }
}

// A run on a phone's screen with a banner replays on the same screen: the taps land where they did.
TEST(ReplayCommand, ARunOnADeviceWithABannerReplaysOnIt) {
    testsupport::TempDir dir;
    const auto file = dir.Path() / "device.jsonl";
    const auto recorded = testsupport::RunPathrift(
        "play --mode field --levels 1 --bot random --seed 5 --device notch --banner 90 --json --save-dir " +
            (dir.Path() / "saves").string() + " --record " + file.string(),
        false);
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    const auto header = nlohmann::json::parse(Lines(dir.Read("device.jsonl")).front());
    EXPECT_EQ(header["device"], "notch");
    EXPECT_EQ(header["banner"], 90);
    // The command line names no mode, device or banner, so the replay has to take them from the
    // recording.
    const auto replayed = testsupport::RunPathrift("replay " + file.string() + " --json", false);
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(ReadReport(replayed.output).levels, ReadReport(recorded.output).levels);
}

// One recorded run serves the whole suite, since playing three levels for each test would repeat
// the same work. Tests must leave run.jsonl as it is; one that needs an altered recording writes
// it under another name.
class ReplayScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // When a level is missing this returns early, with folder_ still null and recorded_.status
        // still -1. That is why each test checks the status before it touches the folder.
        ASSERT_TRUE(MissingLevel(3).empty());
        // This must come before the command is built, because Saves() and File() both dereference
        // folder_.
        folder_ = new testsupport::TempDir;
        recorded_ = testsupport::RunPathrift("play --levels 3 --bot random --seed 11 --json --save-dir " +
                                                 Saves().string() + " --record " + File().string(),
                                             false);
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static std::filesystem::path Saves() { return folder_->Path() / "saves"; }
    static std::filesystem::path File() { return folder_->Path() / "run.jsonl"; }
    static std::string Recording() { return folder_->Read("run.jsonl"); }

    static inline testsupport::TempDir* folder_ = nullptr;
    static inline testsupport::CommandResult recorded_;
};

TEST_F(ReplayScenario, ARandomRunOfThreeLevelsReplaysToTheSameReport) {
    ASSERT_EQ(recorded_.status, 0) << recorded_.output;
    const auto played = ReadReport(recorded_.output);
    ASSERT_EQ(played.levels.size(), 3u) << recorded_.output;
    // Read before the replay runs, so that the comparison further down can show whether the replay
    // wrote to the player's save.
    const std::string savedBefore = folder_->Read("saves/GameSaveDatas.json");

    const auto replayed = testsupport::RunPathrift("replay " + File().string() + " --json", false);
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    const auto again = ReadReport(replayed.output);
    EXPECT_EQ(again.levels, played.levels);
    EXPECT_EQ(again.summary, played.summary);
    // The replay plays from the recorded save in a folder of its own.
    EXPECT_EQ(folder_->Read("saves/GameSaveDatas.json"), savedBefore);

    // The file: a header with the seed and content version, taps with their frames, the end.
    const auto lines = Lines(Recording());
    // Guards the front() and back() calls below, and asks for at least one line between the header
    // and the end.
    ASSERT_GE(lines.size(), 3u);
    const auto header = nlohmann::json::parse(lines.front());
    EXPECT_EQ(header["seed"], 11);
    // The conversion to a string matters: size() on a JSON string value is 1, whatever the length
    // of its text.
    EXPECT_EQ(header["content_hash"].get<std::string>().size(), 16u);
    int taps = 0;
    // Parsing is strict here, so a line of the recording that is not JSON throws and fails the
    // test.
    for (const auto& line : lines) taps += nlohmann::json::parse(line).contains("tap") ? 1 : 0;
    EXPECT_EQ(taps, played.summary["taps"]);
    EXPECT_TRUE(nlohmann::json::parse(lines.back()).contains("end"));

    // Text output too: the same level lines as `play` prints them.
    const auto text = testsupport::RunPathrift("replay " + File().string(), false);
    EXPECT_EQ(text.status, 0) << text.output;
    EXPECT_NE(text.output.find("level   3  Level_3"), std::string::npos) << text.output;
}

TEST_F(ReplayScenario, AnotherContentVersionIsRefusedInOneLine) {
    ASSERT_EQ(recorded_.status, 0) << recorded_.output;
    testsupport::TempDir other;
    // The change is made in a copy, which leaves the real content as it was for the other tests.
    std::filesystem::copy(RealContent(), other.Path() / "content", std::filesystem::copy_options::recursive);
    // A newline at the end leaves the JSON value the same, so the refusal shows that the content
    // version depends on the file's bytes and not just on its meaning. The temporary stream closes
    // at the end of this statement, before the command reads the file.
    std::ofstream(other.Path() / "content/scenes/Level_1.json", std::ios::app) << "\n";
    const auto r = testsupport::RunPathrift("--content " + (other.Path() / "content").string() + " replay " +
                                            File().string() + " --json");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Lines(r.output).size(), 1u) << r.output;
    EXPECT_NE(r.output.find("recorded with content version"), std::string::npos) << r.output;
}

// A recording changed by hand is caught where the game first differs from it.
TEST_F(ReplayScenario, AReplayThatLeavesTheRecordingSaysWhere) {
    ASSERT_EQ(recorded_.status, 0) << recorded_.output;
    // Without its first tap (the start button's), the battle does not start when it did.
    std::string changed;
    bool dropped = false;
    for (const auto& line : Lines(Recording())) {
        if (!dropped && line.find("\"tap\"") != std::string::npos) {
            dropped = true;
            continue;
        }
        changed += line + "\n";
    }
    // Had no tap been found, the changed file would equal the recording and the replay would have
    // nothing to notice.
    ASSERT_TRUE(dropped);
    folder_->Write("changed.jsonl", changed);
    const auto r =
        testsupport::RunPathrift("replay " + (folder_->Path() / "changed.jsonl").string() + " --json");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("pathrift replay: the replay left the recording at frame"), std::string::npos)
        << r.output;
}

// The field mode: a random player's taps and drags over three field levels.
class FieldReplayScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new testsupport::TempDir;
        recorded_ = testsupport::RunPathrift(
            "play --mode field --levels 3 --bot random --seed 7 --json --save-dir " +
                (folder_->Path() / "saves").string() + " --record " + File().string(),
            false);
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static std::filesystem::path File() { return folder_->Path() / "field.jsonl"; }
    static std::vector<nlohmann::json> Recording() {
        std::vector<nlohmann::json> out;
        for (const auto& line : Lines(folder_->Read("field.jsonl")))
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // Each call overwrites changed.jsonl, so a test must finish with one replay before it asks for
    // the next. The arguments are joined directly to the path and need a leading space, as in "
    // --json". Dumping sorts the keys, so the text of a line may differ from the recording while
    // its values stay the same.
    static testsupport::CommandResult Replay(const std::vector<nlohmann::json>& lines,
                                             const std::string& args) {
        std::string text;
        for (const auto& j : lines) text += j.dump() + "\n";
        folder_->Write("changed.jsonl", text);
        return testsupport::RunPathrift("replay " + (folder_->Path() / "changed.jsonl").string() + args);
    }

    static inline testsupport::TempDir* folder_ = nullptr;
    static inline testsupport::CommandResult recorded_;
};

TEST_F(FieldReplayScenario, ARandomRunOfThreeFieldLevelsReplaysToTheSameReport) {
    ASSERT_EQ(recorded_.status, 0) << recorded_.output;
    const auto played = ReadReport(recorded_.output);
    ASSERT_EQ(played.levels.size(), 3u) << recorded_.output;
    EXPECT_NE(played.levels.front().find("\"scene\":\"Field_1\""), std::string::npos) << recorded_.output;

    const auto replayed = testsupport::RunPathrift("replay " + File().string() + " --json", false);
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    const auto again = ReadReport(replayed.output);
    EXPECT_EQ(again.levels, played.levels);
    EXPECT_EQ(again.summary, played.summary);

    // The file: a field header, the player's taps and drags (each counted in the summary), a
    // fingerprint every game second, no fallback calls.
    const auto lines = Recording();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front()["mode"], "field");
    int taps = 0, drags = 0, hashes = 0;
    for (const auto& j : lines) {
        taps += j.contains("tap") ? 1 : 0;
        drags += j.contains("drag") ? 1 : 0;
        hashes += j.contains("hash") ? 1 : 0;
        EXPECT_FALSE(j.contains("call")) << j;
    }
    // Without at least one drag, the sum below would say nothing about how drags are counted.
    EXPECT_GT(drags, 0);
    // The summary's "taps" figure covers both kinds of input: 12 taps and 3 drags would have to
    // appear there as 15.
    EXPECT_EQ(taps + drags, played.summary["taps"]);
    // The cast drops the fraction and one fingerprint of slack is allowed: a run of 93.4 game
    // seconds needs at least 92.
    EXPECT_GE(hashes, static_cast<int>(played.summary["game_seconds"].get<double>()) - 1);
}

// A removed input is caught at the first fingerprint after its frame.
TEST_F(FieldReplayScenario, ARemovedInputIsCaughtAtTheFirstFingerprintAfterIt) {
    ASSERT_EQ(recorded_.status, 0) << recorded_.output;
    const auto lines = Recording();
    // Takes the first fingerprint in file order at or after the frame, so one on the very frame of
    // the input counts. The result is -1 when there is none, written as -1L because both returns
    // of the lambda must have the type long.
    auto firstHashAfter = [&](long frame) {
        for (const auto& j : lines)
            if (j.contains("hash") && j["frame"].get<long>() >= frame) return j["frame"].get<long>();
        return -1L;
    };
    // Returns the lines that remain and the frame of the first one removed, or -1 if nothing
    // matched. With taps at frames 40 and 95, all=false drops the first alone, because the stored
    // 40 ends the removal; all=true drops both and still reports 40.
    auto without = [&](const std::string& kind, bool all) {
        std::pair<std::vector<nlohmann::json>, long> out{{}, -1};
        for (const auto& j : lines) {
            if (j.contains(kind) && (all || out.second < 0)) {
                if (out.second < 0) out.second = j["frame"].get<long>();
                continue;
            }
            out.first.push_back(j);
        }
        return out;
    };
    // The first tap is the lane start screen's FIELD button: without it the field never opens.
    const auto [noTap, tapFrame] = without("tap", false);
    ASSERT_GE(tapFrame, 0);
    auto r = Replay(noTap, " --json");
    EXPECT_EQ(r.status, 1) << r.output;
    // The opening bracket after the number closes it off, so an expected frame 12 is not found
    // inside 120.
    const std::string where =
        fmt::format("pathrift replay: the replay left the recording at frame {} (", firstHashAfter(tapFrame));
    EXPECT_NE(r.output.find(where), std::string::npos) << where << "\n" << r.output;

    // Without its drags the battle goes otherwise (a single random drag may miss the ground).
    const auto [noDrags, dragFrame] = without("drag", true);
    ASSERT_GE(dragFrame, 0);
    r = Replay(noDrags, " --json");
    EXPECT_EQ(r.status, 1) << r.output;
    const auto at = r.output.find("the replay left the recording at frame ");
    // Must stop the test here: npos plus 39 would wrap around to 38 and read a number from an
    // unrelated place.
    ASSERT_NE(at, std::string::npos) << r.output;
    // The searched text is 39 characters long, so the substring starts at the frame number, and
    // stol stops at the first character that is not a digit. The bound is loose because the first
    // drags may have changed nothing, which lets the difference show at a later fingerprint.
    EXPECT_GE(std::stol(r.output.substr(at + 39)), dragFrame) << r.output;
}

TEST_F(FieldReplayScenario, OtherContentAndAnUnsafeSaveNameAreRefusedInOneLine) {
    ASSERT_EQ(recorded_.status, 0) << recorded_.output;
    testsupport::TempDir other;
    std::filesystem::copy(RealContent(), other.Path() / "content", std::filesystem::copy_options::recursive);
    // The scene changed here belongs to the second level, so the content check has to look beyond
    // the level the replay starts with.
    std::ofstream(other.Path() / "content/scenes/Field_2.json", std::ios::app) << "\n";
    auto r = testsupport::RunPathrift("--content " + (other.Path() / "content").string() + " replay " +
                                      File().string() + " --json");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Lines(r.output).size(), 1u) << r.output;
    EXPECT_NE(r.output.find("recorded with content version"), std::string::npos) << r.output;

    auto lines = Recording();
    // The key serves as a file name, and this one climbs out of its folder. The replay below uses
    // the unchanged content, so the content version is not what gets it refused.
    lines.front()["save"]["../GameSaveDatas.json"] = "{}";
    r = Replay(lines, "");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Lines(r.output).size(), 1u) << r.output;
    EXPECT_NE(r.output.find("is not a plain file name"), std::string::npos) << r.output;
}

}  // namespace
