#pragma once
#include <functional>

#include <glm/vec2.hpp>

namespace app {

// The player's finger: taps fed to engine::Input, pressed in the next frame and lifted in the
// one after, one tap at a time as a single finger does.
class TouchScreen {
public:
    // False (nothing fed) while the previous tap is still under way.
    bool Tap(glm::vec2 position);
    bool Ready() const;
    int Taps() const { return taps_; }
    // Told of every tap fed (a recording of the run listens here).
    std::function<void(glm::vec2)> onTap;

private:
    long lastFrame_ = -1000;
    int taps_ = 0;
};

}  // namespace app
