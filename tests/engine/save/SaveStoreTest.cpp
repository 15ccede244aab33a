/*
 * Saves and loads small records through SaveStore in a temporary folder and checks the files, the
 * log and the returned values. A file holds keys, a key holds one entry per record type, and an
 * entry holds the described fields. Content that does not parse is moved aside so that saving can
 * go on, while a path that cannot be read as a file is left in place and blocks saving. Directory,
 * log and written hook are static, so the tests set, clear or reset them around their work.
 */
#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "support/TempDir.h"

namespace {

// kSaveType names the record's entry under a key, and Describe ties each stored name to a member.
// The member initialisers are the values a load falls back to.
struct LaneRecord {
    static constexpr const char* kSaveType = "Test.LaneRecord";
    int level = 1;
    bool sound = true;
    static void Describe(engine::Fields<LaneRecord>& f) {
        f.Add("level", &LaneRecord::level).Add("sound", &LaneRecord::sound);
    }
};
struct FieldRecord {
    static constexpr const char* kSaveType = "Test.FieldRecord";
    int golds = 0;
    std::vector<int> units;
    static void Describe(engine::Fields<FieldRecord>& f) {
        f.Add("golds", &FieldRecord::golds).Add("units", &FieldRecord::units);
    }
};

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::SetDirectory(dir.Path() / "saves");
        engine::Log::Clear();
    }
    // Runs before dir is destroyed, so the store stops pointing at the folder before the folder
    // goes away.
    void TearDown() override { engine::SaveStore::SetDirectory({}); }
    testsupport::TempDir dir;
};

}  // namespace

TEST_F(SaveStoreTest, MissingFileOrKeyIsNotAnError) {
    EXPECT_FALSE(engine::SaveStore::HasKey("Data", "Saves"));
    EXPECT_FALSE(engine::SaveStore::Load<LaneRecord>("Data", "Saves").has_value());
    // A first start has no save yet, so neither call may log anything.
    EXPECT_TRUE(engine::Log::Entries().empty());
}

TEST_F(SaveStoreTest, TwoRecordTypesUnderOneKeyKeepEachOther) {
    ASSERT_TRUE(engine::SaveStore::Save("Data", LaneRecord{5, false}, "Saves"));
    ASSERT_TRUE(engine::SaveStore::Save("Data", FieldRecord{120, {3, 4}}, "Saves"));
    // Saving merges into the existing file: the second LaneRecord replaces level 5 with 6, while
    // the FieldRecord under the same key stays.
    ASSERT_TRUE(engine::SaveStore::Save("Data", LaneRecord{6, false}, "Saves"));
    auto lane = engine::SaveStore::Load<LaneRecord>("Data", "Saves");
    auto field = engine::SaveStore::Load<FieldRecord>("Data", "Saves");
    ASSERT_TRUE(lane && field);
    EXPECT_EQ(lane->level, 6);
    EXPECT_FALSE(lane->sound);
    EXPECT_EQ(field->golds, 120);
    EXPECT_EQ(field->units, (std::vector<int>{3, 4}));
    // The store writes through a temporary file beside the target; after a successful save none
    // may remain.
    EXPECT_FALSE(std::filesystem::exists(engine::SaveStore::FilePath("Saves").string() + ".tmp"));
}

TEST_F(SaveStoreTest, CorruptFileIsReportedKeptAsideAndDoesNotLoseTheNextSave) {
    // The text breaks off before its closing braces, like a file cut short during writing.
    dir.Write("saves/Saves.json", "{\"Data\": {\"Test.LaneRecord\": {\"level\": 4");
    EXPECT_FALSE(engine::SaveStore::Load<LaneRecord>("Data", "Saves").has_value());
    ASSERT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
    EXPECT_NE(engine::Log::Entries()[0].text.find("corrupt"), std::string::npos);
    // The damaged text is kept unchanged under a new name, which also frees the original path for
    // the next save.
    EXPECT_EQ(dir.Read("saves/Saves.corrupt-1.json"), "{\"Data\": {\"Test.LaneRecord\": {\"level\": 4");

    ASSERT_TRUE(engine::SaveStore::Save("Data", LaneRecord{9, true}, "Saves"));
    EXPECT_EQ(engine::SaveStore::Load<LaneRecord>("Data", "Saves")->level, 9);
}

// Fields are read one by one: the text in level costs only that field, which stays at 1, while
// sound still loads as false. The unknown field later is skipped silently, as the single error
// shows.
TEST_F(SaveStoreTest, UnreadableFieldKeepsItsDefaultAndIsReported) {
    dir.Write("saves/Saves.json",
              R"({"Data": {"Test.LaneRecord": {"level": "high", "sound": false, "later": 1}}})");
    auto lane = engine::SaveStore::Load<LaneRecord>("Data", "Saves");
    ASSERT_TRUE(lane);
    EXPECT_EQ(lane->level, 1);
    EXPECT_FALSE(lane->sound);
    ASSERT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
    EXPECT_NE(engine::Log::Entries()[0].text.find("/level: expected an integer"), std::string::npos);
}

TEST(SaveStoreHost, AHostWithoutASaveDirectoryDoesNotInheritThePreviousOne) {
    testsupport::TempDir dir;
    {
        // The inner scope ends this host before the next one starts. The directory is static, so
        // the second host has to replace it and not merely leave it alone.
        engine::Host host(engine::Host::Settings{{}, dir.Path(), 0});
        EXPECT_EQ(engine::SaveStore::Directory(), dir.Path());
    }
    engine::Host host;
    EXPECT_NE(engine::SaveStore::Directory(), dir.Path());
}

// Damaged files that parse badly are corrupt: moved aside, and the next save succeeds.
TEST_F(SaveStoreTest, HostileFilesAreCorruptNotFatal) {
    // A parser that recurses for each bracket could exhaust the stack at 100000 levels, even
    // though the brackets balance and the key is unknown.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // 1e400 lies beyond the largest double, about 1.8e308, and the last case is valid JSON whose
    // root is an array instead of an object.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"number too large", R"({"Data": {"Test.LaneRecord": {"level": 1e400}}})"},
        {"deep nesting under an unknown key", "{\"Data\": {\"x\": " + deep + "}}"},
        {"not an object", "[1, 2]"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        engine::Log::Clear();
        dir.Write("saves/Saves.json", text);
        EXPECT_FALSE(engine::SaveStore::Load<LaneRecord>("Data", "Saves").has_value());
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
        ASSERT_TRUE(engine::SaveStore::Save("Data", LaneRecord{3, true}, "Saves"));
        EXPECT_EQ(engine::SaveStore::Load<LaneRecord>("Data", "Saves")->level, 3);
        // Removes the file just saved, so the next case starts from its own text alone.
        std::filesystem::remove(dir.Path() / "saves/Saves.json");
    }
}

// A save that exists but cannot be read as a file is left alone: not moved, not written over.
TEST_F(SaveStoreTest, UnreadableFileIsAnErrorAndIsNeverTouched) {
    const auto path = engine::SaveStore::FilePath("Saves");
    // The setups are stored as functions because they all use the same path and may run only after
    // the previous one is removed. Opening a FIFO can block and /dev/zero never ends, so the file
    // type has to be checked before reading.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"a folder", [&] { std::filesystem::create_directories(path); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a link to a device", [&] { std::filesystem::create_symlink("/dev/zero", path); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        engine::Log::Clear();
        std::filesystem::create_directories(path.parent_path());
        make();
        auto problem = engine::SaveStore::Problem("Saves");
        ASSERT_TRUE(problem.has_value());
        EXPECT_NE(problem->find("cannot be read"), std::string::npos) << *problem;
        EXPECT_FALSE(engine::SaveStore::Load<LaneRecord>("Data", "Saves").has_value());
        EXPECT_FALSE(engine::SaveStore::Save("Data", LaneRecord{3, true}, "Saves"));
        // Three calls but two errors: Load and Save log theirs, while Problem hands its text to
        // the caller.
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 2);
        // symlink_status looks at the link itself and does not follow it, so this proves the link
        // is still there and not merely its target.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path)));
        EXPECT_FALSE(std::filesystem::exists(path.parent_path() / "Saves.corrupt-1.json"));
        std::filesystem::remove_all(path);
    }
}

// The written hook hears of each file written, and of nothing when the write fails.
TEST_F(SaveStoreTest, WrittenHookHearsOfEachWriteAndNotOfAFailure) {
    // Static because the hook lambda captures nothing; it therefore outlives the test and is
    // cleared first.
    static std::vector<std::filesystem::path> heard;
    heard.clear();
    engine::SaveStore::SetWrittenHook([](const std::filesystem::path& p) { heard.push_back(p); });
    EXPECT_TRUE(engine::SaveStore::Save("Data", LaneRecord{2, true}, "Saves"));
    EXPECT_TRUE(engine::SaveStore::Save("Data", FieldRecord{5, {}}, "Other"));
    std::filesystem::create_directories(engine::SaveStore::FilePath("Broken"));  // a folder: unwritable
    EXPECT_FALSE(engine::SaveStore::Save("Data", LaneRecord{3, true}, "Broken"));
    // Removing the hook keeps it from reaching other tests, and the save after it proves that
    // saving works without one and adds no third entry.
    engine::SaveStore::SetWrittenHook(nullptr);
    EXPECT_TRUE(engine::SaveStore::Save("Data", LaneRecord{4, true}, "Saves"));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], engine::SaveStore::FilePath("Saves"));
    EXPECT_EQ(heard[1], engine::SaveStore::FilePath("Other"));
}
