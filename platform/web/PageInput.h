#pragma once
#include <deque>
#include <map>
#include <set>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/Input.h"

namespace platform {

// A page's touch, mouse and key events, held until the next frame and fed to engine::Input
// there. A press and its release that reach the page within one frame are fed to two frames, so
// the game sees the press: a quick tap in a browser arrives as both at once.
class PageInput {
public:
    enum class Kind {
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        MouseDown,
        MouseUp,
        MouseMove,
        KeyDown,
        KeyUp
    };
    struct Event {
        Kind kind = Kind::MouseMove;
        int id = 0;  // finger, mouse button or engine::Key
        glm::vec2 position{0.f};
    };

    void Push(const Event& e);
    // Feeds the events due this frame, before the frame's step; returns how many were fed.
    int FeedFrame();
    // Lifts every finger, button and key still held (the page lost focus, their releases will
    // not come).
    void ReleaseAll();
    std::size_t Pending() const { return queue_.size(); }

    // A point in CSS pixels from the canvas's top left to engine pixels (origin bottom left).
    static glm::vec2 ToPixels(glm::vec2 css, float cssHeight, float pixelRatio);
    // A DOM KeyboardEvent.code ("KeyA", "Digit1", "Escape", …) as the engine's key; None when
    // the engine has no such key.
    static engine::Key KeyFromCode(std::string_view code);

private:
    static void Feed(const Event& e);

    std::deque<Event> queue_;
    std::map<int, glm::vec2> fingers_;  // held, with their last position
    std::map<int, glm::vec2> buttons_;
    std::set<int> keys_;
};

}  // namespace platform
