/*
 * Builds small UI scenes and plays mouse input into them. Boxes hang under a canvas, recorders
 * write the pointer events they receive to a log, and each mouse helper runs one frame, so a test
 * can look at the results between a press and its release.
 */
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"

namespace uitest {

// The object gets no parent, so its canvas is a root canvas, fitted to the screen.
inline engine::SceneObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    engine::SceneObject* o = engine::CreateObject(name);
    o->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    return o;
}

// A rectangle anchored at its parent's centre, `center` away from it, with an image.
inline engine::SceneObject* MakeBox(const std::string& name, engine::SceneObject* parent, glm::vec2 center,
                                    glm::vec2 size, bool image = true) {
    engine::SceneObject* o = engine::CreateObject(name, parent);
    auto& rt = engine::RectTransform::Of(*o);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(center);
    // Without an image the object is a bare rectangle, which lets a test add a graphic of its own
    // kind.
    if (image) o->AddComponent<engine::Image>();
    return o;
}

// Records the pointer events its object receives as "Name:event".
class Recorder : public engine::Component,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IInitializePotentialDragHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    // The log is borrowed: it must not be null and must outlive the component. Recorders that
    // share one log show the order of events across objects.
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
    void OnInitializePotentialDrag(engine::PointerEventData&) override { Note("potential"); }
    void OnBeginDrag(engine::PointerEventData&) override { Note("begin"); }
    void OnDrag(engine::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Note("end"); }

private:
    // The name is read when the event arrives; a press on an object named Box adds "Box:down".
    void Note(const char* what) { log_->push_back(sceneObject().Name() + ":" + what); }
    std::vector<std::string>* log_;
};

// One frame with the mouse fed before it.
inline void Press(engine::Host& host, glm::vec2 p) {
    // The input goes in before Step, so the frame run here handles it and its effects can be
    // checked on return.
    engine::Input::PressMouse(0, p);
    host.Step(1.f / 60.f);
}
inline void MoveTo(engine::Host& host, glm::vec2 p) {
    engine::Input::MoveMouse(p);
    host.Step(1.f / 60.f);
}
inline void Release(engine::Host& host, glm::vec2 p) {
    // A click comes with this frame, not with the one in Press.
    engine::Input::ReleaseMouse(0, p);
    host.Step(1.f / 60.f);
}

}  // namespace uitest
