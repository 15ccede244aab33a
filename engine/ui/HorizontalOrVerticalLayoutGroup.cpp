/*
 * Places children in a line, one axis at a time. Rebuild runs LayOutAxis for the width and then
 * the height; one of the two lies along the line and shares out the space, while the other fits
 * each child on its own. ChildSizes supplies the minimum, preferred and flexible size that both
 * cases work from.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child,
                                                                                   int axis) const {
    bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    bool expand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    Sizes s;
    if (!control) {
        // A size the group does not control is fixed: minimum and preferred are equal, so the
        // child never shrinks.
        s.min = s.preferred = child.SizeDelta()[axis];
    } else if (auto* le = child.sceneObject().GetComponent<LayoutElement>(); le && le->Enabled()) {
        // Negative values count as 0, and preferred is raised to at least the minimum. A
        // controlled child with no enabled layout element keeps zeros here.
        s.min = std::max(0.f, axis == 0 ? le->MinWidth() : le->MinHeight());
        s.preferred = std::max(s.min, axis == 0 ? le->PreferredWidth() : le->PreferredHeight());
        s.flexible = std::max(0.f, axis == 0 ? le->FlexibleWidth() : le->FlexibleHeight());
    }
    if (expand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::LayOutAxis(const std::vector<RectTransform*>& children, int axis) {
    bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    float size = OwnRect()->Size()[axis];
    float padding = axis == 0 ? padding_.Horizontal() : padding_.Vertical();
    int a = static_cast<int>(childAlignment_);
    // Relies on childAlignment_ counting row by row in threes: value 5 gives 5 % 3 = 2, so 1.0
    // (right), and 5 / 3 = 1, so 0.5 (middle).
    float alignment = axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
    auto place = [&](RectTransform& child, float position, float childSize) {
        if (control) {
            SetChildAlongAxis(child, axis, position, childSize);
        } else {
            // The child keeps its size and is aligned in its slot: 60 in a slot of 100 at 0.5
            // moves by 20.
            float own = child.SizeDelta()[axis];
            SetChildAlongAxis(child, axis, position + (childSize - own) * alignment, own);
        }
    };
    // True for the height of a column and for the width of a row.
    bool alongRow = (axis == 1) == vertical_;
    if (!alongRow) {
        float inner = size - padding;
        for (RectTransform* child : children) {
            Sizes s = ChildSizes(*child, axis);
            // With an inner size of 200, minimum 50 and preferred 120, a child gets 120, or 200 if
            // it is flexible.
            float required = std::clamp(inner, s.min, s.flexible > 0.f ? size : s.preferred);
            place(*child, StartOffset(axis, required), required);
        }
        return;
    }
    // The size is unsigned, so an empty list must not reach the subtraction.
    float gaps = spacing_ * static_cast<float>(children.size() > 0 ? children.size() - 1 : 0);
    float totalMin = padding + gaps, totalPreferred = padding + gaps, totalFlexible = 0.f;
    std::vector<Sizes> sizes;
    for (RectTransform* child : children) {
        sizes.push_back(ChildSizes(*child, axis));
        totalMin += sizes.back().min;
        totalPreferred += sizes.back().preferred;
        totalFlexible += sizes.back().flexible;
    }
    float position = axis == 0 ? padding_.left : padding_.top;
    float flexibleUnit = 0.f;
    float surplus = size - totalPreferred;
    if (surplus > 0.f) {
        // With nobody to take the surplus, the whole line is aligned instead. Padding is taken
        // off, since StartOffset is given the size of the content alone.
        if (totalFlexible == 0.f)
            position = StartOffset(axis, totalPreferred - padding);
        else
            flexibleUnit = surplus / totalFlexible;
    }
    float minToPreferred = 0.f;
    // Skips a division by zero when no child can shrink. With a total minimum of 100, preferred
    // 200 and size 150 the factor is 0.5, halfway between; below 100 it stays 0 and the line
    // overflows.
    if (totalMin != totalPreferred)
        minToPreferred = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.f, 1.f);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Sizes& s = sizes[i];
        // A surplus of 60 shared by flexible values 1 and 2 makes the unit 20, adding 20 and 40.
        float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * flexibleUnit;
        place(*children[i], position, childSize);
        position += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::AppendSettings(Key& key) const {
    LayoutGroup::AppendSettings(key);
    Append(key, spacing_);
    // Each flag has its own bit, with vertical_ as bit 0, so no two combinations give the same
    // number.
    Append(key, static_cast<std::uint32_t>(vertical_) | (childForceExpandWidth_ ? 2u : 0u) |
                    (childForceExpandHeight_ ? 4u : 0u) | (childControlWidth_ ? 8u : 0u) |
                    (childControlHeight_ ? 16u : 0u));
}

void HorizontalOrVerticalLayoutGroup::Rebuild() {
    auto children = LayoutChildren();
    if (children.empty()) return;
    LayOutAxis(children, 0);
    LayOutAxis(children, 1);
}

}  // namespace engine
