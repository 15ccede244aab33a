// The window's keyboard shortcuts on the real content, pressed at the seam the window feeds.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/bots/FieldGameView.h"
#include "app/bots/GameView.h"
#include "app/bots/KeyShortcuts.h"
#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"
#include "scenarios/ScenarioSupport.h"
#include "support/Command.h"
#include "support/TempDir.h"

namespace {

using namespace scenario;

// The save directory is one setting shared by the process, so the helper points the store at the
// test's folder, reads the lane record, and then sets an empty path so that the folder does not
// stay selected. It returns 0 for a missing record, a value none of the expected speeds has.
int StoredShortcutSpeed(const fs::path& saves) {
    engine::SaveStore::SetDirectory(saves);
    auto record = engine::SaveStore::Load<Pathrift::GameSaveData>(Pathrift::SaveManager::saveName,
                                                                  Pathrift::SaveManager::fileName);
    engine::SaveStore::SetDirectory({});
    return record ? record->gameSpeed : 0;
}

// The runner plays an idle game while the callback after each frame acts as the person at the
// keyboard. It waits for the speed switch to appear, works through the list of presses, and stops
// the runner itself once the last press has been checked.
TEST(KeyShortcuts, TabAndSCycleTheSpeedSwitchAndEscapePausesAsTheirButtonsDo) {
    ASSERT_TRUE(MissingLevel(2).empty());
    testsupport::TempDir saves;
    // Level 2: past the first level's tutorial, whose hints may lie over the HUD.
    WriteSavedLevel(saves.Path(), 2);
    app::PlayRunner runner(Options(saves.Path(), "idle", 1));
    app::KeyShortcuts keys;
    app::GameView view;

    struct Press {
        engine::Key key;
        int speed;        // steps per displayed frame after it
        float timeScale;  // and the time scale
    };
    // Both speed keys step the same cycle from 1 to 2, 4 and back to 1, so mixing them shows that
    // they share one switch. Escape flips the time scale between 1 and 0 and must leave the speed
    // at 2. The last key has no shortcut and must change neither.
    const std::vector<Press> presses{
        {engine::Key::Tab, 2, 1.f}, {engine::Key::S, 4, 1.f},      {engine::Key::Tab, 1, 1.f},
        {engine::Key::S, 2, 1.f},   {engine::Key::Escape, 2, 0.f}, {engine::Key::Escape, 2, 1.f},
        {engine::Key::A, 2, 1.f},
    };
    std::size_t next = 0;
    long frame = 0, hudSince = -1;
    // The flags start at the value that fails the checks at the end, so a probe that was never
    // reached cannot pass unnoticed.
    bool checkedStart = false, pressedBeforeBattle = true, pressedOtherKey = true;
    runner.afterFrame.Add(engine::DelegateKey::Explicit(&keys), [&] {
        ++frame;
        // The screen is looked at on every sixth frame. The 30 frames between presses are a
        // multiple of six, so no press falls between two looks.
        if (frame % 6) return;
        view.Refresh();
        // On the start screen the keys have no button to tap.
        if (!checkedStart && view.StartScreenShown() && !view.SpeedButton()) {
            checkedStart = true;
            // Either key finding a button makes this true. Escape is tried only if Tab tapped
            // nothing, which is enough because the test expects both to fail.
            pressedBeforeBattle = keys.Press(engine::Key::Tab) || keys.Press(engine::Key::Escape);
        }
        if (!view.SpeedButton()) return;
        // Presses are timed from the frame on which the switch was first seen: if that is frame
        // 126, they fall on 126, 156, 186 and so on. Frames are counted here rather than game
        // time, which stands still during the pause that the second Escape has to end.
        if (hudSince < 0) hudSince = frame;
        // A press every half second of battle; each is checked just before the next.
        if ((frame - hudSince) % 30 != 0) return;
        // Checking before pressing gives the previous key 30 frames to take effect. It also means
        // the last press gets its check on one more round, before the runner is stopped.
        if (next > 0) {
            const auto& done = presses[next - 1];
            EXPECT_EQ(engine::Time::StepsPerFrame(), done.speed) << "after press " << next;
            EXPECT_EQ(engine::Time::TimeScale(), done.timeScale) << "after press " << next;
        }
        if (next == presses.size()) {
            runner.Stop();
            return;
        }
        // Press reports whether a button was tapped. The unbound key's answer is kept for a check
        // after the run, while the other keys must succeed at once.
        const bool tapped = keys.Press(presses[next].key);
        if (presses[next].key == engine::Key::A)
            pressedOtherKey = tapped;
        else
            EXPECT_TRUE(tapped) << "press " << next;
        ++next;
    });
    const auto summary = runner.Run();
    EXPECT_EQ(summary.failure, "");
    EXPECT_TRUE(checkedStart);
    EXPECT_FALSE(pressedBeforeBattle);
    EXPECT_FALSE(pressedOtherKey);
    ASSERT_EQ(next, presses.size()) << "the battle HUD's speed switch was never shown";
    // The switch keeps its speed in the lane record, as when tapped.
    EXPECT_EQ(StoredShortcutSpeed(saves.Path()), 2);
}

// This follows the same scheme as the speed test, but in field mode and with a list that also says
// which keys should find a button. Tab and S must report no tap and leave the time scale as it
// was, running or paused.
TEST(KeyShortcuts, EscapePausesTheFieldBattleAsItsPauseButtonDoesAndTheSpeedKeysDoNothingThere) {
    testsupport::TempDir saves;
    app::PlayOptions options = Options(saves.Path(), "idle", 1);
    options.mode = "field";
    app::PlayRunner runner(options);
    app::KeyShortcuts keys;
    app::FieldGameView view;

    struct Press {
        engine::Key key;
        bool taps;        // whether the key has a button to tap
        float timeScale;  // the time scale after it
    };
    // S is pressed between the two Escapes of the first pause, so its expected time scale is 0: a
    // speed key must not end a pause. The second pair of Escapes shows that pausing works again
    // after resuming.
    const std::vector<Press> presses{
        {engine::Key::Tab, false, 1.f},   {engine::Key::Escape, true, 0.f}, {engine::Key::S, false, 0.f},
        {engine::Key::Escape, true, 1.f}, {engine::Key::Escape, true, 0.f}, {engine::Key::Escape, true, 1.f},
    };
    std::size_t next = 0;
    long frame = 0, hudSince = -1;
    bool checkedStart = false, pressedBeforeBattle = true;
    runner.afterFrame.Add(engine::DelegateKey::Explicit(&keys), [&] {
        ++frame;
        if (frame % 6) return;
        view.Refresh();
        if (!checkedStart && view.FieldStartShown()) {
            checkedStart = true;
            // The field's start screen has no pause button yet, so Escape must report that it
            // tapped nothing.
            pressedBeforeBattle = keys.Press(engine::Key::Escape);
        }
        if (!view.HudShown()) return;
        if (hudSince < 0) hudSince = frame;
        if ((frame - hudSince) % 30 != 0) return;
        if (next > 0) {
            EXPECT_EQ(engine::Time::TimeScale(), presses[next - 1].timeScale) << "after press " << next;
        }
        if (next == presses.size()) {
            runner.Stop();
            return;
        }
        EXPECT_EQ(keys.Press(presses[next].key), presses[next].taps) << "press " << next;
        ++next;
    });
    const auto summary = runner.Run();
    EXPECT_EQ(summary.failure, "");
    EXPECT_TRUE(checkedStart);
    EXPECT_FALSE(pressedBeforeBattle);
    // If the HUD never appeared, the callback kept returning early and next is still 0, so none of
    // the checks inside it ran.
    ASSERT_EQ(next, presses.size()) << "the field HUD was never shown";
}

// The expected lines are built from the shortcut list itself, in the form keys, colon, action. A
// shortcut added to that list is therefore checked here without changing the test.
TEST(KeyShortcuts, TheWindowsHelpListsThem) {
    const auto r = testsupport::RunPathrift("window --help");
    EXPECT_EQ(r.status, 0) << r.output;
    for (const auto& shortcut : app::KeyShortcuts::Help())
        EXPECT_NE(r.output.find(shortcut.keys + ": " + shortcut.action), std::string::npos) << r.output;
}

}  // namespace
