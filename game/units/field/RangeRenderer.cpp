/*
 * Builds a flat circle of points and hands it to a line renderer when the component starts, taking
 * the radius from the unit's data.
 */
#include "game/units/field/RangeRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/units/field/Unit.h"

namespace Skirmora::Units {

std::vector<glm::vec3> RangeRenderer::CirclePoints(int segments, float radius) {
    std::vector<glm::vec3> points;
    if (segments <= 0) return points;  // no segment: nothing to draw (and no division by 0)
    points.reserve(static_cast<std::size_t>(segments) + 1);
    const float step = 360.f / static_cast<float>(segments);
    // Runs up to and including segments, so the last point repeats the first and closes the
    // circle. Four segments give the angles 20, 110, 200, 290 and 380 degrees.
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::radians(20.f + static_cast<float>(i) * step);
        points.emplace_back(std::sin(a) * radius, 0.f, std::cos(a) * radius);
    }
    return points;
}

void RangeRenderer::Start() {
    if (!lineRenderer) lineRenderer = GetComponent<engine::LineRenderer>();
    auto* line = lineRenderer.Get();
    if (!line) {
        engine::Log::Error("RangeRenderer on '" + sceneObject().Name() + "' has no line renderer");
        return;
    }
    const Unit* u = unit.Get();
    const float radius = u && u->Data() ? u->Data()->attackRange : 0.f;
    line->GetMaterial().SetColor(circleColor);
    line->startColor = line->endColor = circleColor;
    // The points lie around the local origin, so the line has to use local space to stay with its
    // object.
    line->useWorldSpace = false;
    line->SetPositions(CirclePoints(std::clamp(segments, 0, 50), radius));
    line->startWidth = circleWidth;
}

}  // namespace Skirmora::Units
