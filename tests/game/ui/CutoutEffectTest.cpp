/*
 * Checks the two parts of a cut-out transition: an effect that shrinks a hole image to nothing,
 * holds it shut and grows it back, and a cover graphic that draws only outside the mark the hole
 * leaves in the stencil. The first test steps frames of a sixtieth of a second and looks at size
 * and callbacks inside each phase. The second reads the stencil settings from the covers'
 * materials and compares no drawn pixels.
 */
#include "game/ui/CutoutEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StencilMaterial.h"
#include "game/GameTestHost.h"
#include "game/ui/CutoutMaskUI.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

class CutoutEffectTest : public gametest::GameTest {};

TEST_F(CutoutEffectTest, ClosesStaysShutThenOpensOnRealTimeCallingBackAtEachEnd) {
    // With game time stopped, the animation can advance only on real time.
    engine::Time::SetTimeScale(0.f);
    auto* canvas = uitest::MakeCanvas();
    auto* effect = canvas->AddComponent<Skirmora::CutoutEffect>();
    effect->imgCutout = uitest::MakeBox("Hole", canvas, {0, 0}, {50, 50})->GetComponent<engine::Image>();
    effect->imgCutoutSize = {1500, 1500};
    Frames(1);
    auto& hole = engine::RectTransform::Of(effect->imgCutout->sceneObject());
    EXPECT_FALSE(hole.sceneObject().ActiveSelf());

    std::vector<std::string> calls;
    // Both callbacks append to one list, so the later comparisons check their order and that
    // neither has run twice.
    effect->StartCutout(
        0.5f, [&] { calls.push_back("closed"); }, [&] { calls.push_back("open"); });
    EXPECT_TRUE(hole.sceneObject().ActiveSelf());
    EXPECT_EQ(hole.SizeDelta(), glm::vec2(1500));
    Frames(9);  // 0.15 s of an in-cubic close: still more than half open
    EXPECT_GT(hole.SizeDelta().x, 750.f);
    Frames(10);
    EXPECT_EQ(hole.SizeDelta(), glm::vec2(0));
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
    // This ends at frame 46, about 0.77 s after the start, with the half-second hold not yet over.
    Frames(27);  // shut for 0.5 s
    EXPECT_EQ(hole.SizeDelta(), glm::vec2(0));
    // By frame 67, about 1.12 s in, the hole has grown back to its full size.
    Frames(21);
    EXPECT_EQ(hole.SizeDelta(), glm::vec2(1500));
    EXPECT_EQ(calls, (std::vector<std::string>{"closed", "open"}));
    EXPECT_TRUE(hole.sceneObject().ActiveSelf());  // the hole stays shown, fully open
}

TEST_F(CutoutEffectTest, TheCoverDrawsWithItsOwnMaterialThatFailsWhereTheMaskWrote) {
    auto* a = engine::CreateObject("CoverA")->AddComponent<Skirmora::CutoutMaskUI>();
    auto* b = engine::CreateObject("CoverB")->AddComponent<Skirmora::CutoutMaskUI>();
    const int id = engine::Material::PropertyToID("_StencilComp");
    EXPECT_EQ(a->MaterialForRendering().GetFloat(id), 6.f);
    // The covers must not share one material object, or a change made for one would show on the
    // other.
    EXPECT_NE(&a->MaterialForRendering(), &b->MaterialForRendering());

    // Under a mask it tests the mask's bit like any masked child, but passes where it is unset.
    auto* canvas = uitest::MakeCanvas();
    auto* hole = uitest::MakeBox("Hole", canvas, {0, 0}, {100, 100});
    hole->AddComponent<engine::Mask>();
    a->sceneObject().transform().SetParent(&hole->transform(), false);
    EXPECT_EQ(engine::StencilMaterial::Read(a->MaterialForRendering()),
              (engine::UiStencil{engine::StencilCompare::NotEqual, engine::StencilOp::Keep, 1, 1, 0, true}));
}

}  // namespace
