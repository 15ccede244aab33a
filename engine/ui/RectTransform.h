#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera;
class Canvas;

// The rectangle of a UI object inside its parent's rectangle: anchors (fractions of the parent
// rectangle), pivot (fraction of its own), the pivot's offset from the anchor point and the size
// beyond the anchors' span. It places its object's transform: the local x and y of the transform
// are kept equal to the anchor point plus the anchored position, and a move made through the
// transform (a position tween, a re-parenting that keeps the world position) is taken into the
// anchored position. When the rectangle is first placed its anchored position wins over the
// transform's x and y. The z, rotation and scale of the transform are left alone.
// Add it with RectTransform::Of, which keeps one per object (graphics and canvases add it too).
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 AnchoredPosition() const;
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    // Sets the size on one axis whatever the anchors' span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent and places the rectangle inset from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in its own local space (the pivot at the origin).
    engine::Rect Rect() const;
    glm::vec2 Size() const;
    // Corners in world space, which for a screen-space canvas is screen pixels: bottom left,
    // top left, top right, bottom right.
    std::array<glm::vec3, 4> WorldCorners() const;
    std::array<glm::vec2, 4> ScreenCorners() const;
    // Maps a screen point into the rectangle's local space. Canvases draw in screen space, so the
    // camera (the UI camera callers may hold) does not change the mapping. Empty when the
    // rectangle is seen edge-on.
    std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(glm::vec2 screenPoint,
                                                                const Camera* camera = nullptr) const;
    bool RectangleContainsScreenPoint(glm::vec2 screenPoint, const Camera* camera = nullptr) const;

    // The rectangle of the parent object, if it has one.
    RectTransform* ParentRect() const {
        EnsureLinks();
        return parentRect_;
    }
    // The root canvas this rectangle is drawn on, if any.
    Canvas* RootCanvas() const;
    // Brings the transforms of this rectangle and its ancestors up to date.
    void Refresh() const;

    // The object's rectangle, added if it has none.
    static RectTransform& Of(SceneObject& object);

    static void Describe(Fields<RectTransform>& f) {
        f.Add("anchorMin", &RectTransform::anchorMin_)
            .Add("anchorMax", &RectTransform::anchorMax_)
            .Add("pivot", &RectTransform::pivot_)
            .Add("anchoredPosition", &RectTransform::anchoredPosition_)
            .Add("sizeDelta", &RectTransform::sizeDelta_);
    }

private:
    friend class Canvas;
    friend class EventSystem;
    friend class UiDrawBuilder;
    friend class LayoutGroup;  // compares the raw fields to see whether a layout is still in place
    // For walks that go parent first and carry the parent's rectangle down (the event system's
    // raycast), below the root canvas: places this rectangle in the parent rectangle, and gives
    // its rectangle for a parent of that size.
    void PlaceIn(const engine::Rect& parentRect) const;
    engine::Rect RectIn(glm::vec2 parentSize) const;
    engine::Rect RefreshedRect() const;
    // A setter's two placements: Refresh, giving the parent rectangle it placed in (empty for a
    // root canvas), and the placement after the edit, in that same rectangle (the parents do not
    // read their children, so walking up to them again would find it unchanged).
    std::optional<engine::Rect> PlaceBeforeEdit() const;
    void PlaceAfterEdit(const std::optional<engine::Rect>& parentRect) const;
    Canvas* CanvasIfRoot() const {
        EnsureLinks();
        return canvasIfRoot_;
    }
    // Takes the parent rectangle and the root canvas again if the scene's structure changed.
    // Inline: every step of a walk up the parents asks.
    void EnsureLinks() const {
        if (linksAt_ != SceneObject::StructureChanges()) Relink();
    }
    void Relink() const;
    // The kept answer of RefreshedRect holds while the structure stays, the root canvas still fits
    // the screen, and the transform's version stays: a pose change here or above, or an edit of a
    // rectangle here or above (which marks its transform changed), moves it on.
    bool KeptHolds() const;
    void Keep(const engine::Rect& rect) const;
    glm::vec2 AnchorReference(const engine::Rect& parentRect) const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    mutable glm::vec2 anchoredPosition_{0.f};
    glm::vec2 sizeDelta_{100.f};
    mutable glm::vec2 lastWritten_{0.f};  // the local x, y last given to the transform
    mutable bool placed_ = false;
    // Moves on at every change of the fields above (a setter's, a placement's, the canvas's).
    mutable std::uint32_t changes_ = 0;
    // Kept answers of ParentRect and CanvasIfRoot, as of SceneObject::StructureChanges linksAt_.
    mutable RectTransform* parentRect_ = nullptr;
    mutable Canvas* canvasIfRoot_ = nullptr;
    mutable std::uint64_t linksAt_ = ~std::uint64_t{0};
    mutable engine::Rect keptRect_{};
    mutable const RectTransform* keptRoot_ = nullptr;  // the root canvas's rectangle above, if any
    mutable std::uint64_t keptVersion_ = 0;
    mutable std::uint64_t keptAt_ = ~std::uint64_t{0};  // StructureChanges when kept
};

}  // namespace engine
