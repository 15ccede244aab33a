/*
 * Fits root canvases to the display and registers canvases for drawing and pointer input. The
 * scale factor comes from the screen size and the scale settings; ApplyScreen then writes a
 * rectangle in canvas units and a transform that scales it to pixels. A nested canvas takes its
 * factor from the topmost canvas above it. The screen-size scale and the applied pose are cached
 * in mutable members, keyed on their inputs, so the setters need not invalidate anything.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"
#include "engine/services/Display.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::Awake() {
    RectTransform::Of(sceneObject());
}

void Canvas::OnEnable() {
    EventSystem::Current().AddCanvas(*this);
    Host::Current().System<RenderWorld>().Add(*this);
}

void Canvas::OnDisable() {
    if (auto* es = Host::Current().FindSystem<EventSystem>()) es->RemoveCanvas(*this);
    if (auto* w = Host::Current().FindSystem<RenderWorld>()) w->Remove(*this);
}

RectTransform& Canvas::GetRectTransform() const {
    return RectTransform::Of(sceneObject());
}

// A Canvas component on an ancestor is enough to make this one nested; nothing here asks whether
// that canvas is enabled.
bool Canvas::IsRootCanvas() const {
    for (const Transform* t = transform().Parent(); t; t = t->Parent())
        if (t->sceneObject().GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::ScaleFactor() const {
    if (!IsRootCanvas()) {
        Transform* p = transform().Parent();
        Canvas* root = nullptr;
        // The walk goes on after a match, so root ends as the topmost canvas and the call below
        // recurses just once.
        for (; p; p = p->Parent())
            if (auto* c = p->sceneObject().GetComponent<Canvas>()) root = c;
        return root ? root->ScaleFactor() : 1.f;
    }
    return RootScale();
}

float Canvas::RootScale() const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize)
        return constantScaleFactor_ > 0.f ? constantScaleFactor_ : 1.f;
    glm::vec2 screen = Display::Size();
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (referenceResolution_.x <= 0.f || referenceResolution_.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f)
        return 1.f;
    const std::array<float, 5> key{screen.x, screen.y, referenceResolution_.x, referenceResolution_.y,
                                   matchWidthOrHeight_};
    if (haveScale_ && std::memcmp(key.data(), scaleKey_.data(), sizeof key) == 0) return scale_;
    // Interpolating the logarithms keeps a screen twice as wide and half as tall at scale 1 at 0.5.
    float logWidth = std::log2(screen.x / referenceResolution_.x);
    float logHeight = std::log2(screen.y / referenceResolution_.y);
    float match = std::clamp(matchWidthOrHeight_, 0.f, 1.f);
    // For a reference of 1080x1920 and a screen of 2160x1920, the logarithms are 1 and 0; a match
    // of 0.5 gives 2^0.5, about 1.41.
    scale_ = std::exp2(logWidth + (logHeight - logWidth) * match);
    scaleKey_ = key;
    haveScale_ = true;
    return scale_;
}

glm::vec2 Canvas::Size() const {
    return GetRectTransform().Size();
}

glm::vec2 Canvas::PixelSize() const {
    return Size() * ScaleFactor();
}

namespace {
// Compares bytes, so a NaN matches itself instead of forcing a rewrite on each read. V must have
// no padding.
template <class V>
bool SameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof(V)) == 0;
}
}  // namespace

void Canvas::ApplyScreen(RectTransform& rect) const {
    float scale = RootScale();
    glm::vec2 screen = Display::Size();
    Transform& t = transform();
    const std::array<float, 3> key{screen.x, screen.y, scale};
    // Asked at the top of every layout read: most often nothing has moved since the last one.
    if (applied_ && t.Version() == appliedVersion_ && SameBits(key, appliedKey_) &&
        SameBits(rect.anchorMin_, glm::vec2(0.f)) && SameBits(rect.anchorMax_, glm::vec2(0.f)) &&
        SameBits(rect.pivot_, glm::vec2(0.5f)) && SameBits(rect.sizeDelta_, screen / scale) &&
        SameBits(rect.anchoredPosition_, screen * 0.5f)) {
        if (rect.placed_) ++rect.changes_;
        rect.placed_ = false;
        return;
    }
    rect.anchorMin_ = glm::vec2(0.f);
    rect.anchorMax_ = glm::vec2(0.f);
    rect.pivot_ = glm::vec2(0.5f);
    // The size is in canvas units but the position in pixels: a 1080x1920 screen at scale 2 gives
    // a size of 540x960 centred at (540, 960).
    rect.sizeDelta_ = screen / scale;
    rect.anchoredPosition_ = screen * 0.5f;
    glm::vec3 parentScale = t.Parent() ? t.Parent()->LossyScale() : glm::vec3(1.f);
    auto safe = [](float s) { return std::abs(s) > 1e-12f ? s : 1.f; };
    t.SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    // Dividing by the parent's scale makes the resulting scale equal to the factor: under a parent
    // scaled by 0.5, a factor of 2 needs a local scale of 4. A parent scale near zero counts as 1.
    t.SetLocalScale({scale / safe(parentScale.x), scale / safe(parentScale.y), 1.f / safe(parentScale.z)});
    t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.f});
    rect.placed_ = false;
    ++rect.changes_;
    // The rectangle may have changed though the pose did not: those below drop their kept answers.
    t.MarkChanged();
    // A kept world value makes any later change here or above move the version.
    t.LocalToWorldMatrix();
    // Read after the writes above, so they do not themselves count as a change on the next call.
    appliedVersion_ = t.Version();
    appliedKey_ = key;
    applied_ = true;
}

}  // namespace engine
