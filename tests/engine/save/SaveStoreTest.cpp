#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "support/TempDir.h"

namespace {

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
    void TearDown() override { engine::SaveStore::SetDirectory({}); }
    testsupport::TempDir dir;
};

}  // namespace

TEST_F(SaveStoreTest, MissingFileOrKeyIsNotAnError) {
    EXPECT_FALSE(engine::SaveStore::HasKey("Data", "Saves"));
    EXPECT_FALSE(engine::SaveStore::Load<LaneRecord>("Data", "Saves").has_value());
    EXPECT_TRUE(engine::Log::Entries().empty());
}

TEST_F(SaveStoreTest, TwoRecordTypesUnderOneKeyKeepEachOther) {
    ASSERT_TRUE(engine::SaveStore::Save("Data", LaneRecord{5, false}, "Saves"));
    ASSERT_TRUE(engine::SaveStore::Save("Data", FieldRecord{120, {3, 4}}, "Saves"));
    ASSERT_TRUE(engine::SaveStore::Save("Data", LaneRecord{6, false}, "Saves"));
    auto lane = engine::SaveStore::Load<LaneRecord>("Data", "Saves");
    auto field = engine::SaveStore::Load<FieldRecord>("Data", "Saves");
    ASSERT_TRUE(lane && field);
    EXPECT_EQ(lane->level, 6);
    EXPECT_FALSE(lane->sound);
    EXPECT_EQ(field->golds, 120);
    EXPECT_EQ(field->units, (std::vector<int>{3, 4}));
    EXPECT_FALSE(std::filesystem::exists(engine::SaveStore::FilePath("Saves").string() + ".tmp"));
}

TEST_F(SaveStoreTest, CorruptFileIsReportedKeptAsideAndDoesNotLoseTheNextSave) {
    dir.Write("saves/Saves.json", "{\"Data\": {\"Test.LaneRecord\": {\"level\": 4");
    EXPECT_FALSE(engine::SaveStore::Load<LaneRecord>("Data", "Saves").has_value());
    ASSERT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
    EXPECT_NE(engine::Log::Entries()[0].text.find("corrupt"), std::string::npos);
    EXPECT_EQ(dir.Read("saves/Saves.corrupt-1.json"), "{\"Data\": {\"Test.LaneRecord\": {\"level\": 4");

    ASSERT_TRUE(engine::SaveStore::Save("Data", LaneRecord{9, true}, "Saves"));
    EXPECT_EQ(engine::SaveStore::Load<LaneRecord>("Data", "Saves")->level, 9);
}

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
        engine::Host host(engine::Host::Settings{{}, dir.Path(), 0});
        EXPECT_EQ(engine::SaveStore::Directory(), dir.Path());
    }
    engine::Host host;
    EXPECT_NE(engine::SaveStore::Directory(), dir.Path());
}
