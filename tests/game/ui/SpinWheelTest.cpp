#include "game/ui/SpinWheel.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/GameTestHost.h"

namespace {

using Skirmora::UI::SpinWheel;

class SpinWheelTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        auto* o = engine::CreateObject("Wheel");
        arrow = engine::CreateObject("Arrow", o);
        wheel = o->AddComponent<SpinWheel>();
        wheel->spinArrow = arrow;
    }
    // The arrow turned this many degrees from straight up, anticlockwise about the screen's normal.
    void PointAt(float degrees) {
        arrow->transform().SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
    }
    float ArrowDegrees() const {
        const glm::vec3 up = arrow->transform().Up();
        return glm::degrees(std::atan2(-up.x, up.y));
    }

    engine::SceneObject* arrow = nullptr;
    SpinWheel* wheel = nullptr;
};

}  // namespace

TEST_F(SpinWheelTest, ZonesOfTheArrowGiveTheMultipliers) {
    struct Case {
        float d;  // cosine of the angle from straight up
        int multiplier;
    };
    const Case cases[] = {
        {1.f, 5},    {0.95f, 5}, {0.9f, 3},  {0.5f, 3},  {0.385f, 2}, {0.f, 2},
        {-0.39f, 2}, {-0.4f, 4}, {-0.5f, 4}, {-0.9f, 3}, {-1.f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "d " << c.d);
        EXPECT_EQ(wheel->MultiplierFor(c.d), c.multiplier);
    }
    // Read from the arrow itself, on either side of straight up.
    const struct {
        float degrees;
        int multiplier;
    } angles[] = {{0.f, 5},   {20.f, 5},  {-20.f, 5},  {45.f, 3},  {90.f, 2},
                  {-90.f, 2}, {120.f, 4}, {-140.f, 4}, {180.f, 3}, {160.f, 3}};
    for (const auto& a : angles) {
        SCOPED_TRACE(testing::Message() << a.degrees << " degrees");
        PointAt(a.degrees);
        EXPECT_EQ(wheel->GetSpinCurrentMultiplier(), a.multiplier);
    }
}

TEST_F(SpinWheelTest, ArrowTurnsOnGameTimeUntilStopped) {
    Frames(60);  // one second at the default 15 degrees per second
    EXPECT_NEAR(ArrowDegrees(), 15.f, 0.05f);

    engine::Time::SetTimeScale(0.f);  // paused: the arrow holds
    Frames(30);
    EXPECT_NEAR(ArrowDegrees(), 15.f, 0.05f);
    engine::Time::SetTimeScale(1.f);

    wheel->StopWheel();
    Frames(30);
    EXPECT_NEAR(ArrowDegrees(), 15.f, 0.05f);
    EXPECT_FALSE(wheel->canRotate);

    wheel->spinRotation = 90.f;
    wheel->StartWheel();
    Frames(60);
    EXPECT_NEAR(ArrowDegrees(), 105.f, 0.05f);
    EXPECT_EQ(wheel->GetSpinCurrentMultiplier(), 2);
}

// A wheel under a tilted parent still turns about the screen's normal, in world space.
TEST_F(SpinWheelTest, TurnIsAppliedInWorldSpace) {
    arrow->transform().SetParent(nullptr);
    auto* parent = engine::CreateObject("Tilted");
    parent->transform().SetRotation(glm::angleAxis(glm::radians(30.f), glm::vec3(0, 0, 1)));
    arrow->transform().SetParent(&parent->transform(), true);
    PointAt(10.f);
    Frames(60);
    EXPECT_NEAR(ArrowDegrees(), 25.f, 0.05f);
}
