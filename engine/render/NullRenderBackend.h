#pragma once
#include "engine/render/RenderBackend.h"

namespace engine {

// A back end that draws nothing and counts what a GPU back end would do.
class NullRenderBackend : public RenderBackend {
public:
    void Draw(const FrameDrawList& frame) override;
    int LastDrawCalls() const override { return lastDrawCalls_; }
    int FramesDrawn() const { return frames_; }

private:
    int lastDrawCalls_ = 0;
    int frames_ = 0;
};

}  // namespace engine
