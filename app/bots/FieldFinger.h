#pragma once
#include <functional>

#include <glm/vec2.hpp>

namespace app {

// The field player's finger: taps, and drags that press at one point, move a step a frame to
// another and lift there, fed to engine::Input one gesture at a time. Feed() runs every frame
// before the game's, to move a drag on.
class FieldFinger {
public:
    // False (nothing fed) while the previous gesture is under way.
    bool Tap(glm::vec2 position);
    bool Drag(glm::vec2 from, glm::vec2 to, int moveFrames);
    bool Ready() const;
    void Feed();
    int Taps() const { return taps_; }
    int Drags() const { return drags_; }
    // Told of every gesture fed (a recording of the run listens here).
    std::function<void(glm::vec2)> onTap;
    std::function<void(glm::vec2 from, glm::vec2 to, int moveFrames)> onDrag;

private:
    long busyUntil_ = -1000;  // the first frame free of the last gesture
    bool dragging_ = false;
    glm::vec2 from_{0.f}, to_{0.f};
    int step_ = 0, steps_ = 0;
    int taps_ = 0, drags_ = 0;
};

}  // namespace app
