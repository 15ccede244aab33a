/*
 * Checks the advertising and analytics services of a Host by calling them directly and reading
 * back their state, delegate calls, log counts and written file. The advertising tests subscribe
 * first, then load or show an ad, and step frames where the result is due later. The analytics
 * tests send resource events and compare the list kept in memory with the JSON lines on disk. Each
 * test builds its own Host and takes the service from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/services/Advertising.h"
#include "engine/services/Analytics.h"

TEST(Advertising, BannerHeightsPerPlacementAndLoadedEvent) {
    engine::Host host;
    auto& ads = host.System<engine::Advertising>();
    // The empty name and "default" mean the same placement: a height stored under "" is read back
    // below both with no argument and as "default".
    ads.SetBannerHeight("", 150);
    ads.SetBannerHeight("Shop", 90);
    EXPECT_EQ(ads.GetBannerHeight(), 150);
    EXPECT_EQ(ads.GetBannerHeight("default"), 150);
    EXPECT_EQ(ads.GetBannerHeight("Shop"), 90);
    // A placement without a height of its own reports 0; it does not fall back to the 150 of the
    // default one.
    EXPECT_EQ(ads.GetBannerHeight("Unknown"), 0);

    std::vector<std::string> loaded;
    ads.OnBannerLoaded.Add(engine::DelegateKey::Explicit(&loaded), [&](const engine::AdInfo& info) {
        loaded.push_back(info.placement + ":" + info.adType);
    });
    EXPECT_FALSE(ads.IsBannerLoaded());
    ads.LoadBanner();
    EXPECT_TRUE(ads.IsBannerLoaded());
    EXPECT_FALSE(ads.IsBannerLoaded("Shop"));
    EXPECT_EQ(loaded, (std::vector<std::string>{"default:Banner"}));
}

TEST(Advertising, RewardedVideoResolvesInALaterFrame) {
    struct Case {
        bool available;
        engine::RewardedOutcome outcome;
        bool shown;
        const char* result;
    };
    const Case cases[] = {{true, engine::RewardedOutcome::Completed, true, "completed"},
                          {true, engine::RewardedOutcome::Failed, true, "failed"},
                          {false, engine::RewardedOutcome::Completed, false, "failed"}};
    // A new Host per case keeps subscriptions and a running video from reaching the next case.
    for (const Case& c : cases) {
        engine::Host host;
        auto& ads = host.System<engine::Advertising>();
        ads.SetRewardedVideoAvailable(c.available);
        ads.SetRewardedOutcome(c.outcome);
        ads.SetRewardedDuration(1.f);
        std::string result;
        ads.OnRewardedVideoCompleted.Add(
            engine::DelegateKey::Explicit(&result),
            [&](const engine::RewardInfo&, const engine::AdInfo&) { result = "completed"; });
        ads.OnRewardedVideoFailed.Add(engine::DelegateKey::Explicit(&result),
                                      [&](const engine::AdInfo&) { result = "failed"; });
        EXPECT_EQ(ads.ShowRewardedVideo("Wheel"), c.shown);
        // Refused in every case: with a video available the first one is still showing, and
        // without one there is nothing to show.
        EXPECT_FALSE(ads.ShowRewardedVideo("Wheel"));  // one at a time
        EXPECT_EQ(result, "");
        // 30 frames are 0.5 s, half of the 1 s video, so no result may exist yet. An unavailable
        // video reports its failure after a single frame, and not inside the call to show it.
        host.StepFrames(c.available ? 30 : 1, 1.f / 60.f);
        EXPECT_EQ(result, c.available ? "" : c.result);
        // 40 more frames bring the total to about 1.17 s, past the end of the video.
        host.StepFrames(40, 1.f / 60.f);
        EXPECT_EQ(result, c.result);
        EXPECT_FALSE(ads.IsRewardedVideoShowing());
    }
}

TEST(Analytics, ResourceEventsGoToAJsonLinesFile) {
    engine::Host host;
    auto file = std::filesystem::temp_directory_path() / "pathrift_analytics_test.jsonl";
    std::filesystem::remove(file);
    auto& analytics = host.System<engine::Analytics>();
    // Sent before an output file is set, so it is kept in memory only. That is why three events
    // are counted below but just two lines are read.
    analytics.ResourceEvent(engine::ResourceFlowType::Source, "Coins", 40, "SpinWheel RV", "Level : 3");
    analytics.SetOutputFile(file);
    analytics.ResourceEvent(engine::ResourceFlowType::Source, "Coins", 120, "SpinWheel RV", "Level : 3");
    analytics.ResourceEvent(engine::ResourceFlowType::Sink, "Gems", 2, "Shop", "Knight");
    EXPECT_EQ(analytics.ResourceEvents().size(), 3u);

    // Read while the host is still alive, so both lines must be on disk by the time ResourceEvent
    // returns.
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["flow"], "Source");
    EXPECT_EQ(lines[0]["currency"], "Coins");
    EXPECT_EQ(lines[0]["amount"], 120);
    EXPECT_EQ(lines[0]["itemId"], "Level : 3");
    EXPECT_EQ(lines[1]["flow"], "Sink");
    EXPECT_EQ(lines[1]["itemType"], "Shop");
    std::filesystem::remove(file);
}

TEST(Analytics, UnwritableFileLogsOnceAndKeepsEvents) {
    engine::Host host;
    auto& analytics = host.System<engine::Analytics>();
    // The parent directory does not exist, so the file cannot be opened for writing.
    analytics.SetOutputFile(std::filesystem::temp_directory_path() / "no_such_dir_pathrift" / "a.jsonl");
    // Clearing after SetOutputFile means the one error counted below has to come from the two
    // events, the second of which adds none.
    engine::Log::Clear();
    analytics.ResourceEvent(engine::ResourceFlowType::Source, "Coins", 1, "a", "b");
    analytics.ResourceEvent(engine::ResourceFlowType::Source, "Coins", 2, "a", "b");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(analytics.ResourceEvents().size(), 2u);
}
