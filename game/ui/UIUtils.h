#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
class Image;
class StyledText;
class Text;
class Transform;
}  // namespace engine

namespace Skirmora {

class UIButton;

// Amount abbreviation and one-call animations that make texts, images, buttons, canvas groups
// and popups appear, bump, fade and slide. Unscaled animations run on real time and keep moving
// while the game is paused; scaled ones follow game time. Helpers named Display… activate their
// target's object first.
class UIUtils {
public:
    // Above 10000 in thousands ("12k"), above 10000000 in millions ("12M"), halves to even.
    static std::string KiloFormat(int num);
    // Up to the Q tier (above 1e19, in 1e18); small values in the shortest decimal form.
    static std::string KiloFormat(double num);

    // Grows from 0 with an out-back overshoot while fading in, 0.3 s, unscaled.
    static void DisplayTextWithBump(engine::Text& text, float overShoot = 2.f);
    // The same in 0.25 s; callback runs when the fade ends.
    static void DisplayTextWithBump(engine::Text& text, std::function<void()> callback,
                                    float overShoot = 2.f);
    static void DisplayTextWithTransformFade(engine::Text& text, glm::vec3 startPosition,
                                             glm::vec3 endPosition, float duration = 0.3f,
                                             float startScale = 0.f);
    static void HideTextWithTransformFade(engine::Text& text, glm::vec3 endPosition, float duration = 0.3f,
                                          float endScale = 0.f);
    // A routine for the caller to start: after startDelay real seconds the text counts from
    // startValue to endValue over duration while its scale bumps back and forth; then callback.
    static engine::Routine ChangeTextValueOverTimeWithBump(engine::Text& text, float duration, float endValue,
                                                           float startValue, float bumpAmplitude = 1.2f,
                                                           float bumpFrequency = 0.1f,
                                                           std::function<void()> callback = {},
                                                           float startDelay = 0.f,
                                                           std::string textPrefix = {});
    // The frequency arguments are durations in seconds.
    static void BumpText(engine::Text& text, float punchAmplitude = 0.5f, float punchFrenquency = 0.25f,
                         int loopsCount = 1);
    static void BumpText(engine::Transform& text, float punchAmplitude = 0.5f, float punchFrenquency = 0.25f,
                         int loopsCount = 1);
    static void DisplayButton(UIButton& button);
    static void DisplayButton(UIButton& button, std::function<void()> Callback);
    static void DisplayImage(engine::Image& img, float overShoot = 2.f);
    static void DisplayAndBump(engine::Transform& t, float baseScale = 0.f, float endScale = 1.f,
                               float overShoot = 2.f);
    static void BumpImage(engine::Image& img, float punchAmplitude = 0.5f, float punchFrenquency = 0.25f,
                          int loopCount = 1);
    static void Bump(engine::Transform& transform, float punchAmplitude = 0.5f, float punchFrenquency = 0.25f,
                     int loopCount = 1);
    static void DisplayCanvasGroup(engine::CanvasGroup& group, float overShoot = 2.f);
    // Fades in over duration, fades out over duration starting activeDuration after the call,
    // then deactivates the popup.
    static void DisplayAndHidePopup(engine::CanvasGroup& popup, float duration = 0.3f,
                                    float activeDuration = 1.f);
    // Fades in while sliding back from deltaPos units to the right of where it is.
    static void AppearAndFade(engine::Image& img, float duration = 0.3f, float deltaPos = 100.f);
    static void AppearAndFade(engine::StyledText& txt, float duration = 0.3f, float deltaPos = 100.f);
};

}  // namespace Skirmora
