/*
 * Runs an energy slider through host frames and checks its regeneration, text, bar and colour
 * flash. The energy is the static GameManager::CurrentEnergy: the text follows GameHelper's change
 * event, while the bar glides towards the value frame by frame. Writing the static directly
 * therefore moves the bar but leaves the text alone, whereas AddEnergy reaches both.
 */
#include "game/lane/EnergySlider.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/GameTestHost.h"
#include "game/lane/GameHelper.h"
#include "game/lane/GameManager.h"

namespace {

using Pathrift::EnergySlider;
using Pathrift::GameHelper;
using Pathrift::GameManager;

class EnergySliderRegen : public lanetest::LaneTest {
protected:
    void SetUp() override {
        LaneTest::SetUp();
        auto* root = engine::CreateObject("Energy");
        // The root stays inactive until the widgets are wired and the energy is 4, since enabling
        // the slider fills in the texts and the bar from them.
        root->SetActive(false);
        slider = engine::CreateObject("Slider", root)->AddComponent<engine::Slider>();
        fill = engine::CreateObject("Fill", root)->AddComponent<engine::Image>();
        current = engine::CreateObject("Current", root)->AddComponent<engine::Text>();
        total = engine::CreateObject("Total", root)->AddComponent<engine::Text>();
        energy = root->AddComponent<EnergySlider>();
        energy->energySlider = slider;
        energy->sliderImage = fill;
        energy->txtCurrentEnergy = current;
        energy->txtTotalEnergy = total;
        GameManager::CurrentEnergy = 4;
        root->SetActive(true);
    }
    static bool Same(engine::Color a, engine::Color b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }

    engine::Slider* slider = nullptr;
    engine::Image* fill = nullptr;
    engine::Text* current = nullptr;
    engine::Text* total = nullptr;
    EnergySlider* energy = nullptr;
};

}  // namespace

TEST_F(EnergySliderRegen, ShowsTheEnergyWhenEnabled) {
    EXPECT_EQ(total->GetText(), "Max. : 10");
    EXPECT_EQ(current->GetText(), "4");
    EXPECT_FLOAT_EQ(slider->Value(), 0.4f);
    EXPECT_TRUE(Same(fill->GetColor(), energy->energyColor));
}

TEST_F(EnergySliderRegen, OnePointPerRecoverTimeOfRealTimeEvenWhilePaused) {
    engine::Time::SetTimeScale(0.f);
    Frames(1);  // first run: the real recover time
    EXPECT_FLOAT_EQ(energy->recoverTime, 1.3333334f);
    // 1.3333334 s = 80 frames of 1/60 s; the timer started one frame early.
    Frames(78);
    // So far 79 frames have run, one short of 80. The next check comes two frames later, which
    // leaves room for float rounding when steps of 1/60 s are summed.
    EXPECT_EQ(GameManager::CurrentEnergy, 4);
    Frames(2);
    EXPECT_EQ(GameManager::CurrentEnergy, 5);
    EXPECT_EQ(current->GetText(), "5");
    Frames(80);
    EXPECT_EQ(GameManager::CurrentEnergy, 6);
}

TEST_F(EnergySliderRegen, ALongFrameAddsOnePointOnlyAndKeepsTheRemainder) {
    Frames(1);
    // Zeroed only after the first frame, because that frame sets the real recover time.
    energy->energyTimer = 0.f;
    host().Step(3.f);
    EXPECT_EQ(GameManager::CurrentEnergy, 5);
    // Two whole recover times fit into 3 s, yet one point is added. The timer keeps 3 - 2.6667 =
    // 0.3333 s, so the second point is lost rather than postponed.
    EXPECT_NEAR(energy->energyTimer, 3.f - 2 * 1.3333334f, 1e-4);
}

TEST_F(EnergySliderRegen, FullEnergyAddsNothingButTheTimerCycles) {
    GameManager::CurrentEnergy = 10;
    int raised = 0;
    GameHelper::OnEnergyValueChanged.Add(engine::DelegateKey::Explicit(this), [&](int) { ++raised; });
    Frames(1);
    energy->energyTimer = 0.f;
    Frames(100);
    EXPECT_EQ(raised, 0);
    EXPECT_NEAR(energy->energyTimer, 100 / 60.f - 1.3333334f, 1e-3);
}

TEST_F(EnergySliderRegen, SliderGlidesTowardsTheEnergy) {
    GameManager::CurrentEnergy = 10;  // as a level end sets it, without an event
    Frames(1);
    const float after1 = slider->Value();
    EXPECT_GT(after1, 0.4f);
    // The gap to full is 0.6, so the first frame may cover less than a thirtieth of it.
    EXPECT_LT(after1, 0.42f);
    EXPECT_EQ(current->GetText(), "4");  // the text waits for the next change
    Frames(600);
    EXPECT_NEAR(slider->Value(), 1.f, 0.01f);
}

TEST_F(EnergySliderRegen, ReachingZeroOrTenFlashesOtherValuesOnlyUpdateTheText) {
    struct Case {
        int from;
        int add;
        bool flash;
    };
    // The value reached decides the flash, not the one left: 9 + 1 = 10 and 3 - 3 = 0 flash, while
    // 10 - 1 = 9 does not.
    for (const Case c : {Case{9, 1, true}, Case{3, -3, true}, Case{4, 1, false}, Case{10, -1, false}}) {
        // Packs the case into one number: 9 and 1 give 901, 3 and -3 give 297.
        SCOPED_TRACE(c.from * 100 + c.add);
        Frames(30);  // any earlier flash has ended
        fill->SetColor(energy->energyColor);
        GameManager::CurrentEnergy = c.from;
        GameHelper::AddEnergy(c.add);
        EXPECT_EQ(current->GetText(), std::to_string(c.from + c.add));
        EXPECT_EQ(Same(fill->GetColor(), energy->tweenColor), c.flash);
        EXPECT_EQ(energy->tween.IsActive(), c.flash);
        if (!c.flash) continue;
        engine::Time::SetTimeScale(0.f);  // the flash runs on real time
        Frames(30);
        engine::Time::SetTimeScale(1.f);
        EXPECT_TRUE(Same(fill->GetColor(), energy->energyColor));
        EXPECT_FLOAT_EQ(slider->transform().LocalScale().x, 1.f);
    }
}

TEST_F(EnergySliderRegen, DisabledSliderStopsListening) {
    energy->sceneObject().SetActive(false);
    GameHelper::AddEnergy(2);
    EXPECT_EQ(current->GetText(), "4");
}
