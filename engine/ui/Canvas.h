#pragma once
#include <array>
#include <cstdint>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class RectTransform;

// The root of a UI tree, drawn in screen space. A root canvas (one with no canvas above it)
// covers the screen: its rectangle is the screen size divided by the scale factor, and its
// transform maps canvas units to screen pixels. Canvases of a higher sort order draw, and take
// pointers, above lower ones.
class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    glm::vec2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(glm::vec2 r) { referenceResolution_ = r; }
    // 0 matches the width, 1 the height, between the two on a logarithmic scale.
    float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float m) { matchWidthOrHeight_ = m; }
    ScaleMode GetScaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode m) { scaleMode_ = m; }
    void SetConstantScaleFactor(float f) { constantScaleFactor_ = f; }

    // Screen pixels per canvas unit, for the current display size.
    float ScaleFactor() const;
    bool IsRootCanvas() const;
    // The size of the canvas in canvas units, and in screen pixels.
    glm::vec2 Size() const;
    glm::vec2 PixelSize() const;
    RectTransform& GetRectTransform() const;

    static void Describe(Fields<Canvas>& f) {
        f.Add("sortingOrder", &Canvas::sortingOrder_)
            .Add("scaleMode", &Canvas::scaleMode_)
            .Add("referenceResolution", &Canvas::referenceResolution_)
            .Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight_)
            .Add("scaleFactor", &Canvas::constantScaleFactor_);
    }

private:
    friend class RectTransform;
    // Fits a root canvas's rectangle and transform to the screen.
    void ApplyScreen(RectTransform& rect) const;
    // ScaleFactor of a canvas known to be a root.
    float RootScale() const;

    int sortingOrder_ = 0;
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution_{1080.f, 1920.f};
    float matchWidthOrHeight_ = 0.f;
    float constantScaleFactor_ = 1.f;
    // The last screen-size scale and what it was worked out from: asked for on every layout
    // read, it changes only with the screen or the settings.
    mutable std::array<float, 5> scaleKey_{};
    mutable float scale_ = 0.f;
    mutable bool haveScale_ = false;
    // What ApplyScreen last wrote from: while the screen, the scale and the transform's version
    // (which moves with any change to it or above it) stay, the rectangle and pose still hold.
    mutable std::array<float, 3> appliedKey_{};
    mutable std::uint64_t appliedVersion_ = 0;
    mutable bool applied_ = false;
};

constexpr auto EnumEntries(Canvas::ScaleMode) {
    return std::array{std::pair{Canvas::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                      std::pair{Canvas::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
}

}  // namespace engine
