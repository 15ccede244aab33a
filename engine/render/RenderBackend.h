#pragma once

namespace engine {

struct FrameDrawList;

// Draws frame draw lists. The GL back end (engine/gfx) draws them into the current context;
// the null back end only counts, for tests and runs that show nothing.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const FrameDrawList& frame) = 0;
    // Draw calls made for the last frame drawn.
    virtual int LastDrawCalls() const = 0;
};

}  // namespace engine
