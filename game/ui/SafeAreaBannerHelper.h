#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/services/Advertising.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace Skirmora {

// Fits a canvas's "SafeArea" child to the device's safe area less the room of the banners: the
// default banner and, when enabled, the extra placements at their positions. Banners take room
// only once one has loaded and never while the player owns no-ads. A few canvases are checked
// again every frame, so a change of banner height, safe area or no-ads shows within frames.
class SafeAreaBannerHelper : public engine::Component {
public:
    struct ExtraPlacement {
        std::string PlacementId;
        engine::BannerPosition BannerPosition = engine::BannerPosition::Bottom;

        static void Describe(engine::Fields<ExtraPlacement>& f) {
            f.Add("PlacementId", &ExtraPlacement::PlacementId)
                .Add("BannerPosition", &ExtraPlacement::BannerPosition);
        }
    };

    // Re-checks a few helpers per frame, round after round.
    struct BannerSafeAreaHelperUpdater {
        static constexpr int HelpersToUpdatePerFrame = 3;
        static inline int CurrentIndex = 0;
        static void Update();
    };

    engine::BannerPosition DefaultBannerPosition = engine::BannerPosition::Bottom;
    bool EnableExtraPlacementId = false;
    std::vector<ExtraPlacement> ExtraPlacements;

    engine::Ref<engine::RectTransform> SafeAreaTransform;
    engine::Ref<engine::Canvas> Canvas;
    engine::Rect CurrentRect;  // screen pixels, origin bottom left

    static inline std::vector<engine::Ref<SafeAreaBannerHelper>> InstanceList;
    static inline engine::Event<> OnRectUpdated;
    static inline bool bannerLoaded = false;
    static inline std::map<std::string, int> BannerSizeCache;

    // 0 under no-ads or before any banner has loaded; otherwise the kit's height, cached per
    // placement until the round of helpers ends.
    static int GetBannerHeight(const std::string& placementId = {});
    engine::Rect ComputeRect() const;
    void ComputeAndUpdateRect();
    // Program-start state of the statics.
    static void ResetStatics();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<SafeAreaBannerHelper>& f) {
        f.Add("DefaultBannerPosition", &SafeAreaBannerHelper::DefaultBannerPosition)
            .Add("EnableExtraPlacementId", &SafeAreaBannerHelper::EnableExtraPlacementId)
            .Add("ExtraPlacements", &SafeAreaBannerHelper::ExtraPlacements);
    }

private:
    void OnBannerAdLoadedEvent(const engine::AdInfo& info);
    static void ApplyBannerPosition(engine::Rect& rect, const std::string& placementId,
                                    engine::BannerPosition position);
    void UpdateRect(const engine::Rect& rect);
    void Unsubscribe();

    bool subscribed_ = false;
};

}  // namespace Skirmora
