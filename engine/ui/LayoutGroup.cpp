#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::OwnRect() const {
    return &RectTransform::Of(sceneObject());
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform().Children()) {
        SceneObject& o = t->sceneObject();
        if (!o.ActiveInHierarchy() || o.IsDestroying()) continue;
        auto* rt = o.GetComponent<RectTransform>();
        if (!rt) continue;
        auto* le = o.GetComponent<LayoutElement>();
        if (le && le->Enabled() && le->IgnoreLayout()) continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    float required = requiredWithoutPadding + (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    float available = OwnRect()->Size()[axis];
    float surplus = available - required;
    int a = static_cast<int>(childAlignment_);
    float alignment = axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * alignment;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                        position, size);
}

}  // namespace engine
