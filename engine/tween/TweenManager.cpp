#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/tween/TweenNode.h"

namespace engine {

TweenManager::~TweenManager() {
    for (auto& t : tweens_) t->Kill();
}

void TweenManager::Add(std::shared_ptr<TweenNode> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenManager::OnFrame(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    // The list may grow while it runs (so it is indexed afresh each time), but nothing leaves it
    // before Compact: every tween stepped here is held by it.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenNode* t = tweens_[i].get();
        if (t->Killed() || t->Nested()) continue;
        t->Step(t->Unscaled() ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
    Compact();
}

void TweenManager::Compact() {
    std::erase_if(tweens_, [](const auto& t) { return t->Killed() || t->Nested(); });
}

int TweenManager::Kill(const void* key, bool complete) {
    if (!key) return 0;
    int count = 0;
    // Copy: completion callbacks may start new tweens.
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        if (t->Killed() || t->Nested()) continue;
        if (t->TargetKey() == key) {
            if (complete)
                t->Complete();
            else
                t->Kill();
            ++count;
        } else {
            count += t->KillNested(key);
        }
    }
    return count;
}

int TweenManager::Complete(const void* key) {
    if (!key) return 0;
    int count = 0;
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        if (t->Killed() || t->Nested() || t->TargetKey() != key) continue;
        t->Complete();
        ++count;
    }
    return count;
}

int TweenManager::Rewind(const void* key) {
    if (!key) return 0;
    int count = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        auto t = tweens_[i];
        if (t->Killed() || t->Nested() || t->TargetKey() != key) continue;
        t->Rewind();
        ++count;
    }
    return count;
}

bool TweenManager::IsTweening(const void* key) const {
    if (!key) return false;
    return std::any_of(tweens_.begin(), tweens_.end(), [key](const auto& t) {
        return !t->Killed() && !t->Nested() && t->TargetKey() == key && t->TargetAlive();
    });
}

void TweenManager::KillAll(bool complete) {
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        if (t->Killed() || t->Nested()) continue;
        if (complete)
            t->Complete();
        else
            t->Kill();
    }
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const auto& t) { return !t->Killed() && !t->Nested(); }));
}

}  // namespace engine
