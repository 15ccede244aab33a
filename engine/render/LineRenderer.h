#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Renderer.h"

namespace engine {

// A polyline through its points, in the object's local space unless useWorldSpace is set. Its
// width and colour run from the start values at the first point to the end values at the last.
class LineRenderer : public Renderer {
public:
    std::vector<glm::vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.f;  // scales both widths
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    bool loop = false;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    // Out-of-range indices log an error and change nothing.
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
    // Sets both ends.
    void SetWidth(float width) { startWidth = endWidth = width; }
    // Width at a fraction 0..1 along the line, multiplier included.
    float WidthAt(float t) const;
    // The points in world space, whatever space they are kept in.
    std::vector<glm::vec3> WorldPositions() const;

    static void Describe(Fields<LineRenderer>& f) {
        Renderer::Describe(f);
        f.Add("positions", &LineRenderer::positions);
        f.Add("startWidth", &LineRenderer::startWidth).Add("endWidth", &LineRenderer::endWidth);
        f.Add("widthMultiplier", &LineRenderer::widthMultiplier);
        f.Add("startColor", &LineRenderer::startColor).Add("endColor", &LineRenderer::endColor);
        f.Add("useWorldSpace", &LineRenderer::useWorldSpace).Add("loop", &LineRenderer::loop);
    }
};

}  // namespace engine
