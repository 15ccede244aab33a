/*
 * Moves a content rectangle behind a viewport by writing its anchored position. The pointer
 * handlers note where a drag began and place the content from there, while LateUpdate springs,
 * glides or clamps it when no drag is on and measures its speed when one is. ComputeBounds brings
 * both rectangles into the viewport's space, and CalculateOffset turns them into the correction
 * back to the edge. velocity_, dragging_ and prevPosition_ carry the state from one frame to the
 * next.
 */
#include "engine/ui/ScrollRect.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// How far content stretched `overStretching` past an edge is drawn: less and less as it goes.
float RubberDelta(float overStretching, float viewSize) {
    // An empty view would divide by zero below. Otherwise the result levels off towards viewSize:
    // in a view of 100, a pull of 100 gives about 35.5 and one of 1000 about 84.6.
    if (viewSize <= 0.f) return 0.f;
    return (1.f - 1.f / (std::abs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretching < 0.f ? -1.f : 1.f);
}

// A critically damped spring towards target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for positive x, however long the frame is.
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // Equal answers mean the step went past the target, from either side. It then ends on the
    // target with no speed left, so the spring does not swing back.
    if ((target - current > 0.f) == (output > target)) {
        output = target;
        velocity = dt > 0.f ? (output - target) / dt : 0.f;
    }
    return output;
}
}  // namespace

void ScrollRect::Awake() {
    RectTransform::Of(sceneObject());
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.f);
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return sceneObject().GetComponent<RectTransform>();
}

bool ScrollRect::ComputeBounds(Bounds& view, Bounds& content, bool contentPlaced) const {
    RectTransform* c = content_.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return false;
    engine::Rect vr = v->Rect();
    view = {vr.Min(), vr.Max()};
    std::array<glm::vec3, 4> corners;
    if (contentPlaced) {
        const engine::Rect r = c->Rect();
        const Transform& ct = c->transform();
        corners = {ct.TransformPoint({r.XMin(), r.YMin(), 0.f}), ct.TransformPoint({r.XMin(), r.YMax(), 0.f}),
                   ct.TransformPoint({r.XMax(), r.YMax(), 0.f}),
                   ct.TransformPoint({r.XMax(), r.YMin(), 0.f})};
    } else {
        corners = c->WorldCorners();
    }
    const Transform& vt = v->transform();
    glm::vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (auto& w : corners) {
        glm::vec3 p = vt.InverseTransformPoint(w);
        min = glm::min(min, glm::vec2(p));
        max = glm::max(max, glm::vec2(p));
    }
    // Content smaller than the view is treated as the view's size, placed by its pivot.
    glm::vec2 size = max - min, viewSize = view.Size(), pivot = c->Pivot();
    for (int i = 0; i < 2; ++i) {
        // With a view of 100, a content of 40 and pivot 0, the spare 60 all goes to max; with
        // pivot 1 it all goes to min. CalculateOffset relies on the content covering at least the
        // view's size when it tests one edge and then the other.
        float excess = viewSize[i] - size[i];
        if (excess > 0.f) {
            min[i] -= excess * pivot[i];
            max[i] += excess * (1.f - pivot[i]);
        }
    }
    content = {min, max};
    return true;
}

// Tells how far the content, once shifted by delta, must still move to cover the viewport; nothing
// is moved here. With view.min at 0 and the shifted content.min at 30 the answer is -30. An axis
// that does not scroll gives 0.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta, bool contentPlaced) const {
    glm::vec2 offset(0.f);
    if (movementType_ == MovementType::Unrestricted) return offset;
    Bounds view, content;
    if (!ComputeBounds(view, content, contentPlaced)) return offset;
    glm::vec2 min = content.min + delta, max = content.max + delta;
    bool axes[2] = {horizontal_, vertical_};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) continue;
        if (min[i] > view.min[i])
            offset[i] = view.min[i] - min[i];
        else if (max[i] < view.max[i])
            offset[i] = view.max[i] - max[i];
    }
    return offset;
}

// The caller must have read the content's AnchoredPosition just before, as LateUpdate does,
// because a new calculation reads the corners without placing the content again.
glm::vec2 ScrollRect::PlacedOffset(const RectTransform& content) const {
    const RectTransform* v = Viewport();
    std::uint32_t viewRect[4] = {};
    if (v) {
        const engine::Rect r = v->Rect();
        std::memcpy(viewRect, &r, sizeof viewRect);
    }
    // The movement type (0 to 2) takes the low two bits and each axis one more: Elastic with both
    // axes gives 1 | 4 | 8 = 13.
    const std::uint32_t settings =
        static_cast<std::uint32_t>(movementType_) | (horizontal_ ? 4u : 0u) | (vertical_ ? 8u : 0u);
    const std::uint64_t structure = SceneObject::StructureChanges();
    const std::uint64_t viewportVersion = v ? v->transform().Version() : 0;
    if (kept_.valid && kept_.content == &content && kept_.viewport == v && kept_.structure == structure &&
        kept_.contentVersion == content.transform().Version() && kept_.viewportVersion == viewportVersion &&
        kept_.settings == settings && std::memcmp(kept_.viewRect, viewRect, sizeof viewRect) == 0)
        return kept_.offset;
    kept_.offset = CalculateOffset(glm::vec2(0.f), true);
    // Versions taken after the read: from here on any change moves them.
    kept_.content = &content;
    kept_.viewport = v;
    kept_.structure = SceneObject::StructureChanges();
    kept_.contentVersion = content.transform().Version();
    kept_.viewportVersion = v ? v->transform().Version() : 0;
    std::memcpy(kept_.viewRect, viewRect, sizeof viewRect);
    kept_.settings = settings;
    kept_.valid = true;
    return kept_.offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* c = content_.Get();
    if (!c) return;
    glm::vec2 current = c->AnchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position == current) return;
    c->SetAnchoredPosition(position);
    onValueChanged.Raise(NormalizedPosition());
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    Bounds view, content;
    if (!ComputeBounds(view, content)) return glm::vec2(0.f);
    glm::vec2 out(0.f);
    for (int i = 0; i < 2; ++i) {
        // A view from 0 to 100 over content from -50 to 150 hides 100 and reads 50 / 100 = 0.5.
        // The result is not clamped, so content stretched past its edge reads below 0 or above 1.
        float hidden = content.Size()[i] - view.Size()[i];
        if (hidden <= 0.001f)
            out[i] = view.min[i] > content.min[i] + 0.001f ? 1.f : 0.f;
        else
            out[i] = (view.min[i] - content.min[i]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

// Puts the content's min edge value * hidden below the view's: with view.min 0, hidden 100 and
// value 0.25 it goes to -25. It writes the content directly, so horizontal_ and vertical_ do not
// hold it back.
void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content_.Get();
    Bounds view, content;
    if (!c || !ComputeBounds(view, content)) return;
    float hidden = content.Size()[axis] - view.Size()[axis];
    float wantMin = view.min[axis] - value * hidden;
    glm::vec2 position = c->AnchoredPosition();
    float next = position[axis] + wantMin - content.min[axis];
    if (std::abs(next - position[axis]) <= 0.0001f) return;
    position[axis] = next;
    c->SetAnchoredPosition(position);
    velocity_[axis] = 0.f;
    onValueChanged.Raise(NormalizedPosition());
}

bool ScrollRect::IsActiveForDrag(const PointerEventData& eventData) const {
    return eventData.button == PointerButton::Left && IsActiveAndEnabled() && content_;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    velocity_ = glm::vec2(0.f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!IsActiveForDrag(eventData)) return;
    auto local = Viewport()->ScreenPointToLocalPointInRectangle(eventData.position);
    if (!local) return;
    // OnDrag works from these two start points rather than from the last event, so the rubber
    // effect does not build up from one event to the next.
    pointerStartLocal_ = *local;
    contentStartPosition_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !IsActiveForDrag(eventData)) return;
    auto local = Viewport()->ScreenPointToLocalPointInRectangle(eventData.position);
    if (!local) return;
    glm::vec2 position = contentStartPosition_ + (*local - pointerStartLocal_);
    // The offset is measured at the wanted position, before the content moves. Adding it lands on
    // the edge; Elastic then gives part of the pull back, so 50 past the edge of a view of 100
    // shows as about 21.6.
    glm::vec2 offset = CalculateOffset(position - content_->AnchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        Bounds view, content;
        ComputeBounds(view, content);
        for (int i = 0; i < 2; ++i)
            if (offset[i] != 0.f) position[i] -= RubberDelta(offset[i], view.Size()[i]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.Get();
    if (!c) return;
    float dt = Time::UnscaledDeltaTime();
    // Reading the anchored position places the content; until something moves it, reading
    // again gives the same.
    const glm::vec2 placed = c->AnchoredPosition();
    glm::vec2 position = placed;
    bool moved = false;
    // Without this first reading, a drag would measure its speed from the zero vector.
    if (!havePrev_) {
        prevPosition_ = position;
        havePrev_ = true;
    }
    if (dt > 0.f) {
        glm::vec2 offset = PlacedOffset(*c);
        if (!dragging_ && (offset != glm::vec2(0.f) || velocity_ != glm::vec2(0.f))) {
            for (int i = 0; i < 2; ++i) {
                if (movementType_ == MovementType::Elastic && offset[i] != 0.f) {
                    float speed = velocity_[i];
                    position[i] = SmoothDamp(position[i], position[i] + offset[i], speed, elasticity_, dt);
                    if (std::abs(speed) < 1.f) speed = 0.f;
                    velocity_[i] = speed;
                } else if (inertia_) {
                    // Raising the rate to dt makes the decay independent of the frame rate: 0.135
                    // leaves 13.5% of the speed after one second, in one step or in sixty.
                    velocity_[i] *= std::pow(decelerationRate_, dt);
                    if (std::abs(velocity_[i]) < 1.f) velocity_[i] = 0.f;
                    position[i] += velocity_[i] * dt;
                } else {
                    velocity_[i] = 0.f;
                }
            }
            // The glide may have carried position past an edge. The content itself has not moved
            // yet, so its corners can still be read as they stand.
            if (movementType_ == MovementType::Clamped)
                position += CalculateOffset(position - c->AnchoredPosition(), true);
            SetContentAnchoredPosition(position);
            moved = true;
        }
        if (dragging_ && inertia_) {
            // Only a share of this frame's speed is blended in, so one uneven frame does not
            // decide the glide after release: a fifth at dt 0.02, all of it from 0.1 on.
            glm::vec2 newVelocity = (c->AnchoredPosition() - prevPosition_) / dt;
            velocity_ += (newVelocity - velocity_) * std::min(1.f, dt * 10.f);
        }
    }
    // Read again after a move, since SetContentAnchoredPosition holds back the axes that do not
    // scroll.
    prevPosition_ = moved || dragging_ ? c->AnchoredPosition() : placed;
}

}  // namespace engine
