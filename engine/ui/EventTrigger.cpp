/*
 * Runs wired callbacks when the UI events of an object arrive. Each handler names its own event
 * type to Run, which invokes the entries of that type. The event data is not passed on, so a
 * callback gets no pointer position from here.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

// Entries of the same type all run, and with no match nothing happens. A change made by a callback
// shows from the next Run on.
void EventTrigger::Run(EventTriggerType type) const {
    auto entries = triggers_;  // a callback may change the entries
    for (const auto& e : entries)
        if (e.eventID == type) e.callback.Invoke();
}

void EventTrigger::OnPointerEnter(PointerEventData&) {
    Run(EventTriggerType::PointerEnter);
}
void EventTrigger::OnPointerExit(PointerEventData&) {
    Run(EventTriggerType::PointerExit);
}
void EventTrigger::OnPointerDown(PointerEventData&) {
    Run(EventTriggerType::PointerDown);
}
void EventTrigger::OnPointerUp(PointerEventData&) {
    Run(EventTriggerType::PointerUp);
}
void EventTrigger::OnPointerClick(PointerEventData&) {
    Run(EventTriggerType::PointerClick);
}
void EventTrigger::OnInitializePotentialDrag(PointerEventData&) {
    Run(EventTriggerType::InitializePotentialDrag);
}
void EventTrigger::OnBeginDrag(PointerEventData&) {
    Run(EventTriggerType::BeginDrag);
}
void EventTrigger::OnDrag(PointerEventData&) {
    Run(EventTriggerType::Drag);
}
void EventTrigger::OnEndDrag(PointerEventData&) {
    Run(EventTriggerType::EndDrag);
}
void EventTrigger::OnSelect() {
    Run(EventTriggerType::Select);
}
void EventTrigger::OnDeselect() {
    Run(EventTriggerType::Deselect);
}

}  // namespace engine
