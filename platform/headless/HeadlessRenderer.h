#pragma once
#include <memory>
#include <string>

#include "engine/gfx/GlRenderBackend.h"
#include "engine/gfx/Picture.h"
#include "platform/headless/HeadlessGlContext.h"

namespace engine {
struct FrameDrawList;
}

namespace platform {

// The headless host's drawing: the GL back end in a surfaceless EGL context, turning frame
// draw lists into pictures.
class HeadlessRenderer {
public:
    // Null with `error` set when the context or the back end cannot be made.
    static std::unique_ptr<HeadlessRenderer> Create(int width, int height, std::string& error);

    // Draws the frame at its own size and reads it back; an empty picture with `error` set when
    // the offscreen framebuffer cannot take that size.
    engine::Picture Draw(const engine::FrameDrawList& frame, std::string& error);
    // Draws the frame and waits until the GPU is done, without reading it back (benchmarks).
    bool Render(const engine::FrameDrawList& frame, std::string& error);
    int LastDrawCalls() const { return backend_->LastDrawCalls(); }
    const std::string& RendererName() const { return backend_->RendererName(); }

private:
    HeadlessRenderer() = default;
    std::unique_ptr<HeadlessGlContext> context_;
    std::unique_ptr<engine::GlRenderBackend> backend_;
};

}  // namespace platform
