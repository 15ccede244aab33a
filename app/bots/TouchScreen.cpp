#include "app/bots/TouchScreen.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace app {

namespace {
// Press frame, release frame, then a frame with the finger up.
constexpr long kFramesPerTap = 3;
}  // namespace

bool TouchScreen::Ready() const {
    return engine::Time::FrameCount() >= lastFrame_ + kFramesPerTap;
}

bool TouchScreen::Tap(glm::vec2 position) {
    if (!Ready()) return false;
    engine::Input::Tap(position);
    lastFrame_ = engine::Time::FrameCount();
    ++taps_;
    if (onTap) onTap(position);
    return true;
}

}  // namespace app
