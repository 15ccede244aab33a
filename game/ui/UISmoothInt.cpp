#include "game/ui/UISmoothInt.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "game/ui/UIUtils.h"

namespace Skirmora {

void UISmoothInt::Awake() {
    m_Text = GetComponent<engine::Text>();
    m_StyledText = GetComponent<engine::StyledText>();
}

void UISmoothInt::Update() {
    if (value == realValue) return;
    // -1 stands for nothing shown yet: the first count starts at 0, as the text reads before it,
    // so the spring never shows a number below the start ("+-1", "+-0") on its way up.
    if (!counted_) {
        counted_ = true;
        if (realValue == -1.0 && value >= 0.0) realValue = 0.0;
    }
    const float shown = static_cast<float>(realValue);
    const float target = static_cast<float>(value);
    if (std::fabs(shown - target) < SNAP_DISTANCE) {
        realValue = value;
    } else {
        const float next =
            engine::SmoothDamp(shown, target, dampVelocity, SMOOTH_TIME, engine::Time::UnscaledDeltaTime());
        // + 0.0 turns a rounded -0 into 0, which would print with its sign.
        realValue = static_cast<double>(std::nearbyint(next)) + 0.0;
    }
    const std::string text = prefix_ + UIUtils::KiloFormat(realValue);
    if (engine::StyledText* styled = m_StyledText.Get())
        styled->SetText(text);
    else if (engine::Text* basic = m_Text.Get())
        basic->SetText(text);
}

}  // namespace Skirmora
