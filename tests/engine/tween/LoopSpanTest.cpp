#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/tween/LoopSpan.h"

using engine::LoopSpan;

// A remembered loop must hold exactly where the division puts a position in that loop: at and a
// few steps either side of both of its ends, for durations of frames, of UI tweens, tiny and huge.
TEST(LoopSpan, HoldsExactlyWhereTheQuotientFallsInItsLoop) {
    const double durations[] = {1.0 / 60.0, 0.1,  0.37, 0.5 + 0.001 * 137, 0.3,
                                1.0,        3e-7, 1e5,  0.7 * 0x1p-1000};
    const double indices[] = {0.0, 1.0, 2.0, 3.0, 7.0, 1000.0, 123457.0, 0x1p40, 0x1p52 - 1.0};
    for (const double d : durations) {
        for (const double index : indices) {
            LoopSpan span;
            span.Learn(d, index);
            std::vector<double> positions = {0.0, -0.0, std::numeric_limits<double>::denorm_min()};
            for (const double edge : {index * d, (index + 1.0) * d}) {
                double below = edge, above = edge;
                positions.push_back(edge);
                for (int i = 0; i < 4; ++i) {
                    below = std::nextafter(below, 0.0);
                    above = std::nextafter(above, 1e300);
                    positions.insert(positions.end(), {below, above});
                }
            }
            for (const double pos : positions) {
                const double q = pos / d;
                const bool inLoop = pos > 0.0 && q >= index && q < index + 1.0;
                ASSERT_EQ(span.Holds(d, pos), inLoop)
                    << "duration " << d << " loop " << index << " at " << pos;
                if (inLoop) {
                    ASSERT_EQ(span.Index(), std::floor(q));
                }
            }
            // Known for its own duration only.
            ASSERT_FALSE(span.Holds(std::nextafter(d, 1e300), (index + 0.5) * d));
        }
    }
}

// Where the span cannot be found exactly nothing is remembered, and nothing holds.
TEST(LoopSpan, RemembersNothingForDurationsOrLoopsItCannotSplit) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double duration, index;
    };
    const Case cases[] = {{0.0, 0.0}, {-0.5, 1.0}, {inf, 0.0},    {nan, 1.0},   {0.5, -1.0},
                          {0.5, 0.5}, {0.5, nan},  {0.5, 0x1p52}, {1e300, 1e10}};
    for (const Case& c : cases) {
        LoopSpan span;
        span.Learn(c.duration, c.index);
        for (const double pos : {0.0, 1e-300, 0.25, 0.75, 1.0, 1e6, 0x1p60, inf})
            ASSERT_FALSE(span.Holds(c.duration, pos)) << c.duration << " " << c.index << " " << pos;
    }
    // Learning again replaces what was known.
    LoopSpan span;
    span.Learn(0.5, 3.0);
    ASSERT_TRUE(span.Holds(0.5, 1.75));
    span.Learn(0.5, -1.0);
    ASSERT_FALSE(span.Holds(0.5, 1.75));
}
