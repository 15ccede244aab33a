#pragma once
#include <array>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class RectTransform;

// Inner margins of a layout group.
struct RectOffset {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    static void Describe(Fields<RectOffset>& f) {
        f.Add("left", &RectOffset::left)
            .Add("right", &RectOffset::right)
            .Add("top", &RectOffset::top)
            .Add("bottom", &RectOffset::bottom);
    }
};

enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

constexpr auto EnumEntries(ChildAlignment) {
    return std::array{std::pair{ChildAlignment::UpperLeft, "UpperLeft"},
                      std::pair{ChildAlignment::UpperCenter, "UpperCenter"},
                      std::pair{ChildAlignment::UpperRight, "UpperRight"},
                      std::pair{ChildAlignment::MiddleLeft, "MiddleLeft"},
                      std::pair{ChildAlignment::MiddleCenter, "MiddleCenter"},
                      std::pair{ChildAlignment::MiddleRight, "MiddleRight"},
                      std::pair{ChildAlignment::LowerLeft, "LowerLeft"},
                      std::pair{ChildAlignment::LowerCenter, "LowerCenter"},
                      std::pair{ChildAlignment::LowerRight, "LowerRight"}};
}

// Base of the components that place their children's rectangles. The layout is applied when the
// group is enabled and after every frame's late updates (so that tweened sizes and spacings take
// effect the same frame), or at once with Rebuild. Inactive children and children whose layout
// element ignores layout are left alone.
class LayoutGroup : public Component {
public:
    void OnEnable() override { Rebuild(); }
    void LateUpdate() override { Rebuild(); }
    virtual void Rebuild() = 0;

    const RectOffset& Padding() const { return padding_; }
    void SetPadding(const RectOffset& p) { padding_ = p; }
    ChildAlignment GetChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(ChildAlignment a) { childAlignment_ = a; }

    template <class T>
    static void Describe(Fields<T>& f) {
        f.Add("padding", &LayoutGroup::padding_).Add("childAlignment", &LayoutGroup::childAlignment_);
    }

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    RectTransform* OwnRect() const;
    // Offset from the start edge (left, or top) that aligns `required` units in the group.
    float StartOffset(int axis, float requiredWithoutPadding) const;
    // Places a child from the left (axis 0) or the top (axis 1) edge.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);

    RectOffset padding_;
    ChildAlignment childAlignment_ = ChildAlignment::UpperLeft;
};

}  // namespace engine
