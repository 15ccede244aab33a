/*
 * Shortens large amounts for display and starts the small animations used across the UI. The
 * animation helpers put their target in its start state at once, launch tweens and return without
 * waiting, so the caller sees the end only through a callback where one is offered.
 * ChangeTextValueOverTimeWithBump differs: it hands back a routine that does nothing until it is
 * started. Each tween runs on real time only if it is given SetUpdate(true), so that call decides
 * whether an effect continues during a pause.
 */
#include "game/ui/UIUtils.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StyledText.h"
#include "engine/ui/Text.h"
#include "game/kit/Rounding.h"
#include "game/ui/UIButton.h"

namespace Skirmora {

namespace {

// One step of the abbreviation. The bound is strict and ten times the divisor, so a shortened
// number has at least two digits: 10000 stays as it is, while 12000 becomes "12k".
struct Tier {
    double above;
    double divisor;
    const char* suffix;
};
// Ordered from largest to smallest, because the search takes the first tier the number exceeds. Q
// and q are different tiers, so the case of the suffix matters.
constexpr Tier kTiers[] = {{1e19, 1e18, "Q"}, {1e16, 1e15, "q"}, {1e13, 1e12, "T"},
                           {1e10, 1e9, "B"},  {1e7, 1e6, "M"},   {1e4, 1e3, "k"}};

void SetAlpha(engine::Graphic& g, float a) {
    engine::Color c = g.GetColor();
    c.a = a;
    g.SetColor(c);
}

// Scale from `from` to `to` with an out-back overshoot.
engine::Tween PopScale(engine::Transform& t, float from, float to, float duration, float overShoot) {
    // Set at once, so the target is not drawn at its old size before the tween's first step. The
    // tween is returned for callers to put on real time or to attach a completion.
    t.SetLocalScale(glm::vec3(from));
    return engine::Tweens::Scale(t, to, duration).SetEase(engine::Ease::OutBack, overShoot);
}

// Works for graphics with a RectTransform. The resting position must be read before the shift: at
// x = 20 with deltaPos 100 the graphic jumps to 120 and slides back to 20. A negative deltaPos
// brings it in from the left.
template <class G>
void SlideInFromRight(G& graphic, float duration, float deltaPos) {
    SetAlpha(graphic, 0.f);
    engine::Tweens::Fade(graphic, 1.f, duration);
    engine::RectTransform& rect = engine::RectTransform::Of(graphic.sceneObject());
    const glm::vec2 home = rect.AnchoredPosition();
    rect.SetAnchoredPosition(home + glm::vec2(deltaPos, 0.f));
    engine::Tweens::AnchorPos(rect, home, duration);
}

// The counting part of ChangeTextValueOverTimeWithBump; holds the text weakly, as it may go
// away while the routine waits.
engine::Routine CountText(engine::Ref<engine::Text> text, float duration, float endValue, float startValue,
                          float bumpAmplitude, float bumpFrequency, std::function<void()> callback,
                          float startDelay, std::string textPrefix) {
    co_await engine::WaitRealSeconds{startDelay};
    if (!text) co_return;
    // The number of scale steps that fit the count: 1 s at 0.1 s each gives 10. A duration under
    // half a step rounds to 0 and leaves the scale alone.
    const int bumps = TARVENGameKit::RoundToInt(duration / bumpFrequency);
    if (bumps > 0) {
        engine::Tweens::Scale(text->transform(), bumpAmplitude, bumpFrequency)
            .SetUpdate(true)
            .SetLoops(bumps, engine::LoopType::Yoyo);
    }
    float elapsed = 0.f;
    // Time is added before the number is computed, so the pass that reaches the duration clamps p
    // to 1 and writes the end value. With a duration of 0 the first pass already does so.
    while (elapsed <= duration) {
        elapsed += engine::Time::UnscaledDeltaTime();
        // The text may have gone during the wait for the frame. Leaving here also drops the
        // callback.
        if (!text) co_return;
        const float p = duration > 0.f ? std::clamp(elapsed / duration, 0.f, 1.f) : 1.f;
        // Rounded down, so a count from 0 to 10 reads 5 at p = 0.55, and an end value of 7.9
        // finishes as 7.
        const double shown = std::floor(static_cast<double>(startValue + (endValue - startValue) * p));
        text->SetText(textPrefix + fmt::format("{}", static_cast<long long>(shown)));
        co_await engine::NextFrame{};
    }
    if (callback) callback();
}

}  // namespace

// Both bounds are strict: 10000 is printed in full, 10001 gives "10k" and 12500 gives "12k".
// Negative numbers never pass them and keep all their digits.
std::string UIUtils::KiloFormat(int num) {
    const float f = static_cast<float>(num);
    float q;
    const char* suffix;
    if (num > 10000000) {
        q = f / 1000000.f;
        suffix = "M";
    } else if (num > 10000) {
        q = f / 1000.f;
        suffix = "k";
    } else {
        return std::to_string(num);
    }
    return std::to_string(TARVENGameKit::RoundToInt(q)) + suffix;
}

std::string UIUtils::KiloFormat(double num) {
    for (const Tier& tier : kTiers) {
        // Written as a negated comparison so that NaN skips every tier too and reaches the plain
        // format below, as negative numbers do.
        if (!(num > tier.above)) continue;
        const float f = static_cast<float>(num);
        // Beyond the single-precision range the quotient is taken in double, not as infinity.
        const double q = std::isinf(f)
                             ? std::nearbyint(num / tier.divisor)
                             : static_cast<double>(std::nearbyint(f / static_cast<float>(tier.divisor)));
        return fmt::format("{}{}", q, tier.suffix);
    }
    return fmt::format("{}", num);
}

void UIUtils::DisplayTextWithBump(engine::Text& text, float overShoot) {
    text.sceneObject().SetActive(true);
    PopScale(text.transform(), 0.f, 1.f, 0.3f, overShoot).SetUpdate(true);
    SetAlpha(text, 0.f);
    engine::Tweens::Fade(text, 1.f, 0.3f).SetUpdate(true);
}

void UIUtils::DisplayTextWithBump(engine::Text& text, std::function<void()> callback, float overShoot) {
    text.sceneObject().SetActive(true);
    PopScale(text.transform(), 0.f, 1.f, 0.25f, overShoot).SetUpdate(true);
    SetAlpha(text, 0.f);
    // The fade carries the callback; it lasts as long as the pop, so both are over when it runs.
    engine::Tweens::Fade(text, 1.f, 0.25f).SetUpdate(true).OnComplete(std::move(callback));
}

void UIUtils::DisplayTextWithTransformFade(engine::Text& text, glm::vec3 startPosition, glm::vec3 endPosition,
                                           float duration, float startScale) {
    text.sceneObject().SetActive(true);
    engine::Transform& t = text.transform();
    t.SetLocalScale(glm::vec3(startScale));
    // Scale and fade take half the time of the move: by default the text is full size and opaque
    // after 0.15 s and is still gliding until 0.3 s.
    engine::Tweens::Scale(t, 1.f, duration / 2.f).SetEase(engine::Ease::OutExpo).SetUpdate(true);
    SetAlpha(text, 0.f);
    engine::Tweens::Fade(text, 1.f, duration / 2.f).SetEase(engine::Ease::OutExpo).SetUpdate(true);
    t.SetPosition(startPosition);
    engine::Tweens::Move(t, endPosition, duration).SetEase(engine::Ease::OutExpo);
}

// Leaves the object active at zero alpha; a caller that wants it off deactivates it afterwards.
void UIUtils::HideTextWithTransformFade(engine::Text& text, glm::vec3 endPosition, float duration,
                                        float endScale) {
    engine::Transform& t = text.transform();
    engine::Tweens::Scale(t, endScale, duration).SetEase(engine::Ease::InExpo).SetUpdate(true);
    engine::Tweens::Fade(text, 0.f, duration).SetEase(engine::Ease::InExpo).SetUpdate(true);
    engine::Tweens::Move(t, endPosition, duration).SetEase(engine::Ease::InExpo);
}

engine::Routine UIUtils::ChangeTextValueOverTimeWithBump(engine::Text& text, float duration, float endValue,
                                                         float startValue, float bumpAmplitude,
                                                         float bumpFrequency, std::function<void()> callback,
                                                         float startDelay, std::string textPrefix) {
    // The reference becomes a Ref before the routine exists, so nothing in the routine's frame
    // depends on the text staying alive.
    return CountText(engine::Ref<engine::Text>(&text), duration, endValue, startValue, bumpAmplitude,
                     bumpFrequency, std::move(callback), startDelay, std::move(textPrefix));
}

void UIUtils::BumpText(engine::Text& text, float punchAmplitude, float punchFrenquency, int loopsCount) {
    engine::Transform& t = text.transform();
    // Rewound first, so that a bump during another one starts from the resting scale and not from
    // the middle of a punch.
    engine::Tweens::Rewind(t);
    engine::Tweens::PunchScale(t, glm::vec3(punchAmplitude), punchFrenquency, 0, 0.f)
        .SetLoops(loopsCount)
        .SetUpdate(true);
}

void UIUtils::BumpText(engine::Transform& text, float punchAmplitude, float punchFrenquency, int loopsCount) {
    engine::Tweens::Rewind(text);
    // The punch is relative to the current scale, which is why it is read after the rewind. At
    // scale 2 an amplitude of 0.5 punches by 1, where the Text overload punches by 0.5 at any
    // scale.
    engine::Tweens::PunchScale(text, text.LocalScale() * punchAmplitude, punchFrenquency, 0, 0.f)
        .SetLoops(loopsCount)
        .SetUpdate(true);
}

void UIUtils::DisplayButton(UIButton& button) {
    button.sceneObject().SetActive(true);
    button.Enable(true);
    PopScale(button.transform(), 0.f, 1.f, 0.25f, 2.f);
    if (auto* img = button.GetComponent<engine::Image>()) {
        SetAlpha(*img, 0.f);
        engine::Tweens::Fade(*img, 1.f, 0.25f);
    }
}

// Does not call Enable, unlike the overload above. The callback is moved into exactly one of the
// two tweens, so it runs once with or without an image.
void UIUtils::DisplayButton(UIButton& button, std::function<void()> Callback) {
    button.sceneObject().SetActive(true);
    engine::Tween scale = PopScale(button.transform(), 0.f, 1.f, 0.25f, 2.f);
    if (auto* img = button.GetComponent<engine::Image>()) {
        SetAlpha(*img, 0.f);
        engine::Tweens::Fade(*img, 1.f, 0.25f).OnComplete(std::move(Callback));
    } else {
        scale.OnComplete(std::move(Callback));  // no image to fade: the pop ends at the same time
    }
}

void UIUtils::DisplayImage(engine::Image& img, float overShoot) {
    img.sceneObject().SetActive(true);
    PopScale(img.transform(), 0.f, 1.f, 0.25f, overShoot);
    SetAlpha(img, 0.f);
    engine::Tweens::Fade(img, 1.f, 0.25f);
}

// A bare transform has no alpha, so the pop is the whole effect; a non-zero baseScale makes it
// grow from a visible size.
void UIUtils::DisplayAndBump(engine::Transform& t, float baseScale, float endScale, float overShoot) {
    t.sceneObject().SetActive(true);
    PopScale(t, baseScale, endScale, 0.2f, overShoot).SetUpdate(true);
}

void UIUtils::BumpImage(engine::Image& img, float punchAmplitude, float punchFrenquency, int loopCount) {
    engine::Transform& t = img.transform();
    engine::Tweens::Rewind(t);
    engine::Tweens::PunchScale(t, glm::vec3(punchAmplitude), punchFrenquency, 10, 1.f).SetLoops(loopCount);
}

void UIUtils::Bump(engine::Transform& transform, float punchAmplitude, float punchFrenquency, int loopCount) {
    engine::Tweens::Kill(transform);
    engine::Tweens::PunchScale(transform, glm::vec3(punchAmplitude), punchFrenquency, 10, 1.f)
        .SetLoops(loopCount)
        .SetUpdate(true);
}

void UIUtils::DisplayCanvasGroup(engine::CanvasGroup& group, float overShoot) {
    group.sceneObject().SetActive(true);
    PopScale(group.transform(), 0.f, 1.f, 0.25f, overShoot).SetUpdate(true);
    group.SetAlpha(0.f);
    engine::Tweens::Fade(group, 1.f, 0.25f).SetUpdate(true);
}

void UIUtils::DisplayAndHidePopup(engine::CanvasGroup& popup, float duration, float activeDuration) {
    // Without this the pending fade-out of an earlier call would hide the popup that has just been
    // shown again.
    engine::Tweens::Kill(popup);
    popup.sceneObject().SetActive(true);
    popup.SetAlpha(0.f);
    engine::Tweens::Fade(popup, 1.f, duration).SetUpdate(true);
    engine::Ref<engine::SceneObject> object(&popup.sceneObject());
    // The delay counts from the call, not from the end of the fade-in. With the defaults the popup
    // is opaque at 0.3 s, starts to fade at 1 s and is switched off at 1.3 s. activeDuration
    // should not be below duration, or the two fades overlap.
    engine::Tweens::Fade(popup, 0.f, duration).SetDelay(activeDuration).SetUpdate(true).OnComplete([object] {
        // The object may be destroyed during the delay, so the callback holds a Ref and not the
        // popup reference.
        if (object) object->SetActive(false);
    });
}

void UIUtils::AppearAndFade(engine::Image& img, float duration, float deltaPos) {
    SlideInFromRight(img, duration, deltaPos);
}

void UIUtils::AppearAndFade(engine::StyledText& txt, float duration, float deltaPos) {
    SlideInFromRight(txt, duration, deltaPos);
}

}  // namespace Skirmora
