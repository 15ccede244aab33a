/*
 * Checks the sizes and outlines of an icon's shapes, by kind, and leaves the shapes themselves
 * unchanged. Nested scopes name the list and then the index, so an error points at the shape that
 * caused it, and checking goes on to the next shape.
 */
#include "engine/render/Icon.h"

#include <cmath>
#include <string>

#include "engine/core/ReadContext.h"

namespace engine {

namespace {

// The sign tells which way the path turns at b: positive for left, negative for right, near 0 for
// straight on.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const glm::vec2 u = b - a, v = c - b;
    return u.x * v.y - u.y * v.x;
}

// Drawn as a fan from the first point, so the polygon must not turn both ways.
bool Convex(const std::vector<glm::vec2>& p) {
    int sign = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const float c = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
        // A point on a straight edge, or a repeated one, makes no turn and must not settle the
        // sign.
        if (std::fabs(c) < 1e-7f) continue;
        const int s = c > 0.f ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    // Still 0 when the points lie on one line, which leaves no area to fill.
    return sign != 0;
}

}  // namespace

void Icon::OnLoaded(ReadContext& ctx) {
    if (shapes.empty()) {
        ReadContext::Scope s(ctx, "shapes");
        ctx.Error("an icon needs at least one shape");
        return;
    }
    ReadContext::Scope list(ctx, "shapes");
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        ReadContext::Scope at(ctx, std::to_string(i));
        const IconShape& s = shapes[i];
        switch (s.kind) {
            case IconShapeKind::Rect:
                // Written as a negated test so that NaN fails it too.
                if (!(s.min.x < s.max.x && s.min.y < s.max.y))
                    ctx.Error("a rectangle needs min below max on both axes");
                else if (s.radius < 0.f)
                    ctx.Error("radius must be 0 or more");
                break;
            case IconShapeKind::Circle:
            case IconShapeKind::Ring:
                if (!(s.radius > 0.f))
                    ctx.Error("radius must be above 0");
                else if (s.kind == IconShapeKind::Ring && !(s.width > 0.f && s.width <= s.radius))
                    ctx.Error("a ring's width must be above 0 and at most its radius");
                break;
            case IconShapeKind::Polygon:
                if (s.points.size() < 3)
                    ctx.Error("a polygon needs at least 3 points");
                else if (!Convex(s.points))
                    ctx.Error("a polygon must be convex (split it into convex pieces)");
                break;
        }
    }
}

}  // namespace engine
