/*
 * Keeps the SafeArea child of each canvas within the usable part of the screen. Awake enters the
 * helper in the shared list and makes the first fit. After that only the first helper in the list
 * polls the display in Update, comparing it with the shared last values and refitting all helpers
 * or raising the event. OnDestroy takes the helper off the list, which passes the polling on to
 * the next one.
 */
#include "game/ui/CanvasHelper.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Advertising.h"
#include "game/field/SaveManager.h"

void CanvasHelper::ResetStatics() {
    helpers.clear();
    OnResolutionOrOrientationChanged.Clear();
    // Makes the next Awake read the display afresh instead of trusting the values reset below.
    screenChangeVarsInitialized = false;
    lastOrientation = engine::ScreenOrientation::Portrait;
    lastResolution = glm::vec2(0.f);
    lastSafeArea = glm::vec4(0.f);
}

float CanvasHelper::BannerHeight() {
    if (Skirmora::SaveManager::currentSave.gotNoAds) return 0.f;
    return static_cast<float>(engine::Host::Current().System<engine::Advertising>().GetBannerHeight());
}

void CanvasHelper::Awake() {
    const engine::Ref<CanvasHelper> self(this);
    if (std::find(helpers.begin(), helpers.end(), self) == helpers.end()) helpers.push_back(self);
    canvas = GetComponent<engine::Canvas>();
    rectTransform = GetComponent<engine::RectTransform>();
    for (engine::Transform* child : transform().Children()) {
        if (child->sceneObject().Name() != "SafeArea") continue;
        safeAreaTransform = child->sceneObject().GetComponent<engine::RectTransform>();
        break;
    }
    // Only the first helper to wake records the screen. A later one would overwrite values that
    // Update has not compared yet and so hide a change.
    if (!screenChangeVarsInitialized) {
        lastOrientation = engine::Display::Orientation();
        lastResolution = engine::Display::Size();
        lastSafeArea = engine::Display::SafeArea();
        screenChangeVarsInitialized = true;
    }
    ApplySafeArea();
}

void CanvasHelper::ApplySafeArea() {
    engine::RectTransform* area = safeAreaTransform.Get();
    if (!area) return;
    const glm::vec4 s = engine::Display::SafeArea();
    const float h = BannerHeight();
    glm::vec2 pixels = canvas ? canvas->PixelSize() : engine::Display::Size();
    // At least one pixel each way, so the divisions below never divide by zero.
    pixels = glm::max(pixels, glm::vec2(1.f));
    // Anchors are fractions of the canvas. On 1000 by 2000 pixels, with a safe area at (0, 100)
    // sized 1000 by 1800 and a banner of 100, they run from (0, 0.1) to (1, 0.9).
    area->SetAnchors({s.x / pixels.x, (s.y + h) / pixels.y},
                     {(s.x + s.z) / pixels.x, (s.y + s.w - h) / pixels.y});
}

void CanvasHelper::Update() {
    if (helpers.empty() || helpers.front().Get() != this) return;
    auto applyAll = [] {
        // Goes over a copy, so the loop stays valid even if helpers changes during the pass.
        for (const auto& h : std::vector<engine::Ref<CanvasHelper>>(helpers))
            if (h) h->ApplySafeArea();
    };
    if (engine::Display::Orientation() != lastOrientation) {
        lastOrientation = engine::Display::Orientation();
        // Taking the new size here keeps the size check further down from raising the event again
        // for the same turn.
        lastResolution = engine::Display::Size();
        OnResolutionOrOrientationChanged();
    }
    if (engine::Display::SafeArea() != lastSafeArea) {
        lastSafeArea = engine::Display::SafeArea();
        applyAll();
    }
    if (engine::Display::Size() != lastResolution) {
        lastResolution = engine::Display::Size();
        OnResolutionOrOrientationChanged();
    }
    const float banner = BannerHeight();
    // Unlike the other last values this one is per helper: one that takes over the polling for the
    // first time still holds 0, and under a visible banner it refits all once.
    if (banner != lastBannerHeight) {
        applyAll();
        lastBannerHeight = banner;
    }
}

void CanvasHelper::OnDestroy() {
    helpers.erase(
        std::remove_if(helpers.begin(), helpers.end(),
                       [this](const engine::Ref<CanvasHelper>& h) { return !h || h.Get() == this; }),
        helpers.end());
}
