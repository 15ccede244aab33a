/*
 * Checks health bars through a cycle of lending, setup, updates and return, using the library that
 * pools them. Whether a bar shows depends on its value, the library's switch, its container and
 * its target, and each is changed in turn. The last test fixes the frame order: bars take their
 * place after LateUpdate, so they do not trail a target that moves there.
 */
#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/services/HealthBar.h"
#include "engine/services/HealthBarContainer.h"
#include "engine/services/HealthBarLibrary.h"

namespace {

// Moves its object in LateUpdate, the last thing before the camera phase.
struct LateMover : engine::Component {
    void LateUpdate() override { transform().Translate({1, 0, 0}); }
};

}  // namespace

TEST(HealthBar, LendSetupUpdateAndReturnToThePool) {
    engine::Host host;
    auto& lib = host.System<engine::HealthBarLibrary>();
    auto* base = engine::CreateObject("Base");
    engine::HealthBar& bar = lib.Lend();
    // The arguments are maximum, current value, target, offset from the target and scale.
    bar.Setup(100.f, 100.f, base, {0, 5, 0}, 3.f);
    EXPECT_TRUE(bar.IsLent());
    EXPECT_FALSE(bar.IsVisible());  // full health stays hidden unless forced
    EXPECT_EQ(bar.transform().LocalScale(), glm::vec3(3.f));

    struct Step {
        float value;
        bool force;
        bool visible;
        float fraction;
    };
    // The fraction is clamped but the value is kept: -5 gives 0 and 150 gives 1, while Current
    // still returns -5 and 150. Above the maximum counts as full, so that bar hides again.
    for (const Step& s :
         {Step{60, false, true, 0.6f}, Step{100, false, false, 1.f}, Step{100, true, true, 1.f},
          Step{-5, false, true, 0.f}, Step{150, false, false, 1.f}}) {
        bar.UpdateValue(s.value, s.force);
        EXPECT_EQ(bar.IsVisible(), s.visible) << s.value;
        EXPECT_FLOAT_EQ(bar.Fraction(), s.fraction) << s.value;
        EXPECT_FLOAT_EQ(bar.Current(), s.value);
    }

    bar.Return();
    EXPECT_FALSE(bar.IsLent());
    EXPECT_FALSE(bar.sceneObject().ActiveSelf());
    EXPECT_EQ(lib.LentCount(), 0);
    engine::Log::Clear();
    bar.UpdateValue(10.f, true);  // a stale holder cannot touch a returned bar
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1);
    EXPECT_FALSE(bar.IsDisplayed());

    engine::HealthBar& again = lib.Lend();
    EXPECT_EQ(&again, &bar);  // pooled
    EXPECT_TRUE(again.sceneObject().ActiveSelf());
    // Lending again clears the previous setup, so nothing of the old target or maximum shows
    // before the next Setup.
    EXPECT_EQ(again.Target(), nullptr);
    EXPECT_FLOAT_EQ(again.Max(), 0.f);
    // The first bar is still lent, so the pool must hand out a different one.
    EXPECT_NE(&lib.Lend(), &bar);
    EXPECT_EQ(lib.LentCount(), 2);
}

TEST(HealthBar, ShowSwitchAndContainerHideEveryBar) {
    engine::Host host;
    auto* folder = engine::CreateObject("HealthBars");
    folder->AddComponent<engine::HealthBarContainer>();
    auto& lib = host.System<engine::HealthBarLibrary>();
    auto* unit = engine::CreateObject("Unit");
    engine::HealthBar& bar = lib.Lend();
    bar.Setup(10.f, 5.f, unit, {}, 1.f);
    EXPECT_EQ(bar.transform().Parent(), &folder->transform());
    EXPECT_TRUE(bar.IsVisible());

    // The switch and the container hide the bar without touching its value: at 5 of 10 it shows
    // again as soon as both allow it.
    lib.SetShowAll(false);
    EXPECT_FALSE(bar.IsVisible());
    lib.SetShowAll(true);
    folder->SetActive(false);
    EXPECT_FALSE(bar.IsVisible());
    folder->SetActive(true);
    EXPECT_TRUE(bar.IsVisible());

    engine::Destroy(unit);
    // Destroy does not act at once as DestroyImmediate does, so a step has to pass before the
    // target is gone.
    host.Step(1.f / 60.f);
    EXPECT_FALSE(bar.IsVisible());  // nothing to follow
    EXPECT_TRUE(bar.IsLent());      // its holder still returns it
}

TEST(HealthBar, FollowsItsTargetAfterLateUpdate) {
    engine::Host host;
    auto& lib = host.System<engine::HealthBarLibrary>();
    // Stands in for a camera: it scales x and y by 10, and returns no position for negative z.
    lib.SetProjector([](const glm::vec3& p) -> std::optional<glm::vec2> {
        if (p.z < 0.f) return std::nullopt;
        return glm::vec2(p.x * 10.f, p.y * 10.f);
    });
    auto* unit = engine::CreateObject("Unit");
    unit->AddComponent<LateMover>();
    engine::HealthBar& bar = lib.Lend();
    // A full bar is hidden, yet its position must still be kept up to date.
    bar.Setup(10.f, 10.f, unit, {0, 5, 0}, 1.f);
    EXPECT_EQ(bar.WorldPosition(), glm::vec3(0, 5, 0));  // placed at once

    host.StepFrames(2);
    EXPECT_EQ(unit->transform().Position(), glm::vec3(2, 0, 0));
    // The unit moves 1 in each LateUpdate, so after two frames it is at x = 2. A bar placed before
    // LateUpdate would lag at 1. The projector then gives (2 * 10, 5 * 10) = (20, 50).
    EXPECT_EQ(bar.WorldPosition(), glm::vec3(2, 5, 0));
    ASSERT_TRUE(bar.HasScreenPosition());
    EXPECT_EQ(bar.ScreenPosition(), glm::vec2(20, 50));

    unit->transform().SetPosition({0, 0, -10});
    unit->GetComponent<LateMover>()->SetEnabled(false);
    host.Step(1.f / 60.f);
    EXPECT_FALSE(bar.HasScreenPosition());  // behind the camera
}
