#pragma once
#include <memory>
#include <string>

namespace platform {

// An OpenGL ES 3 context with no display and no window: EGL on Mesa's surfaceless platform
// (the llvmpipe software rasteriser where there is no GPU), drawing into an offscreen
// framebuffer of the asked size. The context is current from creation on.
class HeadlessGlContext {
public:
    // Null with `error` set (one line saying what failed) when no such context can be made.
    static std::unique_ptr<HeadlessGlContext> Create(int width, int height, std::string& error);
    ~HeadlessGlContext();
    HeadlessGlContext(const HeadlessGlContext&) = delete;
    HeadlessGlContext& operator=(const HeadlessGlContext&) = delete;

    // Makes the offscreen framebuffer that size (and binds it).
    bool Resize(int width, int height, std::string& error);
    // Binds the offscreen framebuffer for drawing and reading.
    void Bind() const;
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    HeadlessGlContext() = default;
    void ReleaseFramebuffer();

    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace platform
