#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

enum class ScreenAnimation { None, Intro, Outro };

// Plays a screen's intro and outro animation sets, on real time so that screens animate while
// the game is paused. ScreenAnimations advances it whether or not the screen's object is active,
// so a screen switched off mid-outro still reports the end.
class ScreenAnimator : public Component {
public:
    float introDuration = 0.3f;
    float outroDuration = 0.3f;
    bool playIntroOnEnable = false;
    bool deactivateOnOutroEnd = false;  // the outro hides the object when it ends

    // A new play replaces a running one, whose callback is then never called.
    void PlayIntro(std::function<void()> onDone = {});
    void PlayOutro(std::function<void()> onDone = {});
    // Ends a running animation without its callback.
    void Stop();

    ScreenAnimation Playing() const { return playing_; }
    bool IsPlaying() const { return playing_ != ScreenAnimation::None; }
    float Progress() const;  // 0..1 of the running animation
    // Shown from the start of an intro to the end of an outro.
    bool IsShown() const { return shown_; }
    int IntroCount() const { return introCount_; }
    int OutroCount() const { return outroCount_; }

    // ScreenAnimations' step.
    void Advance(float realSeconds);

    void OnEnable() override;
    void OnDestroy() override;

    static void Describe(Fields<ScreenAnimator>& f) {
        f.Add("introDuration", &ScreenAnimator::introDuration)
            .Add("outroDuration", &ScreenAnimator::outroDuration);
        f.Add("playIntroOnEnable", &ScreenAnimator::playIntroOnEnable);
        f.Add("deactivateOnOutroEnd", &ScreenAnimator::deactivateOnOutroEnd);
    }

private:
    void Begin(ScreenAnimation kind, float duration, std::function<void()> onDone);

    ScreenAnimation playing_ = ScreenAnimation::None;
    float elapsed_ = 0.f;
    float duration_ = 0.f;
    std::function<void()> onDone_;
    bool shown_ = false;
    int introCount_ = 0;
    int outroCount_ = 0;
};

}  // namespace engine
