/*
 * Counts the draw calls and instances held in one frame's list, and empties the list while leaving
 * its size, clear colour and world id as they were.
 */
#include "engine/render/FrameDrawList.h"

namespace engine {

int FrameDrawList::DrawCalls() const {
    int calls = 0;
    for (const auto& v : views) calls += static_cast<int>(v.batches.size());
    return calls + static_cast<int>(uiCommands.size());
}

std::size_t FrameDrawList::InstanceCount() const {
    std::size_t n = 0;
    for (const auto& v : views)
        for (const auto& b : v.batches) n += b.instances.size();
    return n;
}

void FrameDrawList::Clear() {
    views.clear();
    uiVertices.clear();
    uiIndices.clear();
    uiCommands.clear();
    font = nullptr;
}

}  // namespace engine
