#pragma once
#include <array>
#include <cstdint>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class RectTransform;

// A scroll view: dragging moves the content rectangle inside the viewport (its own rectangle when
// no viewport is set) on the allowed axes. Clamped movement keeps the content covering the
// viewport; elastic movement lets it stretch past the edge and springs it back; inertia keeps it
// gliding after a release. It runs on real time. The drag handlers are virtual so that a derived
// view can refuse drags, and public so that controls inside the view can pass their drags on.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // Raised with the normalized position whenever the content moves.
    Event<glm::vec2> onValueChanged;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* r) { content_ = r; }
    // The viewport, or the scroll view's own rectangle.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* r) { viewport_ = r; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType m) { movementType_ = m; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float r) { decelerationRate_ = r; }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float e) { elasticity_ = e; }
    glm::vec2 Velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = glm::vec2(0.f); }
    bool IsDragging() const { return dragging_; }

    // 0 shows the content's left (bottom) end, 1 its right (top) end. Content no larger than the
    // viewport reads 0 (or 1 when pushed past the start).
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    template <class T>
    static void Describe(Fields<T>& f) {
        f.Add("content", &ScrollRect::content_)
            .Add("viewport", &ScrollRect::viewport_)
            .Add("horizontal", &ScrollRect::horizontal_)
            .Add("vertical", &ScrollRect::vertical_)
            .Add("movementType", &ScrollRect::movementType_)
            .Add("elasticity", &ScrollRect::elasticity_)
            .Add("inertia", &ScrollRect::inertia_)
            .Add("decelerationRate", &ScrollRect::decelerationRate_);
    }

private:
    struct Bounds {
        glm::vec2 min{0.f}, max{0.f};
        glm::vec2 Size() const { return max - min; }
    };
    // The content's and the viewport's rectangles in the viewport's space.
    // contentPlaced: the content rectangle was brought up to date just before (its placement
    // would change nothing), so its corners are read as they stand.
    bool ComputeBounds(Bounds& view, Bounds& content, bool contentPlaced = false) const;
    glm::vec2 CalculateOffset(glm::vec2 delta, bool contentPlaced = false) const;
    // CalculateOffset({0, 0}, true), kept while what it reads stays: the two rectangles (the
    // content's is placed just before), their transforms' versions (which move on at any change
    // of a pose or a rectangle here or above once a world value was read) and the settings.
    glm::vec2 PlacedOffset(const RectTransform& content) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    void SetNormalizedAxis(float value, int axis);
    bool IsActiveForDrag(const PointerEventData& eventData) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    glm::vec2 velocity_{0.f};
    bool dragging_ = false;
    glm::vec2 pointerStartLocal_{0.f};
    glm::vec2 contentStartPosition_{0.f};
    glm::vec2 prevPosition_{0.f};
    bool havePrev_ = false;

    struct KeptOffset {
        const RectTransform* content = nullptr;
        const RectTransform* viewport = nullptr;
        std::uint64_t structure = 0, contentVersion = 0, viewportVersion = 0;
        std::uint32_t viewRect[4] = {};
        std::uint32_t settings = 0;
        glm::vec2 offset{0.f};
        bool valid = false;
    };
    mutable KeptOffset kept_;
};

constexpr auto EnumEntries(ScrollRect::MovementType) {
    return std::array{std::pair{ScrollRect::MovementType::Unrestricted, "Unrestricted"},
                      std::pair{ScrollRect::MovementType::Elastic, "Elastic"},
                      std::pair{ScrollRect::MovementType::Clamped, "Clamped"}};
}

}  // namespace engine
