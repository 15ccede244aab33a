#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle: position of the minimum corner and size.
struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

    static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    glm::vec2 Position() const { return {x, y}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }

    // Moving one corner keeps the other where it is.
    void SetMin(glm::vec2 min) {
        glm::vec2 max = Max();
        *this = MinMax(min, max);
    }
    void SetMax(glm::vec2 max) {
        width = max.x - x;
        height = max.y - y;
    }
    void SetSize(glm::vec2 size) {
        width = size.x;
        height = size.y;
    }

    // Edges included, as a pointer on the border still hits.
    bool Contains(glm::vec2 p) const {
        return p.x >= XMin() && p.x <= XMax() && p.y >= YMin() && p.y <= YMax();
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
