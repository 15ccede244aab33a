/*
 * Checks the easing curves at their ends, at known points in between and at their overshoot, all
 * through EvaluateEase, which maps progress to an eased value.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EvaluateEase;

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Goes through the listed enum entries, so each listed ease is held to the exact end values,
    // including those that leave the range in between.
    for (auto [ease, name] : EnumEntries(Ease{})) {
        EXPECT_EQ(EvaluateEase(ease, 0.f), 0.f) << name;
        EXPECT_EQ(EvaluateEase(ease, 1.f), 1.f) << name;
        // Progress outside [0, 1] is held at the ends.
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.f) << name;
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.f) << name;
    }
}

TEST(TweenEase, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Worked from the formulas: InOutCubic at 0.75 is 1 - 0.5^3 / 2 = 0.9375, and InExpo at 0.5 is
    // 2^-5 = 0.03125.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},  {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InExpo, 0.5f, 0.03125f}, {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
}

namespace {
// Finds the highest value by sampling 1001 evenly spaced steps, so the result is close to the true
// peak but not exact. The last sample is progress 1 itself.
float Peak(Ease ease, float overshoot) {
    float peak = 0.f;
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EvaluateEase(ease, i / 1000.f, overshoot));
    return peak;
}
}  // namespace

TEST(TweenEase, OutBackOvershootsByItsParameter) {
    // The classic default overshoot peaks about 10% past the end.
    EXPECT_NEAR(Peak(Ease::OutBack, engine::kDefaultOvershoot), 1.0998f, 1e-3f);
    EXPECT_GT(Peak(Ease::OutBack, 4.f), Peak(Ease::OutBack, 2.f));
    EXPECT_NEAR(Peak(Ease::OutBack, 0.f), 1.f, 1e-6f);  // no overshoot: it never passes the end
    // In-back dips below the start first.
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f), 0.f);
}
