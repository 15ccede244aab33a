#include "engine/tween/LoopSpan.h"

#include <cmath>

namespace engine {

namespace {

// The smallest x with x / d >= q as the machine divides, for q >= 1, or NaN where the search
// does not settle in a few steps. x = q * d is within an ulp or two of it; the quotient only grows
// with x, so the first x that reaches q after one that does not is the smallest.
double FirstReaching(double d, double q) {
    constexpr int kSteps = 64;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double x = q * d;
    if (!std::isfinite(x)) return nan;
    for (int i = 0; i < kSteps && x / d < q; ++i)
        x = std::nextafter(x, std::numeric_limits<double>::infinity());
    if (!(x / d >= q)) return nan;
    for (int i = 0; i < kSteps; ++i) {
        const double below = std::nextafter(x, 0.0);
        if (!(below / d >= q)) return x;
        x = below;
    }
    return nan;
}

}  // namespace

void LoopSpan::Learn(double duration, double index) {
    Forget();
    if (!(duration > 0.0) || !std::isfinite(duration) || !(index >= 0.0) || !(index < 0x1p52) ||
        index != std::floor(index))
        return;
    // Loop 0 starts above 0: a position of 0 (or -0) is left to the division, which also handles
    // its sign.
    const double from =
        index == 0.0 ? std::numeric_limits<double>::denorm_min() : FirstReaching(duration, index);
    const double to = FirstReaching(duration, index + 1.0);
    if (std::isnan(from) || std::isnan(to)) return;
    from_ = from;
    to_ = to;
    index_ = index;
    duration_ = duration;
}

}  // namespace engine
