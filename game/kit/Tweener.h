#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/kit/TweenData.h"

// Plays a list of tween entries on a property of its object, one after the other, advancing
// itself in the late update of every frame (game time, or real time when unscaled). It starts by
// itself when enabled or at its first run if its play type says so, and goes back to the first
// entry's start value when disabled. Derived classes say how an entry moves their property.
template <class T>
class Tweener : public engine::Component {
public:
    std::string description;  // a designer's label
    TweenPlayTypes playType = TweenPlayTypes::None;
    bool unscaled = false;
    TweenLoopTypes loopType = TweenLoopTypes::None;
    bool reversed = false;

    bool IsPlaying() const { return isPlaying_; }
    std::vector<T>& TweenDatas() { return tweenDatas; }
    const std::vector<T>& TweenDatas() const { return tweenDatas; }

    // Starts from the beginning (the last entry when reversed). reversed and loopType replace the
    // editor's values; a duration other than -1 is shared out evenly over the entries, for good.
    // onTweenEndAction runs once when a sequence ends without looping.
    virtual void Play(std::function<void()> onTweenEndAction, bool reversed_ = false,
                      TweenLoopTypes loopType_ = TweenLoopTypes::None, float duration = -1.f) {
        ResetTween(false);
        if (tweenDatas.empty()) {
            engine::Log::Error(
                fmt::format("{}: a tweener without tween entries cannot play", sceneObject().Name()));
            return;
        }
        isPlaying_ = true;
        reversed = reversed_;
        loopType = loopType_;
        if (reversed) tweenDataIndex = static_cast<int>(tweenDatas.size()) - 1;
        endAction_ = std::move(onTweenEndAction);
        if (duration != -1.f) {
            for (T& d : tweenDatas) d.duration = duration / static_cast<float>(tweenDatas.size());
        }
    }
    virtual void Play() { Play({}, false, loopType, -1.f); }
    virtual void PlayReversed() { Play({}, true, loopType, -1.f); }

    // Stops advancing where it is; the next Play starts from the beginning.
    void Pause() { isPlaying_ = false; }
    // Back to the first entry's start value, not playing, not reversed.
    void Stop() {
        ResetTween(true);
        isPlaying_ = false;
        reversed = false;
        endAction_ = {};
    }
    void ResetTween(bool resetInterpolation = false) {
        tweenDataIndex = 0;
        tweenTime = 0.f;
        endAction_ = {};
        ++generation_;
        if (resetInterpolation && !tweenDatas.empty()) InterpolateTween(tweenDatas.front(), 0.f);
    }
    // Jumps to the last entry's end value and stops.
    void InterpolateToTarget() {
        if (!tweenDatas.empty()) InterpolateTween(tweenDatas.back(), 1.f);
        isPlaying_ = false;
    }
    void SetDuration(float duration) {
        if (!tweenDatas.empty()) tweenDatas.front().duration = duration;
    }

    void OnEnable() override {
        if (playType == TweenPlayTypes::PlayOnEnable) AutoPlay();
    }
    void Start() override {
        if (playType == TweenPlayTypes::PlayOnStart) AutoPlay();
    }
    void OnDisable() override { Stop(); }

    void LateUpdate() override {
        if (!isPlaying_ || tweenDatas.empty()) return;
        tweenTime += unscaled ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
        const T& current = tweenDatas[static_cast<std::size_t>(tweenDataIndex)];
        const float progress = current.GetProgress(tweenTime);
        InterpolateTween(current, reversed ? 1.f - progress : progress);
        if (tweenTime < current.duration) return;

        const unsigned generation = generation_;
        current.OnTweenEndAction().Invoke();
        if (!isPlaying_ || generation != generation_) return;  // the call stopped or restarted it
        tweenDataIndex += reversed ? -1 : 1;
        tweenTime = 0.f;
        if (tweenDataIndex >= 0 && tweenDataIndex < static_cast<int>(tweenDatas.size())) return;

        switch (loopType) {
            case TweenLoopTypes::PingPong:
                isPingPongingBack = !isPingPongingBack;
                Play({}, isPingPongingBack, TweenLoopTypes::PingPong, -1.f);
                break;
            case TweenLoopTypes::Looping:
                // Again from the start of the direction it plays in.
                ResetTween(false);
                if (reversed) tweenDataIndex = static_cast<int>(tweenDatas.size()) - 1;
                InterpolateTween(tweenDatas[static_cast<std::size_t>(tweenDataIndex)], reversed ? 1.f : 0.f);
                break;
            case TweenLoopTypes::None:
                isPlaying_ = false;
                break;
        }
        if (auto action = std::exchange(endAction_, {})) action();
    }

    template <class D>
    static void Describe(engine::Fields<D>& f) {
        f.Add("description", &Tweener::description)
            .Add("playType", &Tweener::playType)
            .Add("unscaled", &Tweener::unscaled)
            .Add("loopType", &Tweener::loopType)
            .Add("reversed", &Tweener::reversed)
            .Add("tweenDatas", &Tweener::tweenDatas);
    }

protected:
    // Puts the property where the entry is at progress (0 its start, 1 its end).
    virtual void InterpolateTween(const T& /*tween*/, float /*progress*/) {}

    std::vector<T> tweenDatas;
    int tweenDataIndex = 0;
    float tweenTime = 0.f;
    bool isPingPongingBack = false;

private:
    void AutoPlay() {
        ResetTween(true);
        Play({}, reversed, loopType, -1.f);
    }

    bool isPlaying_ = false;
    std::function<void()> endAction_;
    unsigned generation_ = 0;  // counts restarts, so an end call that restarts the tweener is seen
};
