/*
 * Keeps the latest list's draw call count and tallies frames, drawing nothing.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/FrameDrawList.h"

namespace engine {

void NullRenderBackend::Draw(const FrameDrawList& frame) {
    lastDrawCalls_ = frame.DrawCalls();
    ++frames_;
}

}  // namespace engine
