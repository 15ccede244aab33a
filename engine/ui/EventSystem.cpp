#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerBlock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StencilMaterial.h"

namespace engine {

namespace {
constexpr double kDoubleClickSeconds = 0.3;

SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* x = &a->transform(); x; x = x->Parent())
        for (Transform* y = &b->transform(); y; y = y->Parent())
            if (x == y) return &x->sceneObject();
    return nullptr;
}
}  // namespace

EventSystem::EventSystem() {
    // Looked up at each call: the query outlives no host, and a new host gets its own system.
    PointerBlock::SetQuery([](glm::vec2 p) {
        Host* host = Host::TryCurrent();
        EventSystem* es = host ? host->FindSystem<EventSystem>() : nullptr;
        return es && es->IsPointerOverUI(p);
    });
}

EventSystem& EventSystem::Current() {
    return Host::Current().System<EventSystem>();
}

void EventSystem::AddCanvas(Canvas& canvas) {
    for (auto& c : canvases_)
        if (c.Get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; }),
                    canvases_.end());
}

// ---- raycasts --------------------------------------------------------------------------------

// One raycast walks each canvas tree once, parents first, carrying down what the children need:
// the parent's world matrix and rectangle, and whether a canvas group blocks raycasts.
struct EventSystem::Walk {
    glm::vec2 point{0.f};
    Canvas* canvas = nullptr;
    std::vector<RaycastResult>* out = nullptr;
    glm::mat4 world{1.f};
    engine::Rect rect;
    bool blocked = false;
    int maskDepth = 0;         // stencil masks enclosing the children
    std::uint8_t stencil = 0;  // the stencil those masks leave at the point
};

namespace {
glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
           glm::scale(glm::mat4(1.f), t.LocalScale());
}

// Where a ray into the screen through `point` meets the plane of a rectangle, in its local space.
bool LocalPoint(const glm::mat4& world, glm::vec2 point, glm::vec2& local) {
    glm::mat4 inverse = glm::inverse(world);
    glm::vec4 origin = inverse * glm::vec4(point, 0.f, 1.f);
    glm::vec4 direction = inverse * glm::vec4(0.f, 0.f, 1.f, 0.f);
    if (!(std::abs(direction.z) > 1e-9f)) return false;
    float t = -origin.z / direction.z;
    local = glm::vec2(origin) + t * glm::vec2(direction);
    return std::isfinite(local.x) && std::isfinite(local.y);
}
// Whether a point inside a graphic's rectangle is also inside its rounded corners.
bool InsideCorners(const Graphic& g, const engine::Rect& r, glm::vec2 p) {
    auto* image = dynamic_cast<const Image*>(&g);
    if (!image || image->CornerRadius() <= 0.f) return true;
    const glm::vec2 half = r.Size() * 0.5f;
    const float radius = std::min(image->CornerRadius(), std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(p - r.Center()) - (half - glm::vec2(radius));
    return glm::length(glm::max(q, glm::vec2(0.f))) <= radius;
}
}  // namespace

void EventSystem::Collect(SceneObject& o, const Walk& parent, Walk& walk) const {
    if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
    walk.point = parent.point;
    walk.canvas = parent.canvas;
    walk.out = parent.out;
    walk.blocked = parent.blocked;
    RectTransform* rt = nullptr;
    Graphic* target = nullptr;
    const Mask* mask = nullptr;
    bool masks = false;
    for (auto& c : o.Components()) {
        Component* comp = c.get();
        if (comp->IsDestroying()) continue;
        if (auto* g = ComponentClass::Cast<CanvasGroup>(comp)) {
            if (g->Enabled())
                walk.blocked =
                    g->IgnoreParentGroups() ? !g->BlocksRaycasts() : (walk.blocked || !g->BlocksRaycasts());
        } else if (auto* r = ComponentClass::Cast<RectTransform>(comp)) {
            if (!rt) rt = r;
        } else if (auto* gr = ComponentClass::Cast<Graphic>(comp)) {
            if (!target && gr->RaycastTarget() && gr->IsActiveAndEnabled()) target = gr;
        } else if (ComponentClass::Cast<RectMask>(comp)) {
            masks = masks || comp->IsActiveAndEnabled();
        } else if (auto* m = ComponentClass::Cast<Mask>(comp)) {
            if (!mask && m->MaskEnabled()) mask = m;
        }
    }
    walk.maskDepth = parent.maskDepth;
    walk.stencil = parent.stencil;
    const Graphic* maskGraphic =
        mask && parent.maskDepth < StencilMaterial::kMaxDepth ? mask->GetGraphic() : nullptr;
    bool root = &o == &walk.canvas->sceneObject();
    if (rt) {
        if (root) {
            rt->Refresh();
            walk.rect = rt->Rect();
        } else {
            rt->PlaceIn(parent.rect);
            walk.rect = rt->RectIn(parent.rect.Size());
        }
    } else {
        walk.rect = {};
    }
    walk.world = parent.world * LocalMatrix(o.transform());
    bool haveLocal = false, computed = false;
    glm::vec2 local(0.f);
    auto inside = [&] {
        if (!computed) {
            haveLocal = LocalPoint(walk.world, walk.point, local);
            computed = true;
        }
        return haveLocal && walk.rect.Contains(local);
    };
    // A graphic takes pointers where it is drawn: inside its rectangle and passing its stencil test
    // (outside every mask there is nothing to test).
    auto drawnAt = [&](const Graphic& g) {
        if (&g != maskGraphic && parent.maskDepth == 0) return true;
        return StencilMaterial::Read(g.MaterialForRendering()).Passes(parent.stencil);
    };
    if (!walk.blocked && rt && target && inside() && drawnAt(*target))
        walk.out->push_back({&o, target, walk.canvas});
    if (maskGraphic) {
        walk.maskDepth = parent.maskDepth + 1;
        const UiStencil write = StencilMaterial::MaskState(parent.maskDepth, true);
        if (rt && inside() && InsideCorners(*maskGraphic, walk.rect, local) && write.Passes(parent.stencil))
            walk.stencil = static_cast<std::uint8_t>((parent.stencil & ~write.writeMask) |
                                                     (write.ref & write.writeMask));
    }
    if (masks && rt && !inside()) return;
    Walk child;
    for (Transform* c : o.transform().Children()) Collect(c->sceneObject(), walk, child);
}

std::vector<Canvas*> EventSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (const auto& ref : canvases_) {
        Canvas* c = ref.Get();
        if (c && c->IsActiveAndEnabled() && !c->IsDestroying() && c->IsRootCanvas()) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return roots;
}

std::vector<EventSystem::RaycastResult> EventSystem::RaycastAll(glm::vec2 p) const {
    std::vector<Canvas*> roots = RootCanvases();
    std::reverse(roots.begin(), roots.end());
    std::vector<RaycastResult> all;
    for (Canvas* c : roots) {
        std::vector<RaycastResult> hits;
        Walk top;
        top.point = p;
        top.canvas = c;
        top.out = &hits;
        // What lies above the canvas object: its parents' transforms and canvas groups.
        if (Transform* parent = c->transform().Parent()) {
            top.world = parent->LocalToWorldMatrix();
            top.blocked = !CanvasGroup::GroupsAllowRaycasts(parent->sceneObject());
        }
        Walk walk;
        Collect(c->sceneObject(), top, walk);
        all.insert(all.end(), hits.rbegin(), hits.rend());
    }
    return all;
}

SceneObject* EventSystem::Raycast(glm::vec2 p) const {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().object;
}

bool EventSystem::IsPointerOverGameObject() const {
    return IsPointerOverUI(Input::MousePosition());
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId < 0) return IsPointerOverGameObject();
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        if (t.fingerId == pointerId) return IsPointerOverUI(t.position);
    }
    return false;
}

// ---- selection -------------------------------------------------------------------------------

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    if (selecting_ || object == selected_.Get()) return;
    selecting_ = true;
    SceneObject* old = selected_.Get();
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    selected_ = object;
    if (object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

void EventSystem::DeselectIfSelectionChanged(SceneObject* hit) {
    if (GetEventHandler<ISelectHandler>(hit) != selected_.Get()) SetSelectedGameObject(nullptr);
}

// ---- the frame -------------------------------------------------------------------------------

void EventSystem::OnFrame(FramePhase phase) {
    if (phase == FramePhase::Pointer) Process();
}

void EventSystem::Process() {
    canvases_.erase(
        std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& c) { return !c; }),
        canvases_.end());
    bool touch = Input::TouchCount() > 0;
    glm::vec2 pos = Input::MousePosition();
    bool down = Input::GetMouseButtonDown(0);
    bool up = Input::GetMouseButtonUp(0);
    PointerEventData& d = pointer_;
    bool first = !havePosition_;
    bool moved = havePosition_ && pos != d.position;
    d.delta = havePosition_ ? pos - d.position : glm::vec2(0.f);
    d.position = pos;
    havePosition_ = true;
    if (touch)
        touchDriven_ = true;
    else if (moved || down)
        touchDriven_ = false;

    // A pointer that neither moved nor went down or up is taken to be over what it was over.
    if (first || moved || down || up) d.pointerCurrentRaycast = Raycast(pos);
    SceneObject* hit = d.pointerCurrentRaycast.Get();
    if (down) d.pointerId = touch ? Input::GetTouch(0).fingerId : -1;
    // A mouse hovers freely; a finger is over something only while it touches.
    if (!touchDriven_ || down || pressed_) HandleEnterExit(hit);
    if (down) ProcessPress(hit);
    if (pressed_) ProcessDrag();
    if (up && pressed_) ProcessRelease(hit, touchDriven_);
}

void EventSystem::HandleEnterExit(SceneObject* newEnter) {
    PointerEventData& d = pointer_;
    SceneObject* current = d.pointerEnter.Get();
    if (!newEnter || !current) {
        auto hovered = std::move(hovered_);
        hovered_.clear();
        for (auto& h : hovered)
            Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        d.pointerEnter = nullptr;
        current = nullptr;
        if (!newEnter) return;
    }
    if (current == newEnter) return;
    SceneObject* common = CommonRoot(current, newEnter);
    for (Transform* t = current ? &current->transform() : nullptr; t && &t->sceneObject() != common;
         t = t->Parent()) {
        SceneObject* o = &t->sceneObject();
        Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        hovered_.erase(std::remove_if(hovered_.begin(), hovered_.end(),
                                      [o](const Ref<SceneObject>& h) { return !h || h.Get() == o; }),
                       hovered_.end());
    }
    d.pointerEnter = newEnter;
    std::vector<Ref<SceneObject>> chain;
    for (Transform* t = &newEnter->transform(); t && &t->sceneObject() != common; t = t->Parent())
        chain.emplace_back(&t->sceneObject());
    for (auto& ref : chain) {
        hovered_.push_back(ref);
        Execute<IPointerEnterHandler>(ref.Get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
    }
}

void EventSystem::ProcessPress(SceneObject* hit) {
    PointerEventData& d = pointer_;
    d.eligibleForClick = true;
    d.delta = glm::vec2(0.f);
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.rawPointerPress = hit;
    d.pointerPress = nullptr;
    pressed_ = true;
    DeselectIfSelectionChanged(hit);
    SceneObject* pressedObject =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!pressedObject) pressedObject = GetEventHandler<IPointerClickHandler>(hit);
    double now = Time::UnscaledNow();
    if (pressedObject && pressedObject == lastPress_.Get() && now - d.clickTime < kDoubleClickSeconds)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    lastPress_ = pressedObject;
    d.pointerPress = pressedObject;
    d.pointerClick = GetEventHandler<IPointerClickHandler>(hit);
    d.pointerDrag = GetEventHandler<IDragHandler>(hit);
    if (SceneObject* drag = d.pointerDrag.Get())
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::ProcessDrag() {
    PointerEventData& d = pointer_;
    SceneObject* drag = d.pointerDrag.Get();
    if (!drag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        glm::vec2 moved = d.position - d.pressPosition;
        bool start = !d.useDragThreshold || glm::dot(moved, moved) >= dragThreshold_ * dragThreshold_;
        if (!start) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    // A drag taken by another object than the press ends the press: no click.
    if (d.pointerPress.Get() != d.pointerDrag.Get()) {
        Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    if (SceneObject* target = d.pointerDrag.Get())
        Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::ProcessRelease(SceneObject* hit, bool touch) {
    PointerEventData& d = pointer_;
    Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    SceneObject* upHandler = GetEventHandler<IPointerClickHandler>(hit);
    if (d.eligibleForClick && upHandler && d.pointerClick.Get() == upHandler)
        Execute<IPointerClickHandler>(upHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging)
        Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerClick = nullptr;
    d.pointerDrag = nullptr;
    pressed_ = false;
    if (touch) HandleEnterExit(nullptr);
}

}  // namespace engine
