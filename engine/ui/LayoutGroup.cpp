/*
 * Decides each frame whether a group's children must be placed again, and holds the helpers a
 * subclass's Rebuild places them with. LateUpdate has ReadKey compare the group's values and its
 * children's with those kept from the last read; a difference leads to Rebuild and a second read.
 * Short stamps are compared before the full keys, and the pointers behind both are looked up again
 * once SceneObject::StructureChanges moves. Subclasses add their own settings through
 * AppendSettings.
 */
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

namespace {
// The float's bits unchanged, so a NaN equals itself and does not force a rebuild every frame,
// while 0 and -0 count as different.
std::uint32_t LayoutWord(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
}  // namespace

// Fills 29 words at fixed places: 2 for the object, 1 of flags, 2 for the rectangle, 15 of its
// values, 2 for the element, 7 of its values. A further value needs room in ChildKey and something
// in StampChild that moves with it, or its change goes unseen.
void LayoutGroup::ReadChild(const Transform& t, const ChildParts& parts, ChildKey& out) {
    std::uint32_t* w = out.words;
    // The words of an absent rectangle or element are not written below, so they must be zero for
    // memcmp to give a steady answer.
    std::memset(w, 0, sizeof out.words);
    auto pointer = [&w](const void* p) {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
        *w++ = static_cast<std::uint32_t>(bits);
        *w++ = static_cast<std::uint32_t>(bits >> 32);
    };
    auto vec = [&w](glm::vec2 v) {
        *w++ = LayoutWord(v.x);
        *w++ = LayoutWord(v.y);
    };
    const SceneObject& o = *parts.object;
    pointer(&o);
    *w++ = static_cast<std::uint32_t>(o.ActiveInHierarchy()) | (o.IsDestroying() ? 2u : 0u);
    const auto* rt = parts.rect;
    pointer(rt);
    if (rt) {
        vec(rt->anchorMin_);
        vec(rt->anchorMax_);
        vec(rt->pivot_);
        vec(rt->sizeDelta_);
        vec(rt->anchoredPosition_);
        vec(rt->lastWritten_);
        *w++ = static_cast<std::uint32_t>(rt->placed_);
        const glm::vec3& local = t.LocalPosition();
        vec(glm::vec2(local.x, local.y));
    } else {
        w += 15;
    }
    const auto* le = parts.element;
    pointer(le);
    if (le) {
        *w++ = static_cast<std::uint32_t>(le->Enabled()) | (le->IgnoreLayout() ? 2u : 0u);
        vec(glm::vec2(le->MinWidth(), le->MinHeight()));
        vec(glm::vec2(le->PreferredWidth(), le->PreferredHeight()));
        vec(le->FlexibleSize());
    }
}

LayoutGroup::ChildStamp LayoutGroup::StampChild(const Transform& t, const ChildParts& parts) {
    ChildStamp s;
    std::memcpy(&s.x, &t.LocalPosition().x, sizeof s.x);
    std::memcpy(&s.y, &t.LocalPosition().y, sizeof s.y);
    const SceneObject& o = *parts.object;
    // Value 1 is activity, 2 destruction and 4 an enabled element; Enabled is read here because
    // Changes counts only the element's own setters.
    s.flags = static_cast<std::uint32_t>(o.ActiveInHierarchy()) | (o.IsDestroying() ? 2u : 0u);
    if (const auto* rt = parts.rect) s.rectChanges = rt->changes_;
    if (const auto* le = parts.element) {
        s.elementChanges = le->Changes();
        s.flags |= le->Enabled() ? 4u : 0u;
    }
    return s;
}

bool LayoutGroup::ReadKey() const {
    // Only pointers and stamps are dropped: childKeys_ stays to compare with, so a structure
    // change elsewhere need not cause a rebuild. partsAt_ is set after OwnRect, which may add a
    // component.
    if (partsAt_ != SceneObject::StructureChanges()) {
        ownRect_ = OwnRect();
        parts_.clear();
        stamps_.clear();
        partsAt_ = SceneObject::StructureChanges();
    }
    const RectTransform& own = *ownRect_;
    const glm::vec2 size = own.Size();
    OwnStamp stamp{
        settingsChanges_,
        {LayoutWord(size.x), LayoutWord(size.y), LayoutWord(own.pivot_.x), LayoutWord(own.pivot_.y)}};
    bool same = true;
    if (!haveOwnStamp_ || !(ownStamp_ == stamp)) {
        Key& key = scratch_;
        key.clear();
        AppendSettings(key);
        Append(key, size);
        Append(key, own.pivot_);
        same = key == key_;
        if (!same) key_.swap(key);
        ownStamp_ = stamp;
        haveOwnStamp_ = true;
    }
    ChildKey fresh;
    const std::vector<Transform*>& children = transform().Children();
    const std::size_t n = children.size();
    if (parts_.size() == n && stamps_.size() == n && childKeys_.size() == n) {
        // Taken in full since the structure last changed: the parts are the children's, in order.
        for (std::size_t i = 0; i < n; ++i) {
            const ChildStamp childStamp = StampChild(*children[i], parts_[i]);
            if (childStamp == stamps_[i]) continue;
            ReadChild(*children[i], parts_[i], fresh);
            if (!(childKeys_[i] == fresh)) {
                childKeys_[i] = fresh;
                same = false;
            }
            stamps_[i] = childStamp;
        }
        return same;
    }
    std::size_t next = 0;
    for (Transform* t : children) {
        SceneObject& o = t->sceneObject();
        if (next >= parts_.size() || parts_[next].object != &o) {
            parts_.resize(next);
            parts_.push_back({&o, o.GetComponent<RectTransform>(), o.GetComponent<LayoutElement>()});
            if (stamps_.size() > next) stamps_.resize(next);
        }
        const ChildStamp childStamp = StampChild(*t, parts_[next]);
        // The parts and the stamp as when the kept key was read: the key still holds.
        if (next < stamps_.size() && next < childKeys_.size() && stamps_[next] == childStamp) {
            ++next;
            continue;
        }
        ReadChild(*t, parts_[next], fresh);
        if (next >= childKeys_.size()) {
            childKeys_.push_back(fresh);
            same = false;
        } else if (!(childKeys_[next] == fresh)) {
            childKeys_[next] = fresh;
            same = false;
        }
        if (next < stamps_.size())
            stamps_[next] = childStamp;
        else
            stamps_.push_back(childStamp);
        ++next;
    }
    // Fewer children than before: with 3 keys kept and 2 children, next ends at 2, the last key
    // goes and the layout counts as changed.
    if (next != childKeys_.size()) {
        childKeys_.resize(next);
        same = false;
    }
    if (stamps_.size() > next) stamps_.resize(next);
    return same;
}

void LayoutGroup::RebuildAndRemember() {
    Rebuild();
    // Rebuild moves the children itself, so the key is read again afterwards; otherwise the next
    // LateUpdate would take those moves for a change and lay out once more.
    ReadKey();
    haveKey_ = true;
}

void LayoutGroup::OnEnable() {
    RebuildAndRemember();
}

void LayoutGroup::LateUpdate() {
    // The read comes first: it keeps what it found for the next frame.
    if (ReadKey() && haveKey_) return;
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
        // A disabled layout element has no say, so its child is still laid out.
        if (le && le->Enabled() && le->IgnoreLayout()) continue;
        out.push_back(rt);
    }
    return out;
}

// The alignment's value gives the column (a % 3) and the row (a / 3), so the enum's order matters.
// MiddleCenter is 4, column 1, factor 0.5: a width of 200, padding 10 on each side and 60 required
// leave 120, and the offset is 10 + 60 = 70. Content larger than the group gives a negative
// surplus, so centred or end-aligned content starts before the padding.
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
