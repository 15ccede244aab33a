#include "engine/ui/LayoutGroup.h"

#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::AppendSettings(Key& key) const {
    Append(key, padding_.left);
    Append(key, padding_.right);
    Append(key, padding_.top);
    Append(key, padding_.bottom);
    Append(key, static_cast<std::uint32_t>(childAlignment_));
}

void LayoutGroup::ReadKey(Key& key) const {
    key.clear();
    AppendSettings(key);
    const RectTransform& own = *OwnRect();
    Append(key, own.Size());
    Append(key, own.pivot_);
    if (partsAt_ != SceneObject::StructureChanges()) {
        parts_.clear();
        partsAt_ = SceneObject::StructureChanges();
    }
    std::size_t next = 0;
    for (Transform* t : transform().Children()) {
        SceneObject& o = t->sceneObject();
        if (next >= parts_.size() || parts_[next].object != &o) {
            parts_.resize(next);
            parts_.push_back({&o, o.GetComponent<RectTransform>(), o.GetComponent<LayoutElement>()});
        }
        const ChildParts& parts = parts_[next++];
        Append(key, &o);
        Append(key, static_cast<std::uint32_t>(o.ActiveInHierarchy()) | (o.IsDestroying() ? 2u : 0u));
        const auto* rt = parts.rect;
        Append(key, rt);
        if (rt) {
            Append(key, rt->anchorMin_);
            Append(key, rt->anchorMax_);
            Append(key, rt->pivot_);
            Append(key, rt->sizeDelta_);
            Append(key, rt->anchoredPosition_);
            Append(key, rt->lastWritten_);
            Append(key, static_cast<std::uint32_t>(rt->placed_));
            const glm::vec3& local = t->LocalPosition();
            Append(key, glm::vec2(local.x, local.y));
        }
        const auto* le = parts.element;
        Append(key, le);
        if (le) {
            Append(key, static_cast<std::uint32_t>(le->Enabled()) | (le->IgnoreLayout() ? 2u : 0u));
            Append(key, glm::vec2(le->MinWidth(), le->MinHeight()));
            Append(key, glm::vec2(le->PreferredWidth(), le->PreferredHeight()));
            Append(key, le->FlexibleSize());
        }
    }
}

void LayoutGroup::RebuildAndRemember() {
    Rebuild();
    ReadKey(key_);
    haveKey_ = true;
}

void LayoutGroup::OnEnable() {
    RebuildAndRemember();
}

void LayoutGroup::LateUpdate() {
    ReadKey(scratch_);
    if (haveKey_ && scratch_ == key_) return;
    RebuildAndRemember();
}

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
