#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Fields.h"

namespace engine {

enum class IconShapeKind { Rect, Circle, Ring, Polygon };
constexpr auto EnumEntries(IconShapeKind) {
    return std::array{std::pair{IconShapeKind::Rect, "Rect"}, std::pair{IconShapeKind::Circle, "Circle"},
                      std::pair{IconShapeKind::Ring, "Ring"}, std::pair{IconShapeKind::Polygon, "Polygon"}};
}

// One piece of an icon, in the icon's unit square (0..1, origin bottom left): a rectangle from
// `min` to `max` with corners rounded by `radius`, a disc or a ring (`centre`, `radius`, the ring
// `width` thick inside it), or a convex polygon through `points`. `color` is multiplied by the
// image's colour.
struct IconShape {
    IconShapeKind kind = IconShapeKind::Rect;
    glm::vec2 min{0.f};
    glm::vec2 max{1.f};
    glm::vec2 centre{0.5f};
    float radius = 0.f;
    float width = 0.1f;
    std::vector<glm::vec2> points;
    Color color{1.f, 1.f, 1.f, 1.f};

    static void Describe(Fields<IconShape>& f) {
        f.Add("kind", &IconShape::kind).Add("min", &IconShape::min).Add("max", &IconShape::max);
        f.Add("centre", &IconShape::centre).Add("radius", &IconShape::radius).Add("width", &IconShape::width);
        f.Add("points", &IconShape::points).Add("color", &IconShape::color);
    }
};

// A flat picture drawn from shapes, which an image names as its sprite (content/icons/NAME.json);
// later shapes draw above earlier ones. It is drawn in the largest centred square of the image's
// rectangle, so it keeps its proportions whatever the rectangle.
class Icon : public Asset {
public:
    std::vector<IconShape> shapes;

    void OnLoaded(ReadContext& ctx) override;

    static void Describe(Fields<Icon>& f) { f.Add("shapes", &Icon::shapes); }
};

}  // namespace engine
