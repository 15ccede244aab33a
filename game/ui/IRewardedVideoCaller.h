#pragma once
#include "engine/services/Advertising.h"

namespace Skirmora::UI {

// What asks for a rewarded video and hears how it ended.
class IRewardedVideoCaller {
public:
    virtual ~IRewardedVideoCaller() = default;
    // The video was watched to its reward; the two records are the advertising kit's own.
    virtual void OnRewardedVideoEnded(const engine::RewardInfo& reward, const engine::AdInfo& ad) = 0;
    // The video was not shown or not watched to the end.
    virtual void OnRewardedVideoFailed() = 0;
};

}  // namespace Skirmora::UI
