/*
 * Steps a SaveSync through its states with times passed in by hand, so no real clock or storage is
 * involved. A write makes a copy due, Started and Finished bracket the one copy in flight, and
 * Settled holds again once nothing is owed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/web/SaveSync.h"

namespace {

class SaveSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetCapture(true);
        engine::Log::Clear();
    }
    void TearDown() override { engine::Log::Reset(); }
    // The retry delay is 2 seconds: a copy that fails at 10.0 is due again at 12.0.
    platform::SaveSync sync{2.0};
};

TEST_F(SaveSyncTest, OneCopyPerWriteAndAWriteDuringACopyGetsItsOwn) {
    EXPECT_FALSE(sync.Due(0));
    EXPECT_TRUE(sync.Settled());
    sync.Written();
    // Two writes before a copy starts share it, so the three writes of this test end in two
    // copies.
    sync.Written();
    ASSERT_TRUE(sync.Due(0));
    sync.Started();
    EXPECT_FALSE(sync.Due(0));  // one at a time
    sync.Written();
    EXPECT_FALSE(sync.Due(0));
    sync.Finished(true, 0.1);
    ASSERT_TRUE(sync.Due(0.1));  // the write made during the copy
    sync.Started();
    sync.Finished(true, 0.2);
    EXPECT_TRUE(sync.Settled());
    EXPECT_EQ(sync.Copies(), 2);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

// A failed copy is logged, keeps what it carried owed and is retried after the delay, until one
// succeeds.
TEST_F(SaveSyncTest, FailedCopyIsLoggedAndRetriedUntilItSucceeds) {
    sync.Written();
    sync.Started();
    sync.Finished(false, 10.0, "QuotaExceededError");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
    EXPECT_NE(engine::Log::Entries().back().text.find("QuotaExceededError"), std::string::npos);
    EXPECT_FALSE(sync.Settled());
    EXPECT_FALSE(sync.Due(11.9));
    ASSERT_TRUE(sync.Due(12.0));
    sync.Started();
    // The delay runs from the latest failure: 12.5 + 2 makes 14.5, so 14.0 is still too early.
    sync.Finished(false, 12.5, "");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 2);
    EXPECT_FALSE(sync.Due(14.0));
    ASSERT_TRUE(sync.Due(14.5));
    sync.Started();
    sync.Finished(true, 14.6);
    EXPECT_TRUE(sync.Settled());
    EXPECT_EQ(sync.Failures(), 2);
    // Three copies were started, but only the one that succeeded counts.
    EXPECT_EQ(sync.Copies(), 1);
    EXPECT_EQ(sync.RetryAt(), 0);
}

}  // namespace
