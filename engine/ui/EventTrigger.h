/*
 * Lets a list of wired entries, instead of a class written for the purpose, answer the UI events
 * of an object. Each entry pairs an event type with a callback, and each handler leads to Run,
 * which searches the list for its type. The component implements all the handler interfaces
 * whatever its entries ask for. So EventSystem::GetEventHandler stops at an object with this
 * component active even when no entry matches, and does not go on to a parent.
 */
#pragma once
#include <array>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/WiredCallback.h"

namespace engine {

// One value for each handler of EventTrigger. A new value also needs a handler that passes it to
// Run and a pair in EnumEntries; the compiler asks for neither.
enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Select,
    Deselect
};

// The unnamed argument only selects the overload by its type. Each pair deduces its text as a
// const char*, so names of different lengths still fit one array type.
constexpr auto EnumEntries(EventTriggerType) {
    return std::array{std::pair{EventTriggerType::PointerEnter, "PointerEnter"},
                      std::pair{EventTriggerType::PointerExit, "PointerExit"},
                      std::pair{EventTriggerType::PointerDown, "PointerDown"},
                      std::pair{EventTriggerType::PointerUp, "PointerUp"},
                      std::pair{EventTriggerType::PointerClick, "PointerClick"},
                      std::pair{EventTriggerType::InitializePotentialDrag, "InitializePotentialDrag"},
                      std::pair{EventTriggerType::BeginDrag, "BeginDrag"},
                      std::pair{EventTriggerType::Drag, "Drag"},
                      std::pair{EventTriggerType::EndDrag, "EndDrag"},
                      std::pair{EventTriggerType::Select, "Select"},
                      std::pair{EventTriggerType::Deselect, "Deselect"}};
}

// Receives every pointer event of its object and runs the wired callbacks of the matching entries,
// in the order of the entries. Derived components override a handler and call the base one where
// the wired callbacks should still run.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public ISelectHandler,
                     public IDeselectHandler {
public:
    // An entry whose eventID is never set answers clicks.
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        WiredCallback callback;
        static void Describe(Fields<Entry>& f) {
            f.Add("eventID", &Entry::eventID).Add("callback", &Entry::callback);
        }
    };

    // Gives the live list, so edits count from the next Run. Adding entries may move the storage,
    // so don't keep a reference to an entry across that.
    std::vector<Entry>& Triggers() { return triggers_; }
    const std::vector<Entry>& Triggers() const { return triggers_; }

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

    // A template, so that a derived component can pass its own Fields and keep the triggers among
    // its described fields.
    template <class T>
    static void Describe(Fields<T>& f) {
        f.Add("triggers", &EventTrigger::triggers_);
    }

protected:
    // Const, yet a callback it invokes may still edit the list through Triggers().
    void Run(EventTriggerType type) const;

private:
    std::vector<Entry> triggers_;
};

}  // namespace engine
