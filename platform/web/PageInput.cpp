/*
 * Queues page events as they arrive and passes them to engine::Input in the same order, one
 * frame's share at a time. Push also tracks which fingers, buttons and keys are held, dropping
 * releases without a press and repeated key presses. That record runs ahead of the engine, since
 * it changes on arrival and not on feeding. ReleaseAll turns whatever is still held into ordinary
 * queued releases, so these too wait for FeedFrame.
 */
#include "platform/web/PageInput.h"

#include <array>
#include <utility>

namespace platform {

namespace {

using Kind = PageInput::Kind;

// The press a release answers, in one number space per device.
int Slot(const PageInput::Event& e) {
    // Three interleaved ranges keep equal ids of different devices apart: id 1 gives 3 for a
    // finger, 4 for a mouse button and 5 for a key. Mouse moves belong to no press and get -1.
    switch (e.kind) {
        case Kind::TouchBegin:
        case Kind::TouchEnd:
        case Kind::TouchCancel:
            return e.id * 3;
        case Kind::MouseDown:
        case Kind::MouseUp:
            return e.id * 3 + 1;
        case Kind::KeyDown:
        case Kind::KeyUp:
            return e.id * 3 + 2;
        default:
            return -1;
    }
}

bool IsPress(Kind k) {
    return k == Kind::TouchBegin || k == Kind::MouseDown || k == Kind::KeyDown;
}
bool IsRelease(Kind k) {
    return k == Kind::TouchEnd || k == Kind::TouchCancel || k == Kind::MouseUp || k == Kind::KeyUp;
}

}  // namespace

void PageInput::Push(const Event& e) {
    switch (e.kind) {
        case Kind::TouchBegin:
        case Kind::TouchMove:
            // A move updates the position only of a finger already held, so it cannot add one that
            // never began.
            if (e.kind == Kind::TouchBegin || fingers_.count(e.id)) fingers_[e.id] = e.position;
            break;
        case Kind::TouchEnd:
        case Kind::TouchCancel:
            if (!fingers_.erase(e.id)) return;  // a finger that never began here
            break;
        case Kind::MouseDown:
            buttons_[e.id] = e.position;
            break;
        case Kind::MouseUp:
            if (!buttons_.erase(e.id)) return;
            break;
        case Kind::KeyDown:
            if (!keys_.insert(e.id).second) return;  // the browser's key repeat
            break;
        case Kind::KeyUp:
            if (!keys_.erase(e.id)) return;
            break;
        case Kind::MouseMove:
            break;
    }
    queue_.push_back(e);
}

// Stops at the first release whose press was fed in this same call; everything behind it waits
// too, which keeps the order. Two quick taps queued as begin, end, begin, end take three frames:
// begin, then end and begin, then end.
int PageInput::FeedFrame() {
    std::set<int> pressed;
    int fed = 0;
    while (!queue_.empty()) {
        const Event e = queue_.front();
        const int slot = Slot(e);
        if (IsRelease(e.kind) && pressed.count(slot)) break;  // this one waits for the next frame
        if (IsPress(e.kind)) pressed.insert(slot);
        queue_.pop_front();
        Feed(e);
        ++fed;
    }
    return fed;
}

void PageInput::ReleaseAll() {
    // Push erases from the held sets, so each loop walks a copy.
    const auto fingers = fingers_;
    for (const auto& [id, at] : fingers) Push({Kind::TouchCancel, id, at});
    const auto buttons = buttons_;
    for (const auto& [id, at] : buttons) Push({Kind::MouseUp, id, at});
    const auto keys = keys_;
    for (int key : keys) Push({Kind::KeyUp, key, {}});
}

void PageInput::Feed(const Event& e) {
    using engine::Input;
    switch (e.kind) {
        case Kind::TouchBegin:
            return Input::TouchBegin(e.id, e.position);
        case Kind::TouchMove:
            return Input::TouchMove(e.id, e.position);
        case Kind::TouchEnd:
            return Input::TouchEnd(e.id, e.position);
        case Kind::TouchCancel:
            return Input::TouchCancel(e.id);
        case Kind::MouseDown:
            return Input::PressMouse(e.id, e.position);
        case Kind::MouseUp:
            return Input::ReleaseMouse(e.id, e.position);
        case Kind::MouseMove:
            return Input::MoveMouse(e.position);
        case Kind::KeyDown:
            return Input::PressKey(static_cast<engine::Key>(e.id));
        case Kind::KeyUp:
            return Input::ReleaseKey(static_cast<engine::Key>(e.id));
    }
}

// Flips y and scales: with a height of 600 and a ratio of 2, (10, 20) becomes (20, 1160).
glm::vec2 PageInput::ToPixels(glm::vec2 css, float cssHeight, float pixelRatio) {
    return {css.x * pixelRatio, (cssHeight - css.y) * pixelRatio};
}

engine::Key PageInput::KeyFromCode(std::string_view code) {
    using engine::Key;
    // Relies on the engine's letter keys being consecutive, as the digits below must be: "KeyC" is
    // Key::A + 2.
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code[5] - '0'));
    static constexpr std::array<std::pair<std::string_view, Key>, 13> kNamed{{
        {"Space", Key::Space},
        {"Enter", Key::Return},
        {"Escape", Key::Escape},
        {"Backspace", Key::Backspace},
        {"Tab", Key::Tab},
        {"ArrowLeft", Key::LeftArrow},
        {"ArrowRight", Key::RightArrow},
        {"ArrowUp", Key::UpArrow},
        {"ArrowDown", Key::DownArrow},
        {"ShiftLeft", Key::LeftShift},
        {"ShiftRight", Key::RightShift},
        {"ControlLeft", Key::LeftControl},
        {"ControlRight", Key::RightControl},
    }};
    for (const auto& [name, key] : kNamed)
        if (name == code) return key;
    return Key::None;
}

}  // namespace platform
