#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/HostSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class Canvas;
class Graphic;

// Sends the primary pointer's events to the UI. Each frame (pointer phase, before collider taps)
// in which the pointer moved, went down or went up, it finds the topmost raycast target under
// the pointer (otherwise the last one found stands) and sends enter and exit, down, up,
// click and the drag events to the components that handle them, looked for from the target
// upwards. It also answers "is the pointer over UI" for the rest of the game and for collider
// taps (engine::PointerBlock). Created with the first canvas.
class EventSystem : public HostSystem {
public:
    struct RaycastResult {
        SceneObject* object = nullptr;
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
    };

    EventSystem();
    static EventSystem& Current();

    void OnFrame(FramePhase phase) override;
    int Order() const override { return 0; }

    // Every raycast target under a screen point, topmost first: canvases by sort order (the later
    // enabled of equal ones on top), then later in the hierarchy above earlier. Inactive objects,
    // disabled graphics, graphics that are no raycast target and objects under a canvas group
    // that does not block raycasts are skipped.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint) const;
    SceneObject* Raycast(glm::vec2 screenPoint) const;
    // The topmost raycast target under each point (null where there is none), in one walk of the
    // canvases: the same answers as Raycast point by point, with nothing changed in between.
    std::vector<SceneObject*> RaycastEach(const std::vector<glm::vec2>& points) const;
    bool IsPointerOverUI(glm::vec2 screenPoint) const { return Raycast(screenPoint) != nullptr; }
    // The primary pointer (the mouse, or the first touch) at its present position.
    bool IsPointerOverUI() const { return IsPointerOverGameObject(); }
    bool IsPointerOverGameObject() const;
    // A touch by finger id, or the mouse for -1.
    bool IsPointerOverGameObject(int pointerId) const;

    SceneObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(SceneObject* object);

    // Pixels the pointer must move from the press before a drag begins.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
    const PointerEventData& Pointer() const { return pointer_; }

    // The enabled root canvases in drawing order, bottom first: by sort order, equal orders in the
    // order they were enabled.
    std::vector<Canvas*> RootCanvases() const;
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    // Event delivery. Execute calls every enabled component of the object implementing I;
    // GetEventHandler finds the nearest object from o upwards that has one; ExecuteHierarchy
    // delivers to that object and returns it.
    template <class I>
    static bool HasHandler(const SceneObject& o) {
        for (auto& c : o.Components())
            if (!c->IsDestroying() && c->IsActiveAndEnabled() && ComponentClass::Cast<I>(c.get()))
                return true;
        return false;
    }
    template <class I>
    static SceneObject* GetEventHandler(SceneObject* o) {
        for (Transform* t = o ? &o->transform() : nullptr; t; t = t->Parent())
            if (HasHandler<I>(t->sceneObject())) return &t->sceneObject();
        return nullptr;
    }
    template <class I, class F>
    static bool Execute(SceneObject* o, F&& call) {
        if (!o) return false;
        std::vector<Ref<Component>> targets;
        for (auto& c : o->Components())
            if (ComponentClass::Cast<I>(c.get())) targets.emplace_back(c.get());
        bool any = false;
        for (auto& ref : targets) {
            Component* c = ref.Get();
            if (!c || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
            call(*ComponentClass::Cast<I>(c));
            any = true;
        }
        return any;
    }
    template <class I, class F>
    static SceneObject* ExecuteHierarchy(SceneObject* o, F&& call) {
        SceneObject* h = GetEventHandler<I>(o);
        if (h) Execute<I>(h, call);
        return h;
    }

private:
    void Process();
    void HandleEnterExit(SceneObject* newEnter);
    void ProcessPress(SceneObject* hit);
    void ProcessDrag();
    void ProcessRelease(SceneObject* hit, bool touch);
    void DeselectIfSelectionChanged(SceneObject* hit);
    struct Walk;
    void Collect(SceneObject& o, const Walk& parent, Walk& walk) const;
    void CollectHits(SceneObject& o, Graphic& target, const Graphic* maskGraphic, const Walk& parent,
                     std::uint64_t inside, Walk& walk) const;
    void WriteMask(const Walk& parent, std::uint64_t shape, Walk& walk) const;
    // Appends every raycast target under points[i] to outs[i], topmost first.
    void Walks(const glm::vec2* points, std::size_t count, std::vector<RaycastResult>* outs) const;

    std::vector<Ref<Canvas>> canvases_;  // in order of enabling
    PointerEventData pointer_;
    std::vector<Ref<SceneObject>> hovered_;
    Ref<SceneObject> selected_;
    Ref<SceneObject> lastPress_;  // for counting repeated clicks
    bool selecting_ = false;
    bool pressed_ = false;
    bool havePosition_ = false;
    bool touchDriven_ = false;  // the last pointer activity came from a touch
    float dragThreshold_ = 10.f;
};

}  // namespace engine
