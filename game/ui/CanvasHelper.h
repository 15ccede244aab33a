#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/services/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// Fits a canvas's "SafeArea" child to the safe area inset by the default banner's height at the
// bottom and at the top alike, and fits every canvas again when the safe area or the banner
// height changes. Raises OnResolutionOrOrientationChanged when the screen turns or resizes.
class CanvasHelper : public engine::Component {
public:
    static inline std::vector<engine::Ref<CanvasHelper>> helpers;
    static inline engine::Event<> OnResolutionOrOrientationChanged;
    static inline bool screenChangeVarsInitialized = false;
    static inline engine::ScreenOrientation lastOrientation = engine::ScreenOrientation::Portrait;
    static inline glm::vec2 lastResolution{0.f};
    static inline glm::vec4 lastSafeArea{0.f};

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> safeAreaTransform;
    float lastBannerHeight = 0.f;

    void ApplySafeArea();
    // The default banner's height; no room is kept while the player owns no-ads.
    static float BannerHeight();
    static void ResetStatics();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
