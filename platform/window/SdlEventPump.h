#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/Input.h"

namespace platform {

class SdlWindow;

// Turns the window's events into engine input and application requests. Positions go to the
// engine in the game's picture, in pixels with the origin bottom left. The mouse's left button is
// the first touch (as a finger would be); real touches follow as further fingers.
class SdlEventPump {
public:
    struct Requests {
        bool quit = false;                 // the window was closed
        std::optional<bool> background;    // set when focus or minimising changed it
        std::vector<engine::Key> pressed;  // keys pressed since the last poll, repeats left out
    };

    explicit SdlEventPump(const SdlWindow& window) : window_(window) {}

    Requests Poll();
    bool InBackground() const { return background_; }

private:
    glm::vec2 ToGame(double pixelX, double pixelY) const;
    void SetBackground(Requests& r, bool background);

    const SdlWindow& window_;
    bool focused_ = true;
    bool minimized_ = false;
    bool background_ = false;
    bool mouseDown_ = false;
    std::map<std::int64_t, int> fingers_;  // the device's finger ids to the engine's
    int nextFinger_ = 1;                   // 0 is the mouse
};

}  // namespace platform
