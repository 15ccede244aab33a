/*
 * Rewarded videos pass through the single slot pending_: ShowRewardedVideo fills it, and OnFrame
 * empties it once its end time is reached and raises the result. Banners are kept in maps by
 * placement name. Events are recorded before they are raised, so a handler already finds its own
 * record.
 */
#include "engine/services/Advertising.h"

#include "engine/core/History.h"
#include "engine/core/Time.h"

namespace engine {

std::string Advertising::Key(std::string_view placement) {
    return placement.empty() ? std::string(kDefaultPlacement) : std::string(placement);
}

void Advertising::Record(std::string kind, const std::string& placement) {
    AppendToHistory(records_, AdRecord{std::move(kind), placement, Time::FrameCount()});
}

int Advertising::GetBannerHeight(std::string_view placement) const {
    auto it = heights_.find(Key(placement));
    return it == heights_.end() ? 0 : it->second;
}

void Advertising::SetBannerHeight(std::string_view placement, int pixels) {
    heights_[Key(placement)] = pixels < 0 ? 0 : pixels;
}

void Advertising::LoadBanner(std::string_view placement) {
    std::string key = Key(placement);
    loaded_[key] = true;
    Record("banner-loaded", key);
    OnBannerLoaded.Raise(AdInfo{key, "Banner"});
}

bool Advertising::IsBannerLoaded(std::string_view placement) const {
    auto it = loaded_.find(Key(placement));
    return it != loaded_.end() && it->second;
}

bool Advertising::ShowRewardedVideo(std::string_view placement) {
    std::string key = Key(placement);
    if (pending_) return false;
    if (!rewardedAvailable_) {
        // Ending now lets the next AfterInput phase raise the failure. Until then the slot is
        // taken and further requests return false.
        pending_ = Pending{key, RewardedOutcome::Failed, Time::UnscaledNow()};
        return false;
    }
    // The outcome is copied here, so changing it later affects the next video only.
    pending_ = Pending{key, outcome_, Time::UnscaledNow() + rewardedDuration_};
    Record("rewarded-shown", key);
    OnRewardedVideoShown.Raise(AdInfo{key, "Rewarded"});
    return true;
}

void Advertising::OnFrame(FramePhase phase) {
    if (phase != FramePhase::AfterInput || !pending_) return;
    if (Time::UnscaledNow() < pending_->endsAt) return;
    // Copied and cleared before the events, so a handler can ask for another video straight away.
    Pending done = *pending_;
    pending_.reset();
    AdInfo info{done.placement, "Rewarded"};
    if (done.outcome == RewardedOutcome::Completed) {
        Record("rewarded-completed", done.placement);
        OnRewardedVideoCompleted.Raise(reward, info);
    } else {
        Record("rewarded-failed", done.placement);
        OnRewardedVideoFailed.Raise(info);
    }
}

}  // namespace engine
