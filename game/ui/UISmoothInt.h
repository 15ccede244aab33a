#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/StyledText.h"
#include "engine/ui/Text.h"

namespace Skirmora {

// A text that counts towards Value on real time: a critically damped spring shows whole numbers
// on the way and snaps onto the target once within 5 of it. The text reads Prefix followed by
// the abbreviated number; the styled text of the object is preferred over its basic text.
class UISmoothInt : public engine::Component {
public:
    static constexpr float SMOOTH_TIME = 0.1f;
    static constexpr float SNAP_DISTANCE = 5.f;

    double Value() const { return value; }
    void SetValue(double v) { value = v; }
    const std::string& Prefix() const { return prefix_; }
    void SetPrefix(std::string p) { prefix_ = std::move(p); }
    // The number shown now.
    double RealValue() const { return realValue; }

    void Awake() override;
    void Update() override;

    static void Describe(engine::Fields<UISmoothInt>& f) { f.Add("value", &UISmoothInt::value); }

private:
    double realValue = -1.0;
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::StyledText> m_StyledText;
    double value = 0.0;
    float dampVelocity = 0.f;
    std::string prefix_;
    bool counted_ = false;
};

}  // namespace Skirmora
