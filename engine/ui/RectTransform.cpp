/*
 * Works out where a rectangle lies from its parent's rectangle and its own anchors, pivot, size
 * delta and anchored position, and writes the result to the transform. Refresh and RefreshedRect
 * bring the parents up to date first, then place this level and keep its rectangle until the
 * structure or the transform's version moves. Setters place, compare, write the field and place
 * again. A root canvas is left to Canvas::ApplyScreen instead. Placement happens inside const
 * methods, so even a getter may move the transform.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
bool SameBits(glm::vec2 a, glm::vec2 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* r = object.GetComponent<RectTransform>()) return *r;
    return *object.AddComponent<RectTransform>();
}

// Only the direct parent is asked: one without a rectangle leaves parentRect_ null, which sizing
// treats as a parent of size zero.
void RectTransform::Relink() const {
    Transform* p = transform().Parent();
    parentRect_ = p ? p->sceneObject().GetComponent<RectTransform>() : nullptr;
    Canvas* c = sceneObject().GetComponent<Canvas>();
    canvasIfRoot_ = c && c->IsRootCanvas() ? c : nullptr;
    linksAt_ = SceneObject::StructureChanges();
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    // Runs to the top without stopping, so the last canvas found is the outermost.
    for (const Transform* t = &transform(); t; t = t->Parent())
        if (auto* c = t->sceneObject().GetComponent<Canvas>()) found = c;
    return found;
}

// The order matters: keptRoot_ is followed only once the structure is known to be unchanged, and
// the screen is applied before the version is compared, so that a change it makes can show there.
bool RectTransform::KeptHolds() const {
    if (keptAt_ != SceneObject::StructureChanges()) return false;
    if (keptRoot_) keptRoot_->CanvasIfRoot()->ApplyScreen(const_cast<RectTransform&>(*keptRoot_));
    return transform().Version() == keptVersion_;
}

void RectTransform::Keep(const engine::Rect& rect) const {
    keptRect_ = rect;
    const RectTransform* parent = ParentRect();
    // Copies the parent's keptRoot_, so the parent must have been kept first; Refresh and
    // RefreshedRect see to that by going up before they call Keep.
    keptRoot_ = !parent ? nullptr : parent->CanvasIfRoot() ? parent : parent->keptRoot_;
    // A kept world value here (and so above) makes any later pose change above move our version.
    transform().LocalToWorldMatrix();
    keptVersion_ = transform().Version();
    keptAt_ = SceneObject::StructureChanges();
}

glm::vec2 RectTransform::Size() const {
    if (Canvas* c = CanvasIfRoot())
        c->ApplyScreen(const_cast<RectTransform&>(*this));
    else if (KeptHolds())
        return keptRect_.Size();
    RectTransform* parent = ParentRect();
    glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.f);
    // The anchors' share of the parent plus the delta: parent 200, anchors 0.25 and 0.75 and delta
    // 20 give 100 + 20 = 120. With equal anchors the delta alone is the size.
    return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

engine::Rect RectTransform::Rect() const {
    if (!CanvasIfRoot() && KeptHolds()) return keptRect_;
    glm::vec2 size = Size();
    // Local coordinates start at the pivot: width 120 and pivot 0.5 put the left edge at -60.
    glm::vec2 min = -pivot_ * size;
    return {min.x, min.y, size.x, size.y};
}

engine::Rect RectTransform::RectIn(glm::vec2 parentSize) const {
    glm::vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    glm::vec2 min = -pivot_ * size;
    return {min.x, min.y, size.x, size.y};
}

// The point the anchored position is measured from. For a parent starting at x = -100 with width
// 200, anchors 0.5 and 1 and pivot 0.5 give 0.75, so -100 + 150 = 50.
glm::vec2 RectTransform::AnchorReference(const engine::Rect& parentRect) const {
    glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parentRect.Min() + parentRect.Size() * anchor;
}

void RectTransform::Refresh() const {
    if (Canvas* c = CanvasIfRoot()) {
        c->ApplyScreen(const_cast<RectTransform&>(*this));
        return;
    }
    if (KeptHolds()) return;
    engine::Rect parentRect;
    if (RectTransform* parent = ParentRect()) parentRect = parent->RefreshedRect();
    PlaceIn(parentRect);
    Keep(RectIn(parentRect.Size()));
}

// Refresh, then Rect, in one walk up the parents.
engine::Rect RectTransform::RefreshedRect() const {
    if (Canvas* c = CanvasIfRoot()) {
        c->ApplyScreen(const_cast<RectTransform&>(*this));
        return Rect();
    }
    if (KeptHolds()) return keptRect_;
    engine::Rect parentRect;
    if (RectTransform* parent = ParentRect()) parentRect = parent->RefreshedRect();
    PlaceIn(parentRect);
    const engine::Rect rect = RectIn(parentRect.Size());
    Keep(rect);
    return rect;
}

// Returns the parent's rectangle so that PlaceAfterEdit need not walk up again; nullopt marks a
// root canvas. Without this placement, a pending move made through the transform would be measured
// from the new anchors, or would overwrite a newly set anchored position.
std::optional<engine::Rect> RectTransform::PlaceBeforeEdit() const {
    if (Canvas* c = CanvasIfRoot()) {
        c->ApplyScreen(const_cast<RectTransform&>(*this));
        return std::nullopt;
    }
    engine::Rect parentRect;
    if (RectTransform* parent = ParentRect()) parentRect = parent->RefreshedRect();
    PlaceIn(parentRect);
    return parentRect;
}

void RectTransform::PlaceAfterEdit(const std::optional<engine::Rect>& parentRect) const {
    // The rectangles here and below may differ now: their kept answers are dropped.
    ++changes_;
    // Marked even when the position stays, as a size delta edit can leave it, since KeptHolds goes
    // by the version.
    transform().MarkChanged();
    if (parentRect)
        PlaceIn(*parentRect);
    else
        Refresh();
}

void RectTransform::PlaceIn(const engine::Rect& parentRect) const {
    glm::vec2 reference = AnchorReference(parentRect);
    Transform& t = transform();
    glm::vec3 local = t.LocalPosition();
    glm::vec2 localXY(local.x, local.y);
    // Moved through its transform since we placed it: that move is the new anchored position.
    bool changed = !placed_;
    // With a reference of 50 and 60 last written, a transform now at 80 gives an anchored position
    // of 30. If only the parent was resized, localXY still equals lastWritten_, so the anchored
    // position stays and the rectangle moves.
    if (placed_ && localXY != lastWritten_) {
        anchoredPosition_ = localXY - reference;
        changed = true;
    }
    glm::vec2 want = reference + anchoredPosition_;
    if (want != localXY) t.SetLocalPosition({want.x, want.y, local.z});
    // LayoutGroup stamps its children by this count, so it must move whenever the placement's
    // values do.
    if (changed || !SameBits(lastWritten_, want)) ++changes_;
    lastWritten_ = want;
    placed_ = true;
}

glm::vec2 RectTransform::AnchoredPosition() const {
    Refresh();
    return anchoredPosition_;
}

// Each setter places the rectangle first (taking in any move made through the transform); when
// the value it then writes is the one held, a second placement would change nothing.
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    const auto parentRect = PlaceBeforeEdit();
    if (SameBits(anchoredPosition_, v)) return;
    anchoredPosition_ = v;
    PlaceAfterEdit(parentRect);
}

// Anchors and pivot change the anchor point; the anchored position is kept.
void RectTransform::SetAnchorMin(glm::vec2 v) {
    const auto parentRect = PlaceBeforeEdit();
    if (SameBits(anchorMin_, v)) return;
    anchorMin_ = v;
    PlaceAfterEdit(parentRect);
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    const auto parentRect = PlaceBeforeEdit();
    if (SameBits(anchorMax_, v)) return;
    anchorMax_ = v;
    PlaceAfterEdit(parentRect);
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    const auto parentRect = PlaceBeforeEdit();
    if (SameBits(anchorMin_, min) && SameBits(anchorMax_, max)) return;
    anchorMin_ = min;
    anchorMax_ = max;
    PlaceAfterEdit(parentRect);
}
void RectTransform::SetPivot(glm::vec2 v) {
    const auto parentRect = PlaceBeforeEdit();
    if (SameBits(pivot_, v)) return;
    pivot_ = v;
    PlaceAfterEdit(parentRect);
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    const auto parentRect = PlaceBeforeEdit();
    if (SameBits(sizeDelta_, v)) return;
    sizeDelta_ = v;
    PlaceAfterEdit(parentRect);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    RectTransform* parent = ParentRect();
    glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.f);
    glm::vec2 sd = sizeDelta_;
    // Size's formula solved for the delta: size 120, parent 200 and anchors 0.25 and 0.75 give 120
    // - 100 = 20.
    sd[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const auto parentRect = PlaceBeforeEdit();
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchorValue = end ? 1.f : 0.f;
    // Copies are edited and compared first, so a layout that repeats the same values does not
    // count as an edit.
    glm::vec2 anchorMin = anchorMin_, anchorMax = anchorMax_, sizeDelta = sizeDelta_,
              anchoredPosition = anchoredPosition_;
    anchorMin[axis] = anchorValue;
    anchorMax[axis] = anchorValue;
    sizeDelta[axis] = size;
    // The inset edge's distance to the pivot: inset 10, size 40 and pivot 0.5 give -10 - 20 = -30
    // from the top and 10 + 20 = 30 from the left.
    anchoredPosition[axis] = end ? -inset - size * (1.f - pivot_[axis]) : inset + size * pivot_[axis];
    if (SameBits(anchorMin, anchorMin_) && SameBits(anchorMax, anchorMax_) &&
        SameBits(sizeDelta, sizeDelta_) && SameBits(anchoredPosition, anchoredPosition_))
        return;
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    sizeDelta_ = sizeDelta;
    anchoredPosition_ = anchoredPosition;
    PlaceAfterEdit(parentRect);
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    Refresh();
    engine::Rect r = Rect();
    const Transform& t = transform();
    // Starts at the minimum corner and goes round by way of maximum y.
    return {t.TransformPoint({r.XMin(), r.YMin(), 0.f}), t.TransformPoint({r.XMin(), r.YMax(), 0.f}),
            t.TransformPoint({r.XMax(), r.YMax(), 0.f}), t.TransformPoint({r.XMax(), r.YMin(), 0.f})};
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
    auto w = WorldCorners();
    // z is dropped without any projection: world x and y are taken as screen units.
    return {glm::vec2(w[0]), glm::vec2(w[1]), glm::vec2(w[2]), glm::vec2(w[3])};
}

std::optional<glm::vec2> RectTransform::ScreenPointToLocalPointInRectangle(glm::vec2 screenPoint,
                                                                           const Camera* /*camera*/) const {
    Refresh();
    const Transform& t = transform();
    // A ray into the screen through the point, met with the rectangle's plane.
    glm::vec3 origin(screenPoint.x, screenPoint.y, 0.f);
    glm::vec3 direction(0.f, 0.f, 1.f);
    glm::vec3 normal = t.Forward();
    float facing = glm::dot(normal, direction);
    // Seen edge-on, the ray runs along the plane and has no single meeting point, and the division
    // below would blow up.
    if (std::abs(facing) < 1e-6f) return std::nullopt;
    float distance = glm::dot(t.Position() - origin, normal) / facing;
    glm::vec3 local = t.InverseTransformPoint(origin + direction * distance);
    return glm::vec2(local.x, local.y);
}

bool RectTransform::RectangleContainsScreenPoint(glm::vec2 screenPoint, const Camera* camera) const {
    auto local = ScreenPointToLocalPointInRectangle(screenPoint, camera);
    // The local point is measured from the pivot, as Rect is, so the two compare directly; an
    // edge-on rectangle contains no point.
    return local && Rect().Contains(*local);
}

}  // namespace engine
