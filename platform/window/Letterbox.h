#pragma once
#include <algorithm>
#include <cmath>

namespace platform {

// Where the game's picture sits in a window: the largest rectangle of the game's aspect that
// fits, centred, with bars on the other two sides. Pixels, origin top left.
struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;

    static Letterbox Fit(int windowWidth, int windowHeight, int aspectWidth, int aspectHeight) {
        Letterbox box;
        if (windowWidth <= 0 || windowHeight <= 0 || aspectWidth <= 0 || aspectHeight <= 0) return box;
        const double scale = std::min(static_cast<double>(windowWidth) / aspectWidth,
                                      static_cast<double>(windowHeight) / aspectHeight);
        box.width = std::clamp(static_cast<int>(std::lround(aspectWidth * scale)), 1, windowWidth);
        box.height = std::clamp(static_cast<int>(std::lround(aspectHeight * scale)), 1, windowHeight);
        box.x = (windowWidth - box.width) / 2;
        box.y = (windowHeight - box.height) / 2;
        return box;
    }

    bool Contains(double px, double py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

}  // namespace platform
