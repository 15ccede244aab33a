/*
 * Draws frame draw lists into an offscreen framebuffer that follows each frame's size, and reads
 * the result back when a picture is wanted.
 */
#include "platform/headless/HeadlessRenderer.h"

#include <GLES3/gl3.h>

#include "engine/render/FrameDrawList.h"

namespace platform {

std::unique_ptr<HeadlessRenderer> HeadlessRenderer::Create(int width, int height, std::string& error) {
    std::unique_ptr<HeadlessRenderer> r(new HeadlessRenderer());
    r->context_ = HeadlessGlContext::Create(width, height, error);
    if (!r->context_) return nullptr;
    // The back end is made once the context is current; being declared after context_, it is also
    // destroyed before it.
    r->backend_ = engine::GlRenderBackend::Create(error);
    if (!r->backend_) return nullptr;
    return r;
}

bool HeadlessRenderer::Render(const engine::FrameDrawList& frame, std::string& error) {
    if (!context_->Resize(frame.width, frame.height, error)) return false;
    context_->Bind();
    backend_->Draw(frame);
    glFinish();
    return true;
}

// Reads back only after a successful Render, with the frame's own size.
engine::Picture HeadlessRenderer::Draw(const engine::FrameDrawList& frame, std::string& error) {
    if (!Render(frame, error)) return {};
    return engine::Picture::ReadFramebuffer(frame.width, frame.height);
}

}  // namespace platform
