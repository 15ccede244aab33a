#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class Key {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.f};
    glm::vec2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Began;
};

// Keyboard, mouse and touch state. Tests, the headless runner and window front ends feed it;
// the host latches what was fed at the start of each frame (phase 2), so a press fed between
// two frames is "down" during exactly the next frame. As on phones, the first touch also drives
// mouse button 0 and the mouse position.
class Input {
public:
    // Feeding.
    static void PressKey(Key key);
    static void ReleaseKey(Key key);
    static void PressMouse(int button, glm::vec2 position);
    static void ReleaseMouse(int button, glm::vec2 position);
    static void MoveMouse(glm::vec2 position);
    static void TouchBegin(int fingerId, glm::vec2 position);
    static void TouchMove(int fingerId, glm::vec2 position);
    static void TouchEnd(int fingerId, glm::vec2 position);
    static void TouchCancel(int fingerId);
    // A whole tap: pressed in the next frame, released in the one after.
    static void Tap(glm::vec2 position);

    // Reading.
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 MousePosition();
    static int TouchCount();
    static const Touch& GetTouch(int index);
    static bool AnyKeyDown();

    static void Latch();  // frame phase 2
    static void Reset();  // program-start state
    static Key KeyFromName(const std::string& name);
};

}  // namespace engine
