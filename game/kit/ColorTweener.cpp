/*
 * Blends between an entry's two colours and writes the result to one kind of visual component.
 * InterpolateTween has FindVisualType choose the kind while m_VisualType is None, then uses the
 * matching reference. A kind set beforehand skips that lookup, so its reference must already be
 * assigned.
 */
#include "game/kit/ColorTweener.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Material.h"

void ColorTweener::SetColors(engine::Color origin, engine::Color target) {
    // front() needs an entry to exist, so an empty list first gets a default one.
    if (tweenDatas.empty()) tweenDatas.emplace_back();
    tweenDatas.front().origin = origin;
    tweenDatas.front().target = target;
}

void ColorTweener::SetCurve(const engine::AnimationCurve& curve) {
    if (tweenDatas.empty()) tweenDatas.emplace_back();
    tweenDatas.front().curve = curve;
}

void ColorTweener::FindVisualType() {
    canvasGroup = GetComponentInChildren<engine::CanvasGroup>(true);
    image = GetComponentInChildren<engine::Image>(true);
    text = GetComponentInChildren<engine::Text>(true);
    textMesh = GetComponentInChildren<engine::StyledText>(true);
    sprite = GetComponentInChildren<engine::SpriteRenderer>(true);
    mesh = GetComponentInChildren<engine::MeshRenderer>(true);
    // The order decides when several components are present: a canvas group wins over an image,
    // because its alpha covers everything below it.
    if (canvasGroup)
        m_VisualType = VisualComponentTypes::CanvasGroup;
    else if (image)
        m_VisualType = VisualComponentTypes::Image;
    else if (text || textMesh)
        m_VisualType = VisualComponentTypes::Text;
    else if (sprite)
        m_VisualType = VisualComponentTypes::Sprite;
    else if (mesh)
        m_VisualType = VisualComponentTypes::Mesh;
}

void ColorTweener::InterpolateTween(const ColorTweenData& tween, float progress) {
    if (m_VisualType == VisualComponentTypes::None) FindVisualType();
    // With nothing found the kind stays None, so the next step searches again and can pick up a
    // component added later.
    if (m_VisualType == VisualComponentTypes::None) {
        engine::Log::Error("Trying to tween color of an uncolored object.");
        return;
    }
    // Stored before the switch, so LerpColor() reports the current blend even when the chosen
    // component is gone.
    lerpColor = engine::Color::Lerp(tween.origin, tween.target, std::clamp(progress, 0.f, 1.f));
    switch (m_VisualType) {
        case VisualComponentTypes::Image:
            if (image) image->SetColor(lerpColor);
            break;
        case VisualComponentTypes::Text:
            if (text)
                text->SetColor(lerpColor);
            else if (textMesh)
                textMesh->SetColor(lerpColor);
            break;
        case VisualComponentTypes::Sprite:
            if (sprite) sprite->SetColor(lerpColor);
            break;
        case VisualComponentTypes::Mesh:
            if (mesh) mesh->GetMaterial().SetColor(engine::Material::MainColorID(), lerpColor);
            break;
        case VisualComponentTypes::CanvasGroup:
            // Only alpha is used here; the red, green and blue of the entries have no effect on a
            // canvas group.
            if (canvasGroup) canvasGroup->SetAlpha(lerpColor.a);
            break;
        case VisualComponentTypes::TextMesh:
        case VisualComponentTypes::None:
            break;
    }
}
