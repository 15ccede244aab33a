#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform {

// The page's canvas with its WebGL 2 (OpenGL ES 3.0) context, current while this lives. Its
// drawing buffer is kept at the canvas's CSS size times the device pixel ratio.
class WebCanvas {
public:
    // The canvas matched by `selector` ("#canvas"); nullptr and `error` set when WebGL 2 is
    // not available.
    static std::unique_ptr<WebCanvas> Open(const std::string& selector, std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Matches the drawing buffer to the canvas's present CSS size and pixel ratio; true when
    // its size changed.
    bool Fit();
    int Width() const { return width_; }
    int Height() const { return height_; }
    float CssHeight() const { return cssHeight_; }
    float PixelRatio() const { return ratio_; }
    // The part of the canvas clear of the phone's cut-outs and rounded corners, from the page's
    // safe-area insets: x, y, width, height in pixels, origin bottom left.
    glm::vec4 SafeArea() const;
    // A point of the page's viewport (an event's clientX, clientY) in CSS pixels from the
    // canvas's top left.
    glm::vec2 FromClient(double clientX, double clientY) const;

private:
    WebCanvas(std::string selector, int context) : selector_(std::move(selector)), context_(context) {}

    std::string selector_;
    int context_;
    int width_ = 0, height_ = 0;
    float cssWidth_ = 0, cssHeight_ = 0, ratio_ = 1;
};

}  // namespace platform
