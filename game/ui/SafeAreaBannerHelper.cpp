/*
 * Keeps the safe-area child of several canvases fitted around banners. Start places a helper's
 * rectangle once and then listens for a banner load; after that a shared round, driven by the
 * first helper in InstanceList, recomputes a few helpers per frame. A recomputation starts from
 * the display's safe area, cuts off the banners one by one and turns the pixels into anchors. The
 * helpers share the banner heights and the bannerLoaded flag, which falls back to false only in
 * ResetStatics.
 */
#include "game/ui/SafeAreaBannerHelper.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Display.h"
#include "game/field/SaveManager.h"

namespace Skirmora {

namespace {
// An empty string counts as blank too, since all_of holds for an empty range. The unsigned char
// parameter matters because isspace is undefined for negative values.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
engine::Advertising& Kit() {
    return engine::Host::Current().System<engine::Advertising>();
}
}  // namespace

void SafeAreaBannerHelper::ResetStatics() {
    InstanceList.clear();
    OnRectUpdated.Clear();
    bannerLoaded = false;
    BannerSizeCache.clear();
    BannerSafeAreaHelperUpdater::CurrentIndex = 0;
}

void SafeAreaBannerHelper::Awake() {
    Canvas = GetComponent<engine::Canvas>();
    for (engine::Transform* child : transform().Children()) {
        if (child->sceneObject().Name() != "SafeArea") continue;
        SafeAreaTransform = child->sceneObject().GetComponent<engine::RectTransform>();
        break;
    }
}

void SafeAreaBannerHelper::OnEnable() {
    InstanceList.emplace_back(this);
}

void SafeAreaBannerHelper::OnDisable() {
    // Besides this helper, the sweep drops references whose helper no longer exists.
    InstanceList.erase(
        std::remove_if(InstanceList.begin(), InstanceList.end(),
                       [this](const engine::Ref<SafeAreaBannerHelper>& h) { return !h || h.Get() == this; }),
        InstanceList.end());
}

void SafeAreaBannerHelper::OnDestroy() {
    Unsubscribe();
}

void SafeAreaBannerHelper::Start() {
    // A banner that loaded before this first run raised its event unheard; the kit still knows.
    engine::Advertising& kit = Kit();
    bool loaded = kit.IsBannerLoaded();
    for (const ExtraPlacement& p : ExtraPlacements)
        loaded = loaded || (!Blank(p.PlacementId) && kit.IsBannerLoaded(p.PlacementId));
    if (loaded) bannerLoaded = true;
    // Applied directly, not through ComputeAndUpdateRect, which would skip the first placement if
    // the result happened to equal the initial CurrentRect.
    CurrentRect = ComputeRect();
    UpdateRect(CurrentRect);
    Kit().OnBannerLoaded.Add(this, &SafeAreaBannerHelper::OnBannerAdLoadedEvent);
    subscribed_ = true;
}

void SafeAreaBannerHelper::Unsubscribe() {
    if (!subscribed_) return;
    // Cleared first, so the call from OnDestroy does nothing after the load event has already
    // unsubscribed. The host may be gone by then, hence TryCurrent.
    subscribed_ = false;
    if (engine::Host* host = engine::Host::TryCurrent())
        host->System<engine::Advertising>().OnBannerLoaded.Remove(
            this, &SafeAreaBannerHelper::OnBannerAdLoadedEvent);
}

void SafeAreaBannerHelper::OnBannerAdLoadedEvent(const engine::AdInfo& /*info*/) {
    // One load is enough, as the flag then stays set; later height changes are picked up by the
    // update round.
    Unsubscribe();
    bannerLoaded = true;
    ComputeAndUpdateRect();
}

int SafeAreaBannerHelper::GetBannerHeight(const std::string& placementId) {
    // Both zero cases come before the cache and are not stored in it, so owning no-ads or a first
    // load takes effect at the next computation.
    if (SaveManager::currentSave.gotNoAds) return 0;
    if (!bannerLoaded) return 0;
    const std::string key =
        placementId.empty() ? std::string(engine::Advertising::kDefaultPlacement) : placementId;
    if (auto it = BannerSizeCache.find(key); it != BannerSizeCache.end()) return it->second;
    const int height = Kit().GetBannerHeight(key);
    BannerSizeCache[key] = height;
    return height;
}

void SafeAreaBannerHelper::ApplyBannerPosition(engine::Rect& rect, const std::string& placementId,
                                               engine::BannerPosition position) {
    const float h = static_cast<float>(GetBannerHeight(placementId));
    if (position == engine::BannerPosition::Bottom) {
        if (h > 0.f) {
            // The bottom edge rises and the top stays: y 34, height 2400 and a banner of 150 give
            // y 184, height 2250. Several bottom banners add up.
            rect.y += h;
            rect.height -= h;
        }
        return;
    }
    // A top banner is measured from the screen's edge, so the inset already there counts towards
    // it. On a 2532 high screen with y 34 and height 2400 the gap is 98; a banner of 150 overlaps
    // by 52 and leaves 2348, while one of 60 changes nothing.
    const float overlap = rect.y + rect.height - static_cast<float>(engine::Display::Height()) + h;
    if (overlap > 0.f) rect.height -= overlap;
}

engine::Rect SafeAreaBannerHelper::ComputeRect() const {
    const glm::vec4 s = engine::Display::SafeArea();
    engine::Rect rect{s.x, s.y, s.z, s.w};
    ApplyBannerPosition(rect, {}, DefaultBannerPosition);
    if (EnableExtraPlacementId) {
        for (const ExtraPlacement& p : ExtraPlacements)
            if (!Blank(p.PlacementId)) ApplyBannerPosition(rect, p.PlacementId, p.BannerPosition);
    }
    return rect;
}

void SafeAreaBannerHelper::ComputeAndUpdateRect() {
    const engine::Rect rect = ComputeRect();
    // An unchanged rectangle neither touches the anchors nor raises OnRectUpdated.
    if (rect == CurrentRect) return;
    CurrentRect = rect;
    UpdateRect(rect);
}

void SafeAreaBannerHelper::UpdateRect(const engine::Rect& rect) {
    engine::RectTransform* area = SafeAreaTransform.Get();
    if (!area) return;
    glm::vec2 pixels = Canvas ? Canvas->PixelSize() : engine::Display::Size();
    // Keeps the divisions below from dividing by zero. On 1000 by 2000 pixels, a rectangle at (0,
    // 100) sized 1000 by 1700 gives anchors (0, 0.05) and (1, 0.9).
    pixels = glm::max(pixels, glm::vec2(1.f));
    area->SetAnchors({rect.x / pixels.x, rect.y / pixels.y},
                     {(rect.x + rect.width) / pixels.x, (rect.y + rect.height) / pixels.y});
    OnRectUpdated();
}

void SafeAreaBannerHelper::Update() {
    // Only the front helper drives the round, so it advances once per frame however many exist;
    // when that one is disabled, the next in the list takes over.
    if (InstanceList.empty() || InstanceList.front().Get() != this) return;
    BannerSafeAreaHelperUpdater::Update();
}

void SafeAreaBannerHelper::BannerSafeAreaHelperUpdater::Update() {
    for (int i = 0; i < HelpersToUpdatePerFrame; ++i) {
        // Wrapping starts a new round with fresh heights. With five helpers one frame takes 0, 1,
        // 2 and the next 3, 4, 0. The bounds are tested at every step because a recomputation
        // raises OnRectUpdated, and a listener may shorten the list.
        if (CurrentIndex >= static_cast<int>(InstanceList.size())) {
            CurrentIndex = 0;
            BannerSizeCache.clear();
        }
        if (InstanceList.empty()) return;
        if (SafeAreaBannerHelper* helper = InstanceList[static_cast<std::size_t>(CurrentIndex)].Get())
            helper->ComputeAndUpdateRect();
        ++CurrentIndex;
    }
}

}  // namespace Skirmora
