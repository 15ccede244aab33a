/*
 * Checks the number abbreviation as a plain function, then runs the display, popup, counting, bump
 * and slide helpers on objects under a test canvas. The helpers start tweens or a routine, so a
 * test calls one, checks the starting state at once, and then advances frames to look at chosen
 * moments. Setting the time scale to 0 tells helpers on real time apart from those on game time.
 */
#include "game/ui/UIUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/StyledText.h"
#include "engine/ui/Text.h"
#include "game/GameTestHost.h"
#include "game/ui/UIButton.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Skirmora::UIUtils;

TEST(KiloFormatTest, AbbreviatesAboveTheThresholdsRoundingHalvesToEven) {
    struct Case {
        int num;
        const char* text;
    };
    // The thresholds are exclusive: 10000 stays as it is and 10001 becomes "10k". Likewise 999999
    // is still counted in thousands, giving "1000k", because millions start only above 10000000.
    // Halves go to the even neighbour: 12500 is 12.5 and gives 12, while 13500 is 13.5 and gives
    // 14. Negative numbers are never above a threshold, so -25000 is written in full.
    const Case ints[] = {
        {0, "0"},          {-25000, "-25000"}, {9999, "9999"},       {10000, "10000"},     {10001, "10k"},
        {12500, "12k"},    {13500, "14k"},     {999999, "1000k"},    {10000000, "10000k"}, {10000001, "10M"},
        {10500000, "10M"}, {11500000, "12M"},  {2147483647, "2147M"}};
    for (const Case& c : ints) EXPECT_EQ(UIUtils::KiloFormat(c.num), c.text) << c.num;

    struct DCase {
        double num;
        const char* text;
    };
    // Each further suffix again starts above 10000 of the one before: 1e10 is "10000M" but 2.5e10
    // is "25B". The case of the letter matters at the top, where q divides by 1e15 and Q by 1e18,
    // so 4.2e16 gives "42q" and 7e19 gives "70Q".
    const DCase doubles[] = {{1234.5, "1234.5"}, {10000.0, "10000"}, {10001.0, "10k"},    {12500.0, "12k"},
                             {13500.0, "14k"},   {1e7, "10000k"},    {10500000.0, "10M"}, {11500000.0, "12M"},
                             {2.5e10, "25B"},    {1e10, "10000M"},   {3.5e13, "35T"},     {4.2e16, "42q"},
                             {1e19, "10000q"},   {7e19, "70Q"},      {-3.25, "-3.25"},    {0.0, "0"}};
    for (const DCase& c : doubles) EXPECT_EQ(UIUtils::KiloFormat(c.num), c.text) << c.num;
    // Past the single-precision range the quotient still comes out as a number.
    EXPECT_EQ(UIUtils::KiloFormat(1e40), "1e+22Q");
}

class UIUtilsTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        canvas = uitest::MakeCanvas();
    }
    // The box starts inactive so that a test can see whether the helper activates it.
    engine::SceneObject* Box(const std::string& name, bool image = true) {
        auto* o = uitest::MakeBox(name, canvas, {0, 0}, {100, 100}, image);
        o->SetActive(false);
        return o;
    }
    // Converts to frames at 60 per second. Adding 0.5 before the cast rounds to the nearest frame,
    // so 0.15 s is 9 frames even if the product falls slightly below 9.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
    static float ScaleOf(const engine::Component& c) { return c.transform().LocalScale().x; }

    engine::SceneObject* canvas = nullptr;
};

// Each helper activates its target, starts it from nothing and ends it fully shown; unscaled
// ones get there while the game is paused, scaled ones wait for game time.
TEST_F(UIUtilsTest, DisplayHelpersShowTheirTargetOnTheirClock) {
    struct Case {
        const char* name;
        bool unscaled;
        std::function<engine::Component*(engine::SceneObject&)> show;
    };
    // Each entry returns the component whose alpha is to be watched. For the button that is the
    // image on the same object, and the button is disabled first so that the enabled check proves
    // the helper turned it on.
    const Case cases[] = {
        {"text bump", true,
         [](engine::SceneObject& o) {
             auto* t = o.AddComponent<engine::Text>();
             UIUtils::DisplayTextWithBump(*t);
             return t;
         }},
        {"canvas group", true,
         [](engine::SceneObject& o) {
             auto* g = o.AddComponent<engine::CanvasGroup>();
             UIUtils::DisplayCanvasGroup(*g);
             return g;
         }},
        {"image", false,
         [](engine::SceneObject& o) {
             auto* img = o.GetComponent<engine::Image>();
             UIUtils::DisplayImage(*img);
             return img;
         }},
        {"button", false,
         [](engine::SceneObject& o) {
             auto* b = o.AddComponent<Skirmora::UIButton>();
             b->Enable(false);
             UIUtils::DisplayButton(*b);
             EXPECT_TRUE(b->IsEnabled());
             return o.GetComponent<engine::Image>();
         }},
    };
    // A canvas group holds its own alpha, while texts and images carry it in their colour. A
    // component of neither kind would make the second cast null.
    auto alpha = [](engine::Component* c) {
        if (auto* g = dynamic_cast<engine::CanvasGroup*>(c)) return g->Alpha();
        return dynamic_cast<engine::Graphic*>(c)->GetColor().a;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(0.f);
        // The text and canvas group cases get a box without an image; the other two need the image
        // that they fade.
        engine::SceneObject* o =
            Box(c.name, std::string(c.name) != "text bump" && std::string(c.name) != "canvas group");
        engine::Component* shown = c.show(*o);
        EXPECT_TRUE(o->ActiveSelf());
        EXPECT_FLOAT_EQ(o->transform().LocalScale().x, 0.f);
        EXPECT_FLOAT_EQ(alpha(shown), 0.f);
        Seconds(0.15f);
        const float midScale = o->transform().LocalScale().x;
        EXPECT_EQ(midScale > 1.f, c.unscaled);  // the out-back overshoot of 2 passes 1 early on
        // Now 0.35 s after the call with game time still stopped: unscaled helpers have finished,
        // scaled ones have not left 0.
        Seconds(0.2f);
        EXPECT_FLOAT_EQ(o->transform().LocalScale().x, c.unscaled ? 1.f : 0.f);
        EXPECT_FLOAT_EQ(alpha(shown), c.unscaled ? 1.f : 0.f);
        engine::Time::SetTimeScale(1.f);
        // Game time runs now, so the scaled helpers complete, and the finished ones must hold
        // their final values.
        Seconds(0.35f);
        EXPECT_FLOAT_EQ(o->transform().LocalScale().x, 1.f);
        EXPECT_FLOAT_EQ(alpha(shown), 1.f);
    }
}

TEST_F(UIUtilsTest, PopupFadesInStaysFadesOutFromTheCallAndDeactivates) {
    engine::Time::SetTimeScale(0.f);  // real time
    auto* popup = Box("Popup", false)->AddComponent<engine::CanvasGroup>();
    // Fades in over 0.3 s and starts fading out 2 s after the call, not 2 s after the fade-in
    // ends, so it should be gone by 2.3 s.
    UIUtils::DisplayAndHidePopup(*popup, 0.3f, 2.f);
    EXPECT_TRUE(popup->sceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(popup->Alpha(), 0.f);
    Seconds(0.15f);
    // More than half visible at half of the fade time: the fade is faster at its start than a
    // linear one.
    EXPECT_GT(popup->Alpha(), 0.5f);
    EXPECT_LT(popup->Alpha(), 1.f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(popup->Alpha(), 1.f);
    Seconds(1.6f);  // 1.95 s
    EXPECT_FLOAT_EQ(popup->Alpha(), 1.f);
    Seconds(0.2f);  // 2.15 s
    EXPECT_LT(popup->Alpha(), 1.f);
    EXPECT_TRUE(popup->sceneObject().ActiveSelf());
    Seconds(0.2f);  // 2.35 s
    EXPECT_FLOAT_EQ(popup->Alpha(), 0.f);
    EXPECT_FALSE(popup->sceneObject().ActiveSelf());

    // A second call restarts cleanly: the earlier hide is gone with the killed tweens.
    UIUtils::DisplayAndHidePopup(*popup, 0.3f, 1.f);
    Seconds(0.5f);
    UIUtils::DisplayAndHidePopup(*popup, 0.3f, 1.f);
    // This is 1.3 s after the first call, whose fade-out would have run from 1.0 s to 1.3 s. It is
    // only 0.8 s after the second call, so the popup must still be fully visible.
    Seconds(0.8f);  // past the first call's hide
    EXPECT_FLOAT_EQ(popup->Alpha(), 1.f);
    EXPECT_TRUE(popup->sceneObject().ActiveSelf());
}

TEST_F(UIUtilsTest, CounterCountsOnRealTimeWithBumpsThenCallsBack) {
    engine::Time::SetTimeScale(0.f);
    auto* o = Box("Score", false);
    o->SetActive(true);
    auto* text = o->AddComponent<engine::Text>();
    int calls = 0;
    // Counts from 50 to 250 in 1 s after a delay of 0.5 s, so the count ends 1.5 s after the
    // start. The routine runs on the text component itself.
    text->StartRoutine(UIUtils::ChangeTextValueOverTimeWithBump(
        *text, 1.f, 250.f, 50.f, 1.2f, 0.1f, [&] { ++calls; }, 0.5f, "+"));
    Seconds(0.45f);
    EXPECT_EQ(text->GetText(), "");  // still waiting
    Seconds(0.55f);                  // half of the count
    // Drops the "+" before parsing. One second in, half of the count is done: 50 + 200 × 0.5 =
    // 150. A frame adds about 3.3, so the tolerance of 5 allows for one frame of difference.
    const int shown = std::stoi(text->GetText().substr(1));
    EXPECT_EQ(text->GetText()[0], '+');
    EXPECT_NEAR(shown, 150, 5);
    EXPECT_EQ(calls, 0);
    Seconds(0.6f);
    EXPECT_EQ(text->GetText(), "+250");
    EXPECT_EQ(calls, 1);
    // Ten bumps, each reversing the last: an even count ends back at the start scale.
    EXPECT_FLOAT_EQ(ScaleOf(*text), 1.f);
    // Running on well past the end shows that the callback fires only once.
    Seconds(1.f);
    EXPECT_EQ(calls, 1);
}

TEST_F(UIUtilsTest, BumpsSwingBackToTheStartScale) {
    auto* t = Box("Icon")->GetComponent<engine::Image>();
    t->sceneObject().SetActive(true);
    // A start scale other than 1 shows that the punch is relative: 2 × 0.5 adds up to 1, so the
    // peak has to pass 2.5 on its way towards 3.
    t->transform().SetLocalScale(glm::vec3(2.f));
    UIUtils::BumpText(t->transform(), 0.5f, 0.25f, 2);  // punch by the present scale × 0.5
    // The highest scale is sampled every frame, since the end state alone would look the same if
    // no bump had happened.
    float peak = 0.f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        peak = std::max(peak, ScaleOf(*t));
    }
    EXPECT_GT(peak, 2.5f);
    EXPECT_FLOAT_EQ(ScaleOf(*t), 2.f);

    // Bump kills a running scale tween where it stands and swings around that scale.
    engine::Tweens::Scale(t->transform(), 4.f, 1.f);
    Frames(30);
    // Read halfway through a one-second tween from 2 to 4. If that tween survived the bump, the
    // scale would go on towards 4 and not come back to this value.
    const float stood = ScaleOf(*t);
    UIUtils::Bump(t->transform());
    Frames(30);
    EXPECT_FLOAT_EQ(ScaleOf(*t), stood);
}

TEST_F(UIUtilsTest, AppearAndFadeSlidesBackFromTheRight) {
    auto* o = Box("Banner");
    o->SetActive(true);
    auto& rect = engine::RectTransform::Of(*o);
    rect.SetAnchoredPosition({30.f, 40.f});
    // The offset applies at once: x jumps from 30 to 130 with alpha 0, then slides back to 30
    // within 0.3 s while the image fades in. The y position stays at 40.
    UIUtils::AppearAndFade(*o->GetComponent<engine::Image>(), 0.3f, 100.f);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(130.f, 40.f));
    EXPECT_FLOAT_EQ(o->GetComponent<engine::Image>()->GetColor().a, 0.f);
    Seconds(0.35f);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(30.f, 40.f));
    EXPECT_FLOAT_EQ(o->GetComponent<engine::Image>()->GetColor().a, 1.f);

    auto* label = engine::CreateObject("Label", canvas)->AddComponent<engine::StyledText>();
    // A negative offset starts on the left instead, here from 0 to -50, and the same helper also
    // takes a styled text.
    UIUtils::AppearAndFade(*label, 0.2f, -50.f);
    EXPECT_EQ(engine::RectTransform::Of(label->sceneObject()).AnchoredPosition(), glm::vec2(-50.f, 0.f));
    Seconds(0.25f);
    EXPECT_EQ(engine::RectTransform::Of(label->sceneObject()).AnchoredPosition(), glm::vec2(0.f, 0.f));
}

}  // namespace
