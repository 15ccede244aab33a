/*
 * Drains SDL's queue once per Poll, sending keys, mouse and fingers straight to the static
 * engine::Input and gathering what concerns the application in the returned Requests. Mouse
 * positions are scaled from window points to drawable pixels, finger positions from fractions of
 * the window, and both then pass through ToGame. Focus, minimising, the left button and the finger
 * numbers are remembered between polls, so a press and its release may fall in different ones.
 */
#include "platform/window/SdlEventPump.h"

#include <SDL.h>

#include "platform/window/SdlWindow.h"

namespace platform {

namespace {

// Letters and digits are mapped by offset, which needs the engine's keys from A and from Alpha0 to
// run in the same unbroken order as SDL's: SDLK_c is SDLK_a + 2 and so becomes Key::A + 2. Keys
// without a counterpart give None, which Poll ignores.
engine::Key KeyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<engine::Key>(static_cast<int>(engine::Key::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_SPACE:
            return engine::Key::Space;
        case SDLK_RETURN:
            return engine::Key::Return;
        case SDLK_ESCAPE:
            return engine::Key::Escape;
        case SDLK_BACKSPACE:
            return engine::Key::Backspace;
        case SDLK_TAB:
            return engine::Key::Tab;
        case SDLK_LEFT:
            return engine::Key::LeftArrow;
        case SDLK_RIGHT:
            return engine::Key::RightArrow;
        case SDLK_UP:
            return engine::Key::UpArrow;
        case SDLK_DOWN:
            return engine::Key::DownArrow;
        case SDLK_LSHIFT:
            return engine::Key::LeftShift;
        case SDLK_RSHIFT:
            return engine::Key::RightShift;
        case SDLK_LCTRL:
            return engine::Key::LeftControl;
        case SDLK_RCTRL:
            return engine::Key::RightControl;
        default:
            return engine::Key::None;
    }
}

// The left button also gives -1 here, because Poll handles it earlier as finger 0. Other extra
// buttons give -1 and are dropped.
int EngineButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

// In a 1000 x 1600 drawable a 9:16 view is 900 x 1600 at x 50, so pixel (500, 400) becomes (450,
// 1200). Nothing is clamped: a point on the left bar at pixel 20 gives x -30.
glm::vec2 SdlEventPump::ToGame(double pixelX, double pixelY) const {
    const Letterbox view = window_.View();
    return {static_cast<float>(pixelX - view.x), static_cast<float>(view.height - (pixelY - view.y))};
}

// Writes the request only on a change. If the state flips twice within one poll, the later value
// stands, so `background` can be set to the value it had before.
void SdlEventPump::SetBackground(Requests& r, bool background) {
    if (background == background_) return;
    background_ = background;
    r.background = background;
}

SdlEventPump::Requests SdlEventPump::Poll() {
    Requests r;
    const double scale = window_.PixelsPerPoint();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                r.quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        r.quit = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused_ = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        minimized_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        minimized_ = false;
                        break;
                    default:
                        break;
                }
                // Either cause is enough: a minimised window that gains focus stays in the
                // background until it is restored or shown.
                SetBackground(r, !focused_ || minimized_);
                break;
            case SDL_KEYDOWN:
                if (engine::Key k = KeyOf(e.key.keysym.sym); k != engine::Key::None && !e.key.repeat) {
                    engine::Input::PressKey(k);
                    r.pressed.push_back(k);
                }
                break;
            case SDL_KEYUP:
                if (engine::Key k = KeyOf(e.key.keysym.sym); k != engine::Key::None)
                    engine::Input::ReleaseKey(k);
                break;
            case SDL_MOUSEMOTION:
                // Mouse events that SDL makes up from a touch are skipped, as the finger events
                // below already carry it.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // While the left button is held, motion drags finger 0; otherwise it only moves
                // the pointer.
                if (mouseDown_)
                    engine::Input::TouchMove(0, ToGame(e.motion.x * scale, e.motion.y * scale));
                else
                    engine::Input::MoveMouse(ToGame(e.motion.x * scale, e.motion.y * scale));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const glm::vec2 p = ToGame(e.button.x * scale, e.button.y * scale);
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (e.button.button == SDL_BUTTON_LEFT) {
                    // Acting only on a change of mouseDown_ keeps begin and end paired: a release
                    // whose press was never seen ends nothing.
                    if (down && !mouseDown_) engine::Input::TouchBegin(0, p);
                    if (!down && mouseDown_) engine::Input::TouchEnd(0, p);
                    mouseDown_ = down;
                } else if (int b = EngineButton(e.button.button); b >= 0) {
                    if (down)
                        engine::Input::PressMouse(b, p);
                    else
                        engine::Input::ReleaseMouse(b, p);
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int w = 0, h = 0;
                // Finger positions are fractions from 0 to 1, so they are multiplied by the
                // drawable size and do not need `scale`. Without a width no position can be worked
                // out and the event is dropped.
                SDL_GL_GetDrawableSize(SDL_GetWindowFromID(e.tfinger.windowID), &w, &h);
                if (w == 0) break;
                const glm::vec2 p = ToGame(e.tfinger.x * w, e.tfinger.y * h);
                const std::int64_t id = e.tfinger.fingerId;
                if (e.type == SDL_FINGERDOWN) {
                    // A repeated down for a known finger is ignored. Numbers count up and are not
                    // reused, so a finger that lifts and lands again gets a new one: 1, then 2.
                    if (fingers_.count(id)) break;
                    fingers_[id] = nextFinger_++;
                    engine::Input::TouchBegin(fingers_[id], p);
                } else if (auto it = fingers_.find(id); it != fingers_.end()) {
                    // Moves and lifts of a finger whose down was not seen never get here.
                    if (e.type == SDL_FINGERMOTION) {
                        engine::Input::TouchMove(it->second, p);
                    } else {
                        engine::Input::TouchEnd(it->second, p);
                        fingers_.erase(it);
                    }
                }
                break;
            }
            default:
                break;
        }
    }
    return r;
}

}  // namespace platform
