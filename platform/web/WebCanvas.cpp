/*
 * Opens a WebGL 2 context on a page's canvas and keeps the drawing size matched to the element's
 * layout size and the device pixel ratio. Fit stores the sizes and ratio, and SafeArea works from
 * those stored values, so Fit has to run again after a layout or ratio change. FromClient asks the
 * page for the canvas's place at each call instead.
 */
#include "platform/web/WebCanvas.h"

#include <algorithm>
#include <cmath>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

namespace platform {

std::unique_ptr<WebCanvas> WebCanvas::Open(const std::string& selector, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = true;  // UI masks (WebGL gives none unless asked)
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector.c_str(), &attributes);
    // Emscripten reports failure as zero or a negative result code, so only a positive handle is a
    // context.
    if (context <= 0) {
        error =
            fmt::format("WebGL 2 is not available on '{}' (error {})", selector, static_cast<int>(context));
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(selector, static_cast<int>(context)));
    canvas->Fit();
    return canvas;
}

WebCanvas::~WebCanvas() {
    emscripten_webgl_destroy_context(context_);
}

// Returns true only when the pixel size changed. The CSS size and ratio are stored before that
// test because they can change alone: 800 at ratio 1.5 and 1200 at ratio 1 both give 1200 pixels.
bool WebCanvas::Fit() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(selector_.c_str(), &cssW, &cssH);
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
    // At least one pixel, even when the element is laid out with no size.
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    cssWidth_ = static_cast<float>(cssW);
    cssHeight_ = static_cast<float>(cssH);
    ratio_ = static_cast<float>(ratio);
    if (w == width_ && h == height_) return false;
    width_ = w;
    height_ = h;
    emscripten_set_canvas_element_size(selector_.c_str(), w, h);
    return true;
}

// Both the client point and the bounding rectangle are relative to the viewport, so their
// difference is in CSS pixels from the canvas's top left.
glm::vec2 WebCanvas::FromClient(double clientX, double clientY) const {
    const double left = EM_ASM_DOUBLE(
        { return document.querySelector(UTF8ToString($0)).getBoundingClientRect().left; }, selector_.c_str());
    const double top = EM_ASM_DOUBLE(
        { return document.querySelector(UTF8ToString($0)).getBoundingClientRect().top; }, selector_.c_str());
    return {static_cast<float>(clientX - left), static_cast<float>(clientY - top)};
}

glm::vec4 WebCanvas::SafeArea() const {
    // The page keeps the insets of env(safe-area-inset-*) in CSS pixels (web/index.html).
    const double top = EM_ASM_DOUBLE({ return (Module.safeAreaInsets || {}).top || 0; });
    const double right = EM_ASM_DOUBLE({ return (Module.safeAreaInsets || {}).right || 0; });
    const double bottom = EM_ASM_DOUBLE({ return (Module.safeAreaInsets || {}).bottom || 0; });
    const double left = EM_ASM_DOUBLE({ return (Module.safeAreaInsets || {}).left || 0; });
    const float r = ratio_;
    // The result has its origin at the bottom left, so the bottom inset gives y. For a canvas 1688
    // pixels high at ratio 2, insets of 47 at the top and 34 at the bottom give y = 68 and h =
    // 1688 - 68 - 94 = 1526.
    const float x = std::clamp(static_cast<float>(left) * r, 0.f, static_cast<float>(width_));
    const float y = std::clamp(static_cast<float>(bottom) * r, 0.f, static_cast<float>(height_));
    const float w = std::max(0.f, static_cast<float>(width_) - x - static_cast<float>(right) * r);
    const float h = std::max(0.f, static_cast<float>(height_) - y - static_cast<float>(top) * r);
    return {x, y, w, h};
}

}  // namespace platform
