#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The display: size in pixels, the safe area clear of cut-outs, orientation. Front ends and
// tests set it; the headless default is a 1080 × 1920 portrait phone without cut-out.
class Display {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static glm::vec2 Size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // x, y, width, height in pixels, origin bottom left.
    static glm::vec4 SafeArea() { return safeArea_; }
    static ScreenOrientation Orientation() { return orientation_; }
    static float Dpi() { return dpi_; }

    static void SetSize(int width, int height);
    static void SetSafeArea(glm::vec4 area) { safeArea_ = area; }
    static void SetOrientation(ScreenOrientation o) { orientation_ = o; }
    static void SetDpi(float dpi) { dpi_ = dpi; }
    static void Reset();  // program-start state

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline glm::vec4 safeArea_{0.f, 0.f, 1080.f, 1920.f};
    static inline ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    static inline float dpi_ = 420.f;
};

}  // namespace engine
