/*
 * Declares a slider that stores one raw value_ and derives the rest from it and the range: Value
 * clamps it on reading, and NormalizedValue gives its fraction. Setters redraw the fill and handle
 * where the picture depends on them. Fields filled through Describe bypass the setters, so
 * OnEnable brings the value into range and draws it without raising the event.
 */
#pragma once
#include <array>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class RectTransform;

// A value between a minimum and a maximum, shown by a fill rectangle (and a handle) whose anchors
// follow it; pressing or dragging an interactable slider sets the value from the pointer.
class Slider : public Component,
               public IPointerDownHandler,
               public IInitializePotentialDragHandler,
               public IDragHandler,
               public ISelectHandler {
public:
    // Names the way the value grows. The first two use the x axis and the others y; RightToLeft
    // and TopToBottom are drawn and read as 1 - n.
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Raised with the new value whenever SetValue changes it.
    Event<float> onValueChanged;

    void Awake() override;
    void OnEnable() override;

    float Value() const;
    // Clamped to the range (rounded when whole numbers are asked for).
    void SetValue(float v);
    // Still moves the fill and handle; only the event is left out.
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    // Takes a fraction, clamped to 0 to 1. With whole numbers it may read back differently: in a
    // range of 0 to 10, 0.26 becomes 2.6, is stored as 3 and reads 0.3.
    void SetNormalizedValue(float n);
    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    // Changing the range or the rounding applies Set again, so onValueChanged is raised if the
    // value has to move.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);
    bool Interactable() const { return interactable_; }
    // Blocks presses and drags only; the value can still be set from code.
    void SetInteractable(bool on) { interactable_ = on; }
    bool IsInteractable() const;
    RectTransform* FillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* HandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnSelect() override {}

    static void Describe(Fields<Slider>& f) {
        f.Add("minValue", &Slider::minValue_)
            .Add("maxValue", &Slider::maxValue_)
            .Add("value", &Slider::value_)
            .Add("wholeNumbers", &Slider::wholeNumbers_)
            .Add("direction", &Slider::direction_)
            .Add("interactable", &Slider::interactable_)
            .Add("fillRect", &Slider::fillRect_)
            .Add("handleRect", &Slider::handleRect_);
    }

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& eventData);

    float minValue_ = 0.f;
    float maxValue_ = 1.f;
    float value_ = 0.f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    bool interactable_ = true;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

// A new direction needs an entry here as well as a place in the axis and reversal tests of
// UpdateVisuals and SetFromPointer.
constexpr auto EnumEntries(Slider::Direction) {
    return std::array{std::pair{Slider::Direction::LeftToRight, "LeftToRight"},
                      std::pair{Slider::Direction::RightToLeft, "RightToLeft"},
                      std::pair{Slider::Direction::BottomToTop, "BottomToTop"},
                      std::pair{Slider::Direction::TopToBottom, "TopToBottom"}};
}

}  // namespace engine
