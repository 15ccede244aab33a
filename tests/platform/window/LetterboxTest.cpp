/*
 * Checks that a 9:16 picture is fitted into windows of other shapes, centred, and that points on
 * the bars count as outside it.
 */
#include <gtest/gtest.h>

#include "platform/window/Letterbox.h"

TEST(Letterbox, TheGamesShapeSitsCentredBetweenBars) {
    struct Case {
        int windowWidth, windowHeight;
        platform::Letterbox expected;
    };
    // At 1000x960 the width is 960 * 9 / 16 = 540, and half of the remaining 460 gives x = 230. At
    // 100x1000 the height 177.8 rounds to 178, so y is (1000 - 178) / 2 = 411.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},                              // exact
        {1000, 960, {230, 0, 540, 960}},                           // too wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},                           // too tall: bars above and below
        {1081, 1921, {0, 0, 1081, 1921}},                          // a pixel off rounds into the window
        {100, 1000, {0, 411, 100, 178}},  {0, 960, {0, 0, 0, 0}},  // minimised
    };
    for (const Case& c : cases) {
        const auto box = platform::Letterbox::Fit(c.windowWidth, c.windowHeight, 9, 16);
        EXPECT_EQ(box.x, c.expected.x) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(box.y, c.expected.y) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(box.width, c.expected.width) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(box.height, c.expected.height) << c.windowWidth << "x" << c.windowHeight;
    }
    const auto box = platform::Letterbox::Fit(1000, 960, 9, 16);
    EXPECT_TRUE(box.Contains(230, 0));
    EXPECT_FALSE(box.Contains(229, 10));
    // The right edge is exclusive: 230 + 540 = 770 is the first column outside.
    EXPECT_FALSE(box.Contains(770, 10));
}
