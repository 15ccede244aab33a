/*
 * Steps a counter component frame by frame and reads both its numeric value and the string it
 * writes to a text on the same object. The tests cover near and far targets, the first frames of a
 * new counter, and which text component receives the output.
 */
#include "game/ui/UISmoothInt.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/StyledText.h"
#include "engine/ui/Text.h"
#include "game/GameTestHost.h"

namespace {

class UISmoothIntTest : public gametest::GameTest {};

TEST_F(UISmoothIntTest, SnapsCloseTargetsAndCountsWholeNumbersToFarOnesOnRealTime) {
    engine::Time::SetTimeScale(0.f);  // it runs on real time
    auto* o = engine::CreateObject("Score");
    auto* text = o->AddComponent<engine::Text>();
    auto* counter = o->AddComponent<Skirmora::UISmoothInt>();
    counter->SetPrefix("x");
    Frames(1);
    EXPECT_EQ(text->GetText(), "x0");
    // From 0 to 3 is close enough to be shown after a single frame, without counting.
    counter->SetValue(3);
    Frames(1);
    EXPECT_EQ(text->GetText(), "x3");

    counter->SetValue(1000);
    double last = 3;
    int frames = 0;
    // The frame limit ends the loop if the counter never arrives; the equality check after the
    // loop then fails instead of the test hanging.
    while (counter->RealValue() != 1000 && frames < 300) {
        Frames(1);
        ++frames;
        const double shown = counter->RealValue();
        EXPECT_EQ(shown, static_cast<double>(static_cast<long long>(shown)));  // whole numbers
        EXPECT_GE(shown, last);
        EXPECT_LE(shown, 1000);
        if (shown != 1000) {
            EXPECT_GT(1000 - shown, 0);
            EXPECT_EQ(text->GetText(), "x" + std::to_string(static_cast<long long>(shown)));
        }
        // Each value becomes the lower bound for the next frame, so the count may pause but not go
        // back.
        last = shown;
    }
    EXPECT_EQ(counter->RealValue(), 1000);
    EXPECT_EQ(text->GetText(), "x1000");
    EXPECT_GT(frames, 10);  // it moved gradually, settling in well under a second
    EXPECT_LT(frames, 60);

    // 25000 is above 10000, so it is written in thousands: 25000 / 1000 gives "25k" after the
    // prefix.
    counter->SetValue(25000);  // abbreviated on the way and at the end
    Frames(120);
    EXPECT_EQ(text->GetText(), "x25k");
}

// A level-end score counts up from 0 on its first frames: never a number below 0, never "-0".
TEST_F(UISmoothIntTest, AFreshCounterCountsUpFromZeroWithoutASign) {
    for (const double target : {0.0, 4.0, 8.0, 10.0, 15.0, 25.0, 150.0}) {
        auto* o = engine::CreateObject("Score");
        auto* text = o->AddComponent<engine::Text>();
        auto* counter = o->AddComponent<Skirmora::UISmoothInt>();
        counter->SetPrefix("+");
        counter->SetValue(target);
        for (int frame = 0; frame < 3; ++frame) {
            Frames(1);
            // The string has to be searched as well as the value: a negative zero compares equal
            // to 0 and would pass the range check below, yet could print as "-0".
            EXPECT_EQ(text->GetText().find('-'), std::string::npos) << target << ": " << text->GetText();
            EXPECT_GE(counter->RealValue(), 0.0) << target;
            EXPECT_LE(counter->RealValue(), target) << target;
        }
        Frames(60);
        EXPECT_EQ(counter->RealValue(), target);
    }
}

TEST_F(UISmoothIntTest, PrefersTheStyledTextAndShowsNothingWithoutText) {
    auto* o = engine::CreateObject("Both");
    auto* basic = o->AddComponent<engine::Text>();
    auto* styled = o->AddComponent<engine::StyledText>();
    o->AddComponent<Skirmora::UISmoothInt>()->SetValue(2);
    // A counter with no text beside it must still get through the frame; nothing is read back from
    // it.
    engine::CreateObject("None")->AddComponent<Skirmora::UISmoothInt>()->SetValue(7);
    Frames(1);
    EXPECT_EQ(styled->GetText(), "2");
    EXPECT_EQ(basic->GetText(), "");
}

}  // namespace
