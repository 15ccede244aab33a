/*
 * Collects input events in a queue and turns them into a steady state for each frame. The feeding
 * methods only append; Latch, called once per frame, clears the one-frame flags and applies events
 * up to the next separator, and the getters then read that result until the next Latch. All of it
 * shares one static InputState without a lock. The first finger down also acts as mouse button 0,
 * so code that reads only the mouse works with touch.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <stdexcept>

namespace engine {

namespace {
constexpr int kKeys = static_cast<int>(Key::Count);
constexpr int kButtons = 3;

struct Fed {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseDown,
        MouseUp,
        MouseMove,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        Separator
    } kind;
    // A key index, a button index or a finger id, depending on the kind.
    int code = 0;
    glm::vec2 position{0.f};
};

struct InputState {
    std::deque<Fed> queue;
    // `key` holds as long as the key is down; `keyDown` and `keyUp` last for one Latch. The button
    // arrays work alike.
    std::array<bool, kKeys> key{}, keyDown{}, keyUp{};
    std::array<bool, kButtons> button{}, buttonDown{}, buttonUp{};
    glm::vec2 mouse{0.f};
    std::vector<Touch> touches;
    // The finger that plays the mouse, -1 when there is none.
    int primaryFinger = -1;
};

InputState& S() {
    static InputState s;
    return s;
}

// Keeps array access in bounds: a value past the end becomes the last key, a negative one becomes
// key 0.
int KeyIndex(Key k) {
    return std::clamp(static_cast<int>(k), 0, kKeys - 1);
}
// Button 7 counts as button 2, and -1 as button 0.
int ButtonIndex(int b) {
    return std::clamp(b, 0, kButtons - 1);
}

Touch* FindTouch(int finger) {
    for (auto& t : S().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

// Carries out one event on the state. The down and up flags are set only on a real change, so a
// repeated press is not a second one. A press and release in the same frame leave both flags set
// and the key up.
void Apply(const Fed& f) {
    auto& s = S();
    switch (f.kind) {
        case Fed::Kind::KeyDown:
            if (!s.key[static_cast<std::size_t>(f.code)]) s.keyDown[static_cast<std::size_t>(f.code)] = true;
            s.key[static_cast<std::size_t>(f.code)] = true;
            break;
        case Fed::Kind::KeyUp:
            if (s.key[static_cast<std::size_t>(f.code)]) s.keyUp[static_cast<std::size_t>(f.code)] = true;
            s.key[static_cast<std::size_t>(f.code)] = false;
            break;
        case Fed::Kind::MouseDown:
            s.mouse = f.position;
            if (!s.button[static_cast<std::size_t>(f.code)])
                s.buttonDown[static_cast<std::size_t>(f.code)] = true;
            s.button[static_cast<std::size_t>(f.code)] = true;
            break;
        case Fed::Kind::MouseUp:
            s.mouse = f.position;
            if (s.button[static_cast<std::size_t>(f.code)])
                s.buttonUp[static_cast<std::size_t>(f.code)] = true;
            s.button[static_cast<std::size_t>(f.code)] = false;
            break;
        case Fed::Kind::MouseMove:
            s.mouse = f.position;
            break;
        case Fed::Kind::TouchBegin:
            if (!FindTouch(f.code)) s.touches.push_back({f.code, f.position, {0.f, 0.f}, TouchPhase::Began});
            // Later fingers do not move the mouse while this one is down.
            if (s.primaryFinger < 0) {
                s.primaryFinger = f.code;
                Apply({Fed::Kind::MouseDown, 0, f.position});
            }
            break;
        case Fed::Kind::TouchMove:
            if (Touch* t = FindTouch(f.code)) {
                // Moves within a frame add up: from 10 to 14 to 20 gives a delta of 4 + 6 = 10.
                t->deltaPosition += f.position - t->position;
                t->position = f.position;
                // A new touch stays Began for its whole first frame, even when it moves.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            if (f.code == s.primaryFinger) s.mouse = f.position;
            break;
        case Fed::Kind::TouchEnd:
        case Fed::Kind::TouchCancel:
            if (Touch* t = FindTouch(f.code)) {
                // A cancel carries no position, so the touch stays where it was last seen.
                t->position = f.kind == Fed::Kind::TouchEnd ? f.position : t->position;
                t->phase = f.kind == Fed::Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            }
            if (f.code == s.primaryFinger) {
                // Fingers still down do not take over; the next TouchBegin does.
                s.primaryFinger = -1;
                Apply({Fed::Kind::MouseUp, 0, f.kind == Fed::Kind::TouchEnd ? f.position : s.mouse});
            }
            break;
        case Fed::Kind::Separator:
            break;
    }
}

void Push(Fed f) {
    S().queue.push_back(f);
}
}  // namespace

void Input::PressKey(Key key) {
    Push({Fed::Kind::KeyDown, KeyIndex(key)});
}
void Input::ReleaseKey(Key key) {
    Push({Fed::Kind::KeyUp, KeyIndex(key)});
}
void Input::PressMouse(int button, glm::vec2 p) {
    Push({Fed::Kind::MouseDown, ButtonIndex(button), p});
}
void Input::ReleaseMouse(int button, glm::vec2 p) {
    Push({Fed::Kind::MouseUp, ButtonIndex(button), p});
}
void Input::MoveMouse(glm::vec2 p) {
    Push({Fed::Kind::MouseMove, 0, p});
}
void Input::TouchBegin(int finger, glm::vec2 p) {
    Push({Fed::Kind::TouchBegin, finger, p});
}
void Input::TouchMove(int finger, glm::vec2 p) {
    Push({Fed::Kind::TouchMove, finger, p});
}
void Input::TouchEnd(int finger, glm::vec2 p) {
    Push({Fed::Kind::TouchEnd, finger, p});
}
void Input::TouchCancel(int finger) {
    Push({Fed::Kind::TouchCancel, finger});
}

// The separator puts the two halves in different frames: one Latch shows the press, the next the
// release.
void Input::Tap(glm::vec2 p) {
    TouchBegin(0, p);
    Push({Fed::Kind::Separator});
    TouchEnd(0, p);
}

// Applies what was fed up to the first frame separator; the rest waits for the next frame.
void Input::Latch() {
    // The flags are cleared before the queue is applied, so they describe only this frame.
    auto& s = S();
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    // Finished touches were kept for one frame so that their last phase could be read; now they
    // go.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    for (auto& t : s.touches) {
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0.f, 0.f};
    }
    // The separator is consumed too, so each one holds the later events back by one Latch.
    while (!s.queue.empty()) {
        Fed f = s.queue.front();
        s.queue.pop_front();
        if (f.kind == Fed::Kind::Separator) break;
        Apply(f);
    }
}

void Input::Reset() {
    // Also drops events still waiting in the queue.
    S() = InputState{};
}

bool Input::GetKey(Key k) {
    return S().key[static_cast<std::size_t>(KeyIndex(k))];
}
bool Input::GetKeyDown(Key k) {
    return S().keyDown[static_cast<std::size_t>(KeyIndex(k))];
}
bool Input::GetKeyUp(Key k) {
    return S().keyUp[static_cast<std::size_t>(KeyIndex(k))];
}
bool Input::GetMouseButton(int b) {
    return S().button[static_cast<std::size_t>(ButtonIndex(b))];
}
bool Input::GetMouseButtonDown(int b) {
    return S().buttonDown[static_cast<std::size_t>(ButtonIndex(b))];
}
bool Input::GetMouseButtonUp(int b) {
    return S().buttonUp[static_cast<std::size_t>(ButtonIndex(b))];
}
glm::vec2 Input::MousePosition() {
    return S().mouse;
}
int Input::TouchCount() {
    return static_cast<int>(S().touches.size());
}
// The reference points into the touch list, so copy the touch to keep it past the next Latch.
const Touch& Input::GetTouch(int index) {
    if (index < 0 || index >= TouchCount()) throw std::out_of_range("touch index out of range");
    return S().touches[static_cast<std::size_t>(index)];
}
bool Input::AnyKeyDown() {
    auto& s = S();
    return std::find(s.keyDown.begin(), s.keyDown.end(), true) != s.keyDown.end() ||
           std::find(s.buttonDown.begin(), s.buttonDown.end(), true) != s.buttonDown.end();
}

// Letters match in either case, the other names exactly; an unknown name gives Key::None. The
// arithmetic needs A to Z and the digits to be consecutive in Key: "c" is Key::A + 2.
Key Input::KeyFromName(const std::string& name) {
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
        return static_cast<Key>(static_cast<int>(Key::A) +
                                (std::toupper(static_cast<unsigned char>(name[0])) - 'A'));
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0])))
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (name[0] - '0'));
    if (name == "Space") return Key::Space;
    if (name == "Escape") return Key::Escape;
    if (name == "Return") return Key::Return;
    return Key::None;
}

}  // namespace engine
