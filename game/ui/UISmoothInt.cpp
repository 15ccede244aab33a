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
    const float shown = static_cast<float>(realValue);
    const float target = static_cast<float>(value);
    if (std::fabs(shown - target) < SNAP_DISTANCE) {
        realValue = value;
    } else {
        const float next =
            engine::SmoothDamp(shown, target, dampVelocity, SMOOTH_TIME, engine::Time::UnscaledDeltaTime());
        realValue = static_cast<double>(std::nearbyint(next));
    }
    const std::string text = prefix_ + UIUtils::KiloFormat(realValue);
    if (engine::StyledText* styled = m_StyledText.Get())
        styled->SetText(text);
    else if (engine::Text* basic = m_Text.Get())
        basic->SetText(text);
}

}  // namespace Skirmora
