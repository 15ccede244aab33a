#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

enum class PointerButton { Left, Right, Middle };

// What the event system knows about a pointer, handed to every pointer handler.
struct PointerEventData {
    int pointerId = -1;  // -1 the mouse; a finger id when touches drive the pointer
    PointerButton button = PointerButton::Left;
    glm::vec2 position{0.f};
    glm::vec2 delta{0.f};  // movement since the previous frame
    glm::vec2 pressPosition{0.f};
    Ref<SceneObject> pointerCurrentRaycast;  // the topmost raycast target under the pointer
    Ref<SceneObject> pointerEnter;           // the object the pointer is over (enter sent)
    Ref<SceneObject> rawPointerPress;        // the raycast target hit by the press
    Ref<SceneObject> pointerPress;           // the object that took the press (down handler)
    Ref<SceneObject> pointerClick;           // the click handler found at the press
    Ref<SceneObject> pointerDrag;            // the drag handler found at the press
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;

    bool IsPointerMoving() const { return delta.x != 0.f || delta.y != 0.f; }
};

// Pointer handlers a component implements to receive the event system's events. An event goes to
// every enabled handler of the nearest object, from the raycast target upwards, that has one.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
// The selected object changes: pressing a selectable control selects it, pressing anything else
// clears the selection.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine
