#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/HostSystem.h"

namespace engine {

enum class BannerPosition { Top, Bottom };
constexpr auto EnumEntries(BannerPosition) {
    return std::array{std::pair{BannerPosition::Top, "Top"}, std::pair{BannerPosition::Bottom, "Bottom"}};
}

struct AdInfo {
    std::string placement;
    std::string adType;  // "Banner", "Rewarded"
};

struct RewardInfo {
    std::string label = "reward";
    int amount = 1;
};

enum class RewardedOutcome { Completed, Failed };

struct AdRecord {
    std::string kind;  // "banner-loaded", "rewarded-shown", "rewarded-completed", "rewarded-failed"
    std::string placement;
    long frame = 0;
};

// The advertising side of the publisher's kit, headless: banner heights per placement are set
// by the front end or a test, banners "load" when told to, and a rewarded video resolves, after
// a set real-time duration, with the outcome set beforehand. Results arrive in a later frame
// (after input), never inside the call that asked for them. Everything is recorded.
class Advertising : public HostSystem {
public:
    static constexpr const char* kDefaultPlacement = "default";

    // Banner height in screen pixels for a placement (empty: the default one); 0 when unknown.
    int GetBannerHeight(std::string_view placement = {}) const;
    void SetBannerHeight(std::string_view placement, int pixels);
    // Marks the placement's banner loaded and raises OnBannerLoaded.
    void LoadBanner(std::string_view placement = {});
    bool IsBannerLoaded(std::string_view placement = {}) const;

    void SetRewardedVideoAvailable(bool available) { rewardedAvailable_ = available; }
    bool IsRewardedVideoAvailable() const { return rewardedAvailable_; }
    void SetRewardedOutcome(RewardedOutcome outcome) { outcome_ = outcome; }
    void SetRewardedDuration(float realSeconds) { rewardedDuration_ = realSeconds; }
    // False when no video can be shown now (none available, or one is showing); the failure
    // event still follows in the next frame when none was available.
    bool ShowRewardedVideo(std::string_view placement = {});
    bool IsRewardedVideoShowing() const { return pending_.has_value(); }

    Event<const AdInfo&> OnBannerLoaded;
    Event<const AdInfo&> OnRewardedVideoShown;
    Event<const RewardInfo&, const AdInfo&> OnRewardedVideoCompleted;
    Event<const AdInfo&> OnRewardedVideoFailed;
    RewardInfo reward;  // what a completed video grants

    const std::vector<AdRecord>& Records() const { return records_; }

    void OnFrame(FramePhase phase) override;

private:
    struct Pending {
        std::string placement;
        RewardedOutcome outcome;
        double endsAt;  // real seconds
    };
    static std::string Key(std::string_view placement);
    void Record(std::string kind, const std::string& placement);

    std::map<std::string, int, std::less<>> heights_;
    std::map<std::string, bool, std::less<>> loaded_;
    bool rewardedAvailable_ = true;
    RewardedOutcome outcome_ = RewardedOutcome::Completed;
    float rewardedDuration_ = 0.f;
    std::optional<Pending> pending_;
    std::vector<AdRecord> records_;
};

}  // namespace engine
