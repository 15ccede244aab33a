/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. The value
 * setters, the range setters and the pointer handlers all end in Set, which clamps, stores,
 * redraws and then raises the event if asked. A press or drag is first turned into a fraction of
 * the area by SetFromPointer and goes on through SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Awake() {
    RectTransform::Of(sceneObject());
}

// Content may have set a value outside the range; it is brought in quietly.
void Slider::OnEnable() {
    Set(value_, false);
}

float Slider::Clamped(float v) const {
    // The limits may be given in either order. NaN becomes the lower one, because std::clamp would
    // let it through.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    // Rounding can leave the range, hence the second clamp: with a range of 0 to 2.5, the value
    // 2.5 rounds to 3 and comes back to 2.5.
    if (wholeNumbers_) v = std::clamp(std::round(v), lo, hi);
    return v;
}

float Slider::Value() const {
    return Clamped(value_);
}

void Slider::Set(float v, bool notify) {
    float next = Clamped(v);
    bool changed = next != value_;
    value_ = next;
    // Redrawn even when the value is the same, because a range setter may have changed the
    // fraction it stands for. The event comes last, so listeners find the new value and anchors in
    // place.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A reversed one works, as both differences change sign:
    // from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    if (minValue_ == maxValue_) return 0.f;
    return std::clamp((Value() - minValue_) / (maxValue_ - minValue_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(n, 0.f, 1.f));
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    SetValue(value_);
}
void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    SetValue(value_);
}
void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    SetValue(value_);
}
void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}
void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

bool Slider::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(sceneObject());
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int axis = (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
    bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    if (RectTransform* fill = fillRect_.Get()) {
        glm::vec2 min = fill->AnchorMin(), max = fill->AnchorMax();
        // Only the anchors along the slider's axis are written. At n = 0.25 a reversed fill spans
        // 0.75 to 1, growing from the far end, and the handle sits at 0.75.
        if (reversed) {
            min[axis] = 1.f - n;
            max[axis] = 1.f;
        } else {
            min[axis] = 0.f;
            max[axis] = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        glm::vec2 min = handle->AnchorMin(), max = handle->AnchorMax();
        min[axis] = max[axis] = reversed ? 1.f - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    // The area the fill moves in: the fill's parent, else the slider itself.
    RectTransform* area = nullptr;
    if (RectTransform* fill = fillRect_.Get()) area = fill->ParentRect();
    if (!area) area = sceneObject().GetComponent<RectTransform>();
    if (!area) return;
    auto local = area->ScreenPointToLocalPointInRectangle(eventData.position);
    if (!local) return;
    int axis = (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
    engine::Rect r = area->Rect();
    float length = axis == 0 ? r.width : r.height;
    if (length <= 0.f) return;
    // With r.Min() at -100 and a length of 200, a pointer at -50 gives 0.25, or 0.75 once
    // reversed. Points outside the area take the nearest end.
    float n = std::clamp(((*local)[axis] - r.Min()[axis]) / length, 0.f, 1.f);
    if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) n = 1.f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    EventSystem::Current().SetSelectedGameObject(&sceneObject());
    SetFromPointer(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    SetFromPointer(eventData);
}

}  // namespace engine
