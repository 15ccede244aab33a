/*
 * Edits a line's points by index and works out the widths and world positions along it.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

// A negative count empties the line; shrinking drops points from the end.
void LineRenderer::SetPositionCount(int count) {
    positions.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error(fmt::format("LineRenderer on '{}': position index {} out of range (count {})",
                               sceneObject().Name(), index, PositionCount()));
        return;
    }
    positions[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    // Unlike SetPosition, a bad index is not logged and reads as the origin.
    if (index < 0 || index >= PositionCount()) return glm::vec3(0.f);
    return positions[static_cast<std::size_t>(index)];
}

// Widths 0.2 to 0.6 with a multiplier of 2 give 0.4 * 2 = 0.8 at t = 0.5; a t outside 0..1 takes
// the nearer end's width.
float LineRenderer::WidthAt(float t) const {
    t = std::clamp(t, 0.f, 1.f);
    return (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<glm::vec3> out;
    out.reserve(positions.size());
    for (const auto& p : positions) out.push_back(transform().TransformPoint(p));
    return out;
}

}  // namespace engine
