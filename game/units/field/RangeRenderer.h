#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"

namespace Skirmora::Units {

class Unit;

// Draws a unit's attack range as a circle of line segments, once, when it first runs.
class RangeRenderer : public engine::Component {
public:
    int segments = 50;  // 0 to 50
    float circleWidth = 0.2f;
    engine::Color circleColor = engine::Color::White();
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<Unit> unit;

    // The circle's points in the object's local space for a radius.
    static std::vector<glm::vec3> CirclePoints(int segments, float radius);

    static void Describe(engine::Fields<RangeRenderer>& f) {
        f.Add("segments", &RangeRenderer::segments)
            .Add("circleWidth", &RangeRenderer::circleWidth)
            .Add("circleColor", &RangeRenderer::circleColor)
            .Add("lineRenderer", &RangeRenderer::lineRenderer)
            .Add("unit", &RangeRenderer::unit);
    }

protected:
    void Start() override;
};

}  // namespace Skirmora::Units
