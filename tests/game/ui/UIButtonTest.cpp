/*
 * Tests the basic button: which releases count as clicks, how it shrinks and grows back, what
 * being disabled changes, which transform is scaled, and how the sound component attaches. The
 * tests drive it with pointer events at the screen centre and compare the fixture's counts of
 * callbacks, sounds and haptics. Tweens take 0.1 s, so a test either settles before reading a
 * scale or counts frames to catch it on the way. Some tests build the button with extra
 * components, or set its fields, before sending it any input.
 */
#include "game/ui/UIButton.h"

#include <gtest/gtest.h>

#include "engine/services/ShineEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UIButton_Sound.h"
#include "game/ui/UiButtonTestSupport.h"

namespace {

using Skirmora::UIButton;
using uibuttontest::kCenter;
using UIButtonTest = uibuttontest::ButtonTest;

// Exposes the editor-set choice of the transform that shrinks.
class IndexedButton : public UIButton {
public:
    using UIButton::scaleParentIndex;
    using UIButton::transformToScale;
};

}  // namespace

// A 100-unit button centred on its pivot: the area spans -70 .. 126 on both axes. The release is
// mapped into the pressed (0.95) button, so a local point lies 0.95 times as far on screen.
TEST_F(UIButtonTest, ClickIsAcceptedOnlyWhenReleasedInsideTheToleranceArea) {
    struct Case {
        glm::vec2 releaseLocal;
        bool clicks;
    };
    // The area runs from −70 to −70 + 196 = 126, so it reaches further right and up than left and
    // down: local x 120 clicks, while −80 does not.
    const Case cases[] = {
        {{0, 0}, true},    {{120, 0}, true},  {{0, 120}, true},  {{-65, -65}, true},
        {{-80, 0}, false}, {{0, -80}, false}, {{130, 0}, false}, {{60, 300}, false},
    };
    auto* button = MakeButton<UIButton>("Button");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "release at " << c.releaseLocal.x << ", " << c.releaseLocal.y);
        // One button serves all cases, so the callback counts start afresh here, while haptics and
        // sounds are compared with their values before the press.
        counts = {};
        int haptics = Haptics(), sounds = Sounds();

        Press(kCenter);
        EXPECT_EQ(counts.down, 1);
        EXPECT_EQ(counts.wiredDown, 1);
        EXPECT_EQ(counts.click, 0);
        EXPECT_EQ(Haptics(), haptics + 1);
        Settle();
        EXPECT_FLOAT_EQ(ScaleOf(button->sceneObject()), 0.95f);
        EXPECT_EQ(button->ToleranceArea(), (engine::Rect{-70, -70, 196, 196}));

        // Local x 130 is sent 123.5 units from the centre. Read without the button's scale, that
        // would fall inside the limit of 126 and click, so this case shows that the mapping is
        // applied.
        glm::vec2 releaseAt = kCenter + c.releaseLocal * 0.95f;
        MoveTo(releaseAt);
        Release(releaseAt);
        // The wired pointer-up callbacks run for a release outside the area too. Only the click,
        // its sound and the second haptic pulse depend on where the release lands.
        EXPECT_EQ(counts.wiredUp, 1);
        EXPECT_EQ(counts.click, c.clicks ? 1 : 0);
        EXPECT_EQ(Sounds(), sounds + (c.clicks ? 1 : 0));
        EXPECT_EQ(Haptics(), haptics + (c.clicks ? 2 : 1));
        Settle();
        EXPECT_FLOAT_EQ(ScaleOf(button->sceneObject()), 1.f);
        EXPECT_EQ(counts.down, 1);
    }
}

TEST_F(UIButtonTest, PressAndReleaseScaleOverATenthOfASecondOfRealTime) {
    auto* button = MakeButton<UIButton>("Button");
    Press(kCenter);  // the tween starts in this frame's pointer phase
    float halfway = 0.f;
    // Three frames are 0.05 s, half of the tween, so the scale must lie strictly between 1 and
    // 0.95.
    for (int i = 0; i < 3; ++i) host().Step(1.f / 60.f);
    halfway = ScaleOf(button->sceneObject());
    EXPECT_LT(halfway, 1.f);
    EXPECT_GT(halfway, 0.95f);
    host().StepFrames(3, 1.f / 60.f);  // 0.1 s after the press
    EXPECT_FLOAT_EQ(ScaleOf(button->sceneObject()), 0.95f);
    Release(kCenter);
    host().StepFrames(3, 1.f / 60.f);
    EXPECT_GT(ScaleOf(button->sceneObject()), 0.95f);
    EXPECT_LT(ScaleOf(button->sceneObject()), 1.f);
    host().StepFrames(3, 1.f / 60.f);
    EXPECT_FLOAT_EQ(ScaleOf(button->sceneObject()), 1.f);
}

// The button's own graphics are no pointer target here, so a disabled button still gets the
// events through its face and must ignore them itself.
TEST_F(UIButtonTest, DisabledButtonIgnoresPressAndRelease) {
    auto* button = MakeButton<UIButton>("Button", nullptr, {100, 100}, false);
    uitest::MakeBox("Face", &button->sceneObject(), {0, 0}, {100, 100});
    button->Enable(false);
    Press(kCenter);
    Settle();
    Release(kCenter);
    Settle();
    EXPECT_EQ(counts.down + counts.click + counts.wiredDown + counts.wiredUp, 0);
    EXPECT_EQ(Haptics(), 0);
    EXPECT_EQ(Sounds(), 0);
    EXPECT_FLOAT_EQ(ScaleOf(button->sceneObject()), 1.f);

    // Disabled between press and release: it stays pressed until it is scaled again.
    button->Enable(true);
    Press(kCenter);
    Settle();
    button->Enable(false);
    Release(kCenter);
    Settle();
    EXPECT_EQ(counts.click, 0);
    EXPECT_EQ(counts.wiredUp, 0);
    EXPECT_FLOAT_EQ(ScaleOf(button->sceneObject()), 0.95f);
    button->Enable(true);
    // The button is still at 0.95 here, and the release comes without waiting for a tween. The
    // click counts all the same, and the scale returns to 1, so the leftover size is not taken as
    // the new normal one.
    Press(kCenter);
    Release(kCenter);
    Settle();
    EXPECT_EQ(counts.click, 1);
    EXPECT_FLOAT_EQ(ScaleOf(button->sceneObject()), 1.f);
}

TEST_F(UIButtonTest, EnableSwitchesPointerTargetDecorationsAndColours) {
    engine::Button* engineButton = nullptr;
    engine::ShineEffect* shine = nullptr;
    auto* button = MakeButton<UIButton>("Button", nullptr, {100, 100}, true, [&](engine::SceneObject& b) {
        engineButton = b.AddComponent<engine::Button>();
        shine = b.AddComponent<engine::ShineEffect>();
    });
    auto& o = button->sceneObject();
    auto* image = o.GetComponent<engine::Image>();
    auto* onlyDisabled = engine::CreateObject("Lock", &o);
    auto* onlyEnabled = engine::CreateObject("Glow", &o);
    auto* extraImage = uitest::MakeBox("Icon", &o, {0, 0}, {10, 10})->GetComponent<engine::Image>();
    auto* extraText = engine::CreateObject("Label", &o)->AddComponent<engine::Text>();
    // Created after the button, so found only by the colour's fresh look-up.
    button->disabledOnlyGO = {onlyDisabled};
    button->enabledOnlyGO = {onlyEnabled};
    button->additionalImgsToDisable = {extraImage};
    button->additionalTextsToDisable = {extraText};
    button->enabledColor = engine::Color{1, 1, 1, 1};
    button->disabledColor = engine::Color{0.5f, 0.5f, 0.5f, 0.4f};

    auto expectState = [&](bool enabled) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        EXPECT_EQ(button->IsEnabled(), enabled);
        EXPECT_EQ(engineButton->Interactable(), enabled);
        EXPECT_EQ(shine->Enabled(), enabled);
        EXPECT_EQ(image->RaycastTarget(), enabled);
        EXPECT_EQ(onlyDisabled->ActiveSelf(), !enabled);
        EXPECT_EQ(onlyEnabled->ActiveSelf(), enabled);
        // The button's own image takes the state colour with its alpha, while the additional image
        // and text take it fully opaque. When disabled, that is grey 0.5 at alpha 0.4 on the
        // image, but at alpha 1 on the icon and label.
        engine::Color c = enabled ? button->GetEnableColor() : button->GetDisableColor();
        EXPECT_EQ(image->GetColor(), c);
        c.a = 1.f;
        EXPECT_EQ(extraImage->GetColor(), c);
        EXPECT_EQ(extraText->GetColor(), c);
    };
    button->Enable(false);
    expectState(false);
    button->Toggle();
    expectState(true);
    // Two toggles in a row cancel out, so the button ends enabled again.
    button->Toggle();
    button->Toggle();
    expectState(true);

    // Disabled, its image takes no pointer: the press goes nowhere.
    button->Enable(false);
    Press(kCenter);
    Release(kCenter);
    EXPECT_EQ(counts.down + counts.wiredDown + counts.click, 0);
}

TEST_F(UIButtonTest, ScaleParentIndexPicksTheTransformThatShrinks) {
    struct Case {
        int index;
        const char* shrinks;
    };
    // 0 is the button itself, and 1 and 2 climb to its parent and grandparent. 7 goes to the
    // object set in transformToScale, which is not an ancestor of the button.
    const Case cases[] = {{0, "Button"}, {1, "Row"}, {2, "Panel"}, {7, "Chosen"}};
    for (const Case& c : cases) {
        auto* panel = uitest::MakeBox("Panel", canvas, {0, 0}, {400, 400}, false);
        auto* row = uitest::MakeBox("Row", panel, {0, 0}, {300, 300}, false);
        auto* chosen = engine::CreateObject("Chosen", canvas);
        auto* button = MakeButton<IndexedButton>("Button", row);
        button->scaleParentIndex = c.index;
        button->transformToScale = chosen;
        host().Step(1.f / 60.f);  // first run
        Press(kCenter);
        Settle();
        // Reading all four catches a wrong extra transform as well as a missing one. The scale
        // compared is each object's own: with index 1 the row shrinks, yet the button inside it
        // must still read 1.
        const engine::SceneObject* all[] = {&button->sceneObject(), row, panel, chosen};
        for (const engine::SceneObject* o : all)
            EXPECT_FLOAT_EQ(ScaleOf(*o), o->Name() == c.shrinks ? 0.95f : 1.f) << c.index << " " << o->Name();
        Release(kCenter);
        Settle();
        for (const engine::SceneObject* o : all)
            EXPECT_FLOAT_EQ(ScaleOf(*o), 1.f) << c.index << " " << o->Name();
        // Row and button hang under the panel and go with it. The chosen object hangs under the
        // canvas, so it needs its own call.
        engine::DestroyImmediate(panel);
        engine::DestroyImmediate(chosen);
    }
}

TEST_F(UIButtonTest, SoundComponentListensOnlyWhileEnabled) {
    auto* button = MakeButton<UIButton>("Button");
    auto* sound = button->sceneObject().AddComponent<Skirmora::UIButton_Sound>();
    EXPECT_EQ(sound->Button(), button);
    // One listener is the fixture's counter and the other belongs to the sound component, so
    // disabling that component must bring each count down to 1.
    EXPECT_EQ(button->OnClick.Count(), 2u);
    EXPECT_EQ(button->OnDown.Count(), 2u);
    sound->SetEnabled(false);
    EXPECT_EQ(button->OnClick.Count(), 1u);
    EXPECT_EQ(button->OnDown.Count(), 1u);
    sound->SetEnabled(true);
    Press(kCenter);
    Release(kCenter);
    EXPECT_EQ(counts.click, 1);
    EXPECT_EQ(Sounds(), 1);  // the click sound is the button's group, not the component's clips
}
