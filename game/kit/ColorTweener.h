#pragma once
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/StyledText.h"
#include "engine/ui/Text.h"
#include "game/kit/TweenData.h"
#include "game/kit/Tweener.h"

// Tints the first colourable component on the object or below it: a canvas group (its alpha
// only), an image, a text, a sprite or a mesh (its own material's "_BaseColor"). Set
// m_VisualType to choose; otherwise the kind is looked up once, in that order.
class ColorTweener : public Tweener<ColorTweenData> {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::StyledText> textMesh;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::MeshRenderer> mesh;
    VisualComponentTypes m_VisualType = VisualComponentTypes::None;

    engine::Color LerpColor() const { return lerpColor; }
    // The first entry's colours and curve.
    void SetColors(engine::Color origin, engine::Color target);
    void SetCurve(const engine::AnimationCurve& curve);

    static void Describe(engine::Fields<ColorTweener>& f) {
        Tweener<ColorTweenData>::Describe(f);
        f.Add("canvasGroup", &ColorTweener::canvasGroup)
            .Add("image", &ColorTweener::image)
            .Add("text", &ColorTweener::text)
            .Add("textMesh", &ColorTweener::textMesh)
            .Add("sprite", &ColorTweener::sprite)
            .Add("mesh", &ColorTweener::mesh)
            .Add("m_VisualType", &ColorTweener::m_VisualType);
    }

protected:
    void InterpolateTween(const ColorTweenData& tween, float progress) override;

private:
    void FindVisualType();
    engine::Color lerpColor;
};
