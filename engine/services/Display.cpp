/*
 * SetSize also resets the safe area and orientation, so set those after it; a square display
 * counts as portrait.
 */
#include "engine/services/Display.h"

namespace engine {

void Display::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    safeArea_ = {0.f, 0.f, static_cast<float>(width), static_cast<float>(height)};
    orientation_ = width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Display::Reset() {
    SetSize(1080, 1920);
    dpi_ = 420.f;
}

}  // namespace engine
