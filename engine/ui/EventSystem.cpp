/*
 * Finds the UI object under the pointer and turns mouse or touch input into hover, press, drag,
 * release, click and selection calls. In the pointer phase of a frame, Process raycasts if
 * something changed, then handles hover, press, drag and release in that order, sharing the
 * pointer_ record between the steps. Raycasts visit the registered root canvases from the highest
 * sorting order down and apply canvas groups, rectangle masks and stencil masks on the way.
 * Handlers run inside these steps and may change the scene, so what must last between steps is
 * kept as a Ref.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <bit>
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

// The nearest object that is a or b itself or an ancestor of both; null if either is null or they
// share no tree. If a is the parent of b, the answer is a.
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
        // With no host or no event system, no point counts as covered by UI.
        return es && es->IsPointerOverUI(p);
    });
}

EventSystem& EventSystem::Current() {
    return Host::Current().System<EventSystem>();
}

// Adding a canvas twice has no effect, so it is not walked twice in a raycast.
void EventSystem::AddCanvas(Canvas& canvas) {
    for (auto& c : canvases_)
        if (c.Get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
    // References whose canvas is gone are dropped in the same pass.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; }),
                    canvases_.end());
}

// ---- raycasts --------------------------------------------------------------------------------

// One raycast walks each canvas tree once, parents first, carrying down what the children need:
// the parent's rectangle, whether a canvas group blocks raycasts, and the way to the world
// matrix, which is multiplied out only for the few objects that test points. A walk serves up to
// 64 points at once; `live` has a bit for each point not yet clipped by a mask. Under stencil
// masks each point also carries the stencil the masks leave there.
namespace {
constexpr std::size_t kPointsPerWalk = 64;
}  // namespace

// The state of one object during the descent. The parent pointer refers to the caller's Walk
// further up the stack, so a Walk must not outlive the Collect call that uses it.
struct EventSystem::Walk {
    const glm::vec2* points = nullptr;
    std::vector<RaycastResult>* outs = nullptr;  // one list per point
    std::uint64_t live = 0;
    Canvas* canvas = nullptr;
    engine::Rect rect;
    bool blocked = false;
    int maskDepth = 0;  // stencil masks enclosing the children; 0: `stencil` is unused
    std::array<std::uint8_t, kPointsPerWalk> stencil{};
    const Walk* parent = nullptr;
    const Transform* transform = nullptr;
    // Multiplied out on the first call of World and kept for the descendants that ask later.
    mutable glm::mat4 world{1.f};
    mutable bool haveWorld = false;

    const glm::mat4& World() const;
};

namespace {
glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
           glm::scale(glm::mat4(1.f), t.LocalScale());
}

// Where a ray into the screen through `point` meets the plane of a rectangle, in its local space
// (`inverse` is the inverse of the rectangle's world matrix).
bool LocalPoint(const glm::mat4& inverse, glm::vec2 point, glm::vec2& local) {
    // The point has w = 1 and the direction w = 0, so translation moves the one and not the other.
    glm::vec4 origin = inverse * glm::vec4(point, 0.f, 1.f);
    glm::vec4 direction = inverse * glm::vec4(0.f, 0.f, 1.f, 0.f);
    // A rectangle seen edge-on has no single meeting point. The negated comparison turns away a
    // NaN too.
    if (!(std::abs(direction.z) > 1e-9f)) return false;
    // Solves origin.z + t * direction.z = 0, the rectangle's own plane being z = 0.
    float t = -origin.z / direction.z;
    local = glm::vec2(origin) + t * glm::vec2(direction);
    return std::isfinite(local.x) && std::isfinite(local.y);
}

// Whether a point inside a graphic's rectangle is also inside its rounded corners.
bool InsideCorners(const Graphic& g, const engine::Rect& r, glm::vec2 p) {
    auto* image = dynamic_cast<const Image*>(&g);
    if (!image || image->CornerRadius() <= 0.f) return true;
    const glm::vec2 half = r.Size() * 0.5f;
    // A radius larger than half the shorter side is cut down to it.
    const float radius = std::min(image->CornerRadius(), std::min(half.x, half.y));
    // q is how far the point lies beyond the inner rectangle on which the corner circles are
    // centred. With half sizes of 50 and a radius of 10, an offset of (48, 48) gives (8, 8),
    // length 11.3, outside; (48, 0) gives (8, 0) after the clamp, inside.
    const glm::vec2 q = glm::abs(p - r.Center()) - (half - glm::vec2(radius));
    return glm::length(glm::max(q, glm::vec2(0.f))) <= radius;
}
}  // namespace

// The recursion ends at the Walk set up in Walks, whose haveWorld is already true.
const glm::mat4& EventSystem::Walk::World() const {
    if (!haveWorld) {
        world = parent->World() * LocalMatrix(*transform);
        haveWorld = true;
    }
    return world;
}

// Fills walk for one object from its parent's, records the object's hits, then descends. Parents
// are recorded before their children and siblings in child order, so the lists come out back to
// front; Walks reverses them.
void EventSystem::Collect(SceneObject& o, const Walk& parent, Walk& walk) const {
    if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
    // The caller reuses one Walk for a whole row of siblings, so what the previous one left must
    // be overwritten here.
    walk.points = parent.points;
    walk.outs = parent.outs;
    walk.live = parent.live;
    walk.canvas = parent.canvas;
    walk.blocked = parent.blocked;
    RectTransform* rt = nullptr;
    Graphic* target = nullptr;
    const Mask* mask = nullptr;
    bool masks = false;
    for (auto& c : o.Components()) {
        Component* comp = c.get();
        if (comp->IsDestroying()) continue;
        if (auto* g = ComponentClass::Cast<CanvasGroup>(comp)) {
            // A group that ignores its parents replaces the inherited state; another can add a
            // block but not lift one. Under a blocked parent, an ignoring group that lets raycasts
            // through makes its subtree hittable again.
            if (g->Enabled())
                walk.blocked =
                    g->IgnoreParentGroups() ? !g->BlocksRaycasts() : (walk.blocked || !g->BlocksRaycasts());
        } else if (auto* r = ComponentClass::Cast<RectTransform>(comp)) {
            if (!rt) rt = r;
        } else if (auto* gr = ComponentClass::Cast<Graphic>(comp)) {
            // The first graphic that qualifies stands for the object; further ones are passed
            // over.
            if (!target && gr->RaycastTarget() && gr->IsActiveAndEnabled()) target = gr;
        } else if (ComponentClass::Cast<RectMask>(comp)) {
            masks = masks || comp->IsActiveAndEnabled();
        } else if (auto* m = ComponentClass::Cast<Mask>(comp)) {
            if (!mask && m->MaskEnabled()) mask = m;
        }
    }
    walk.maskDepth = parent.maskDepth;
    if (parent.maskDepth > 0) walk.stencil = parent.stencil;
    // Past the depth limit a mask is treated as absent: it adds no level and writes no stencil.
    const Graphic* maskGraphic =
        mask && parent.maskDepth < StencilMaterial::kMaxDepth ? mask->GetGraphic() : nullptr;
    bool root = &o == &walk.canvas->sceneObject();
    if (rt) {
        if (root) {
            rt->Refresh();
            walk.rect = rt->Rect();
        } else {
            // Non-root rectangles are placed from the parent rectangle already in hand, which
            // relies on the parent having been handled first.
            rt->PlaceIn(parent.rect);
            walk.rect = rt->RectIn(parent.rect.Size());
        }
    } else {
        walk.rect = {};
    }
    walk.parent = &parent;
    walk.transform = &o.transform();
    walk.haveWorld = false;
    const bool hits = !walk.blocked && target;
    // The matrix inverse is costly, so it is skipped for objects that neither take hits nor mask.
    if (rt && (hits || masks || maskGraphic)) {
        // The points inside the rectangle (and, for a mask, inside its graphic's corners).
        const glm::mat4 inverse = glm::inverse(walk.World());
        std::uint64_t inside = 0, shape = 0;
        // Visits the set bits from the lowest up, clearing one per turn: for binary 1010, i is 1
        // and then 3.
        for (std::uint64_t rest = walk.live; rest; rest &= rest - 1) {
            const int i = std::countr_zero(rest);
            glm::vec2 local(0.f);
            if (!LocalPoint(inverse, walk.points[i], local) || !walk.rect.Contains(local)) continue;
            inside |= std::uint64_t{1} << i;
            if (maskGraphic && InsideCorners(*maskGraphic, walk.rect, local)) shape |= std::uint64_t{1} << i;
        }
        if (hits) CollectHits(o, *target, maskGraphic, parent, inside, walk);
        if (maskGraphic) WriteMask(parent, shape, walk);
        // A rectangle mask removes points for the children. A stencil mask leaves live alone and
        // works through the stencil values instead.
        if (masks) walk.live = inside;
    } else if (maskGraphic) {
        // Without a rectangle the mask has no shape, so the level is counted but no point receives
        // its bit.
        WriteMask(parent, 0, walk);
    }
    // Once every point has been clipped away, nothing below can be hit.
    if (!walk.live) return;
    Walk child;
    for (Transform* c : o.transform().Children()) Collect(c->sceneObject(), walk, child);
}

// A graphic takes pointers where it is drawn: inside its rectangle and passing its stencil test
// (outside every mask there is nothing to test).
void EventSystem::CollectHits(SceneObject& o, Graphic& target, const Graphic* maskGraphic, const Walk& parent,
                              std::uint64_t inside, Walk& walk) const {
    // A mask's own graphic is tested against the stencil from above it, not the one it writes;
    // outside other masks that value is 0.
    const bool tested = &target == maskGraphic || parent.maskDepth > 0;
    const UiStencil test = tested ? StencilMaterial::Read(target.MaterialForRendering()) : UiStencil{};
    for (std::uint64_t rest = inside; rest; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        if (!tested || test.Passes(parent.maskDepth > 0 ? parent.stencil[i] : 0))
            walk.outs[i].push_back({&o, &target, walk.canvas});
    }
}

// A mask's graphic writes its bit into the stencil of the points inside its shape.
void EventSystem::WriteMask(const Walk& parent, std::uint64_t shape, Walk& walk) const {
    // At depth 0 the stencil was not copied from the parent and may still hold a sibling's values.
    if (parent.maskDepth == 0) walk.stencil.fill(0);
    walk.maskDepth = parent.maskDepth + 1;
    const UiStencil write = StencilMaterial::MaskState(parent.maskDepth, true);
    for (std::uint64_t rest = shape; rest; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        const std::uint8_t below = walk.stencil[i];
        // Bits outside writeMask are kept. With below 01, writeMask 10 and ref 11, the result is
        // 11.
        if (write.Passes(below))
            walk.stencil[i] =
                static_cast<std::uint8_t>((below & ~write.writeMask) | (write.ref & write.writeMask));
    }
}

// Lists the usable root canvases in drawing order. The stable sort keeps canvases of equal order
// as they were registered, so after the reversal in Walks the later one takes the pointer first.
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

// Appends to outs[i] the hits of points[i], frontmost first. Points go in batches of up to 64, one
// per bit of live: 130 points make batches of 64, 64 and 2.
void EventSystem::Walks(const glm::vec2* points, std::size_t count, std::vector<RaycastResult>* outs) const {
    if (count == 0) return;
    std::vector<Canvas*> roots = RootCanvases();
    std::reverse(roots.begin(), roots.end());
    std::vector<std::vector<RaycastResult>> hits(std::min(count, kPointsPerWalk));
    for (Canvas* c : roots) {
        Walk top;
        top.canvas = c;
        top.haveWorld = true;
        // What lies above the canvas object: its parents' transforms and canvas groups.
        if (Transform* parent = c->transform().Parent()) {
            top.world = parent->LocalToWorldMatrix();
            // Collect starts at the canvas object and reads its groups itself, so just those above
            // it are asked about here.
            top.blocked = !CanvasGroup::GroupsAllowRaycasts(parent->sceneObject());
        }
        for (std::size_t first = 0; first < count; first += kPointsPerWalk) {
            const std::size_t n = std::min(kPointsPerWalk, count - first);
            for (std::size_t i = 0; i < n; ++i) hits[i].clear();
            top.points = points + first;
            top.outs = hits.data();
            // Shifting a 64-bit value by 64 is undefined, so a full batch gets its mask
            // separately. Three points give binary 111.
            top.live = n == kPointsPerWalk ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
            Walk walk;
            Collect(c->sceneObject(), top, walk);
            // Reversed because what is drawn later lies on top.
            for (std::size_t i = 0; i < n; ++i)
                outs[first + i].insert(outs[first + i].end(), hits[i].rbegin(), hits[i].rend());
        }
    }
}

std::vector<EventSystem::RaycastResult> EventSystem::RaycastAll(glm::vec2 p) const {
    std::vector<RaycastResult> all;
    Walks(&p, 1, &all);
    return all;
}

SceneObject* EventSystem::Raycast(glm::vec2 p) const {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().object;
}

// The result lines up with points by index, with null where nothing was hit.
std::vector<SceneObject*> EventSystem::RaycastEach(const std::vector<glm::vec2>& points) const {
    std::vector<std::vector<RaycastResult>> all(points.size());
    Walks(points.data(), points.size(), all.data());
    std::vector<SceneObject*> top;
    top.reserve(points.size());
    for (const auto& hits : all) top.push_back(hits.empty() ? nullptr : hits.front().object);
    return top;
}

bool EventSystem::IsPointerOverGameObject() const {
    return IsPointerOverUI(Input::MousePosition());
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // A negative id means the mouse, matching the -1 that Process stores for it.
    if (pointerId < 0) return IsPointerOverGameObject();
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        if (t.fingerId == pointerId) return IsPointerOverUI(t.position);
    }
    return false;
}

// ---- selection -------------------------------------------------------------------------------

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    // Selection calls made from inside OnDeselect or OnSelect are ignored. The old object still
    // reads as selected while its OnDeselect runs, and the new one is in place before its
    // OnSelect.
    if (selecting_ || object == selected_.Get()) return;
    selecting_ = true;
    SceneObject* old = selected_.Get();
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    selected_ = object;
    if (object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

void EventSystem::DeselectIfSelectionChanged(SceneObject* hit) {
    // Compares handlers, not the hit itself, so pressing a child of the selected object keeps the
    // selection.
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
    // Stays set after the last finger lifts, until the pointer moves or goes down without a touch,
    // so a release can still be told as a touch.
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
    // A press sets pressed_, which the next two checks read, so a tap that goes down and up within
    // one frame still gets its press and release.
    if (down) ProcessPress(hit);
    if (pressed_) ProcessDrag();
    if (up && pressed_) ProcessRelease(hit, touchDriven_);
}

void EventSystem::HandleEnterExit(SceneObject* newEnter) {
    PointerEventData& d = pointer_;
    SceneObject* current = d.pointerEnter.Get();
    if (!newEnter || !current) {
        // The list is moved out first, so hovered_ is already empty while the exit handlers run.
        auto hovered = std::move(hovered_);
        hovered_.clear();
        for (auto& h : hovered)
            Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        d.pointerEnter = nullptr;
        current = nullptr;
        if (!newEnter) return;
    }
    if (current == newEnter) return;
    // Objects that contain both the old and the new target get neither call. Going from one button
    // to its neighbour in a panel exits the first and enters the second, and the panel hears
    // nothing.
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
    // The ancestors are gathered before a handler runs, since a handler may change the hierarchy
    // being walked.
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
    // Must come before the pointer-down call, in which the pressed object may select itself;
    // afterwards it could undo that selection.
    DeselectIfSelectionChanged(hit);
    SceneObject* pressedObject =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // If nothing takes the pointer-down call, the object that would take the click counts as
    // pressed.
    if (!pressedObject) pressedObject = GetEventHandler<IPointerClickHandler>(hit);
    double now = Time::UnscaledNow();
    // Each press is timed against the one before: presses on one object at 0.0, 0.2 and 0.6
    // seconds count 1, 2 and then 1 again.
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
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100
        // against 100 and starts the drag.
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
    // Read again because the handlers called above may have destroyed the object.
    if (SceneObject* target = d.pointerDrag.Get())
        Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::ProcessRelease(SceneObject* hit, bool touch) {
    PointerEventData& d = pointer_;
    // The release goes to the object that took the press, even when the pointer has since left it.
    Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    SceneObject* upHandler = GetEventHandler<IPointerClickHandler>(hit);
    // A click needs the same handler under the press and the release. The graphics hit may differ,
    // such as two children of one button.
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
    // A lifted finger hovers over nothing, so what it entered is exited; a mouse keeps its hover.
    if (touch) HandleEnterExit(nullptr);
}

}  // namespace engine
