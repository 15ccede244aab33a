#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/NavFootprint.h"

namespace {

engine::NavFootprint TurnedBox() {
    // 4 x 2 box at (1, 1), turned 90°: it spans x 0..2 and z -1..3.
    engine::NavFootprint f;
    f.shape = engine::NavObstacleShape::Box;
    f.center = {1.f, 1.f};
    f.halfExtents = {2.f, 1.f};
    f.axisX = {0.f, -1.f};
    return f;
}

}  // namespace

TEST(NavFootprint, SegmentDistances) {
    engine::NavFootprint circle;
    circle.shape = engine::NavObstacleShape::Circle;
    circle.center = {0.f, 0.f};
    circle.radius = 1.f;
    struct Case {
        engine::NavFootprint f;
        glm::vec2 a, b;
        float expected;
    };
    const Case cases[] = {
        {circle, {-5, 2}, {5, 2}, 1.f},                 // passes above
        {circle, {-5, 0.5f}, {5, 0.5f}, 0.f},           // cuts through
        {circle, {3, 0}, {5, 0}, 2.f},                  // ends short of it
        {TurnedBox(), {-3, 4}, {5, 4}, 1.f},            // above its long side
        {TurnedBox(), {3, -3}, {3, 5}, 1.f},            // beside its short side
        {TurnedBox(), {-2, 5}, {4, -1}, 0.f},           // diagonal across
        {TurnedBox(), {3, 4}, {4, 3}, std::sqrt(2.f)},  // its corner (2, 3), nearest to the end (3, 4)
        {TurnedBox(), {1, 1}, {1, 1}, 0.f},             // a point inside
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.f.SegmentDistance(c.a, c.b), c.expected, 1e-5f) << c.a.x << "," << c.a.y;
        EXPECT_NEAR(c.f.SegmentDistance(c.b, c.a), c.expected, 1e-5f);
    }
    EXPECT_EQ(TurnedBox().Min(), glm::vec2(0, -1));
    EXPECT_EQ(TurnedBox().Max(), glm::vec2(2, 3));
}
