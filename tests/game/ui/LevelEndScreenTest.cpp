/*
 * Drives the won and the lost level-end screen through the UI manager and checks what a claim
 * pays, when it pays and what gets saved. Each test pays the base reward before its first screen,
 * fixes the wheel's arrow where the multiplier matters, clicks, and steps frames past the claim's
 * 0.15 s delay, the 2 s video or the 1.5 s payout. A claim adds only the difference between the
 * multiplied and the base reward, so the expected totals rely on PayBase having run. The tickets
 * held when a screen shows decide between its ticket face and its video face.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/AssetDatabase.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Advertising.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Text.h"
#include "game/GameTestHost.h"
#include "game/field/GameManager.h"
#include "game/field/SaveManager.h"
#include "game/ui/Screen_LevelCompleted.h"
#include "game/ui/Screen_LevelFailed.h"
#include "game/ui/UIManager.h"

namespace {

using Skirmora::SaveManager;
using Skirmora::UIManager;
using Skirmora::UI::LevelEndScreen;
using Skirmora::UI::Screen_LevelCompleted;
using Skirmora::UI::Screen_LevelFailed;

// The UI manager of tests/fixtures/content/templates/UiScreens.json with a field level-end
// screen built beside it: a still wheel whose arrow the test points, the claim button with its
// two faces, the no-thanks button and the counters.
class LevelEndScreenTest : public gametest::GameTest {
protected:
    // A failed assertion here ends SetUp and keeps the test body from running, so the tests need
    // no null checks. The screens are handed to the UI manager only after the first frame, once it
    // has run and shown its start screen.
    void SetUp() override {
        GameTest::SetUp();
        const auto* tpl = host().Assets().Load<engine::ObjectTemplate>("templates/UiScreens");
        ASSERT_NE(tpl, nullptr);
        root = engine::Instantiate(*tpl);
        completed = Build<Screen_LevelCompleted>("Completed");
        failed = Build<Screen_LevelFailed>("Failed");
        completed->txt_scoreGem = Counter(completed->sceneObject(), "Gems");
        completed->txt_claimAmountGemRV = Label(completed->sceneObject(), "GemsRV");
        completed->txt_claimAmountGemTicket = Label(completed->sceneObject(), "GemsTicket");
        Frames(1);  // the UI manager's first run shows its start screen
        UIManager::Instance()->fieldLevelCompleted = completed;
        UIManager::Instance()->fieldLevelFailed = failed;
        ads().SetRewardedDuration(2.f);
        SaveManager::currentSave.currentLevel = 5;  // the level just won is 4
    }

    // One template serves both screens because they share the fields set here; the gem labels are
    // added in SetUp, for the won screen only.
    template <class S>
    S* Build(const std::string& name) {
        auto* o = engine::CreateObject(name, root);
        auto* s = o->AddComponent<S>();
        auto* wheel = engine::CreateObject("Wheel", o);
        s->spinWheel = wheel->AddComponent<Skirmora::UI::SpinWheel>();
        s->spinWheel->spinArrow = engine::CreateObject("Arrow", wheel);
        // Without a spin the arrow stays at the angle PointAt gives it, so the multiplier does not
        // depend on how many frames have run.
        s->spinWheel->spinRotation = 0.f;
        auto* claim = engine::CreateObject("Claim", o);
        claim->AddComponent<Skirmora::UIButton>();
        s->rvButton = claim->AddComponent<Skirmora::UI::RVButton>();
        s->rvButton->rvPart = engine::CreateObject("Video", claim);
        s->rvButton->ticketPart = engine::CreateObject("Ticket", claim);
        s->rvButton->ticketText = Label(*s->rvButton->ticketPart, "Tickets");
        s->btn_noThanks = engine::CreateObject("NoThanks", o)->AddComponent<Skirmora::UIButton>();
        s->txt_score = Counter(*o, "Gold");
        s->txt_claimAmountGoldRV = Label(*o, "GoldRV");
        s->txt_claimAmountGoldTicket = Label(*o, "GoldTicket");
        return s;
    }
    static engine::Text* Label(engine::SceneObject& parent, const std::string& name) {
        return engine::CreateObject(name, &parent)->AddComponent<engine::Text>();
    }
    // The text has to sit on the counter's own object, because Shown looks for it there.
    static Skirmora::UISmoothInt* Counter(engine::SceneObject& parent, const std::string& name) {
        auto* o = engine::CreateObject(name, &parent);
        o->AddComponent<engine::Text>();
        return o->AddComponent<Skirmora::UISmoothInt>();
    }
    // Turns the arrow about the z axis, with 0 as straight up. The tests count on 0 degrees paying
    // five times the reward, 90 twice and 120 four times.
    static void PointAt(LevelEndScreen& s, float degrees) {
        s.spinWheel->spinArrow->transform().SetRotation(
            glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
    }
    // Raises the click event directly, with no pointer input or hit test, so the outcome depends
    // only on what listens to the button.
    static void Click(Skirmora::UIButton& b) { b.OnClick.Raise(); }
    void Claim(LevelEndScreen& s) { Click(*s.rvButton->UIButtonComp()); }
    // Adding a half before the cast rounds to the nearest frame, so 1.1 s gives 66 frames even if
    // the product lands just below 66.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
    static std::string Shown(const engine::Ref<Skirmora::UISmoothInt>& counter) {
        return counter->GetComponent<engine::Text>()->GetText();
    }
    engine::Advertising& ads() { return host().System<engine::Advertising>(); }
    // The list keeps growing during a test, so a test that claims repeatedly must count from the
    // size it had before.
    const std::vector<engine::ResourceEventRecord>& Events() {
        return host().System<engine::Analytics>().ResourceEvents();
    }
    // Loading overwrites the live save, so the live one is copied first and put back afterwards.
    // The caller gets what was really stored, and the test goes on with its own state.
    Skirmora::GameSaveData Stored() {
        const Skirmora::GameSaveData live = SaveManager::currentSave;
        SaveManager::LoadGame();
        Skirmora::GameSaveData stored = SaveManager::currentSave;
        SaveManager::currentSave = live;
        return stored;
    }
    // The base reward is paid by the level end before the screen shows.
    void PayBase(int gold, int gems) {
        // This raises the live totals without writing the save, which lets the tests tell a stored
        // payout from one held only in memory.
        Skirmora::GameHelper::AddGolds(gold);
        Skirmora::GameHelper::AddGems(gems);
    }
    bool StartShown() { return UIManager::Instance()->ScreensStage().startScreen->IsDisplayed(); }

    engine::SceneObject* root = nullptr;
    Screen_LevelCompleted* completed = nullptr;
    Screen_LevelFailed* failed = nullptr;
};

}  // namespace

// On the ticket face the claim pays at once: the difference over the base reward, saved.
TEST_F(LevelEndScreenTest, ClaimWithTheArrowStraightUpPaysFiveTimesTheReward) {
    SaveManager::currentSave.currentTickets = 1;
    PayBase(12, 1);
    UIManager::Instance()->DisplayFieldLevelCompleteScreen(12, 1);
    PointAt(*completed, 0.f);
    Seconds(0.5f);  // the counters roll up to the base reward
    EXPECT_FALSE(completed->rvButton->IsRV());
    EXPECT_EQ(completed->txt_claimAmountGoldRV->GetText(), "60");
    EXPECT_EQ(completed->txt_claimAmountGoldTicket->GetText(), "60");
    EXPECT_EQ(completed->txt_claimAmountGemTicket->GetText(), "5");
    EXPECT_EQ(Shown(completed->txt_score), "+12");

    // The claim is worth 12 × 5 − 12 = 48 gold and 5 − 1 = 4 gems on top of the base reward.
    Claim(*completed);
    PointAt(*completed, 90.f);  // frozen: the amounts stay those of the claim
    Claim(*completed);          // a second claim is ignored
    // Six frames are 0.1 s, short of the claim's delay, so only the base 12 is there; the next six
    // frames pass it.
    Seconds(0.1f);
    EXPECT_EQ(SaveManager::currentSave.currentGolds, 12);
    Seconds(0.1f);
    EXPECT_EQ(completed->txt_claimAmountGoldRV->GetText(), "60");
    EXPECT_EQ(SaveManager::currentSave.currentGolds, 60);
    EXPECT_EQ(SaveManager::currentSave.currentGems, 5);
    EXPECT_EQ(SaveManager::currentSave.currentTickets, 1);  // the won level's claim costs no ticket
    EXPECT_EQ(Stored().currentGolds, 60);
    EXPECT_EQ(Stored().currentGems, 5);
    // During the payout the claim button is disabled and the no-thanks button hidden, so the
    // player can neither claim twice nor leave halfway.
    EXPECT_FALSE(completed->rvButton->UIButtonComp()->IsEnabled());
    EXPECT_FALSE(completed->btn_noThanks->sceneObject().ActiveSelf());
    EXPECT_TRUE(Events().empty());  // no video was watched
    Seconds(0.5f);
    EXPECT_EQ(Shown(completed->txt_score), "+60");
    EXPECT_EQ(Shown(completed->txt_scoreGem), "+5");

    // With the 0.7 s already stepped since the click this makes 1.7 s, just past the delay and the
    // payout, 1.65 s together.
    Seconds(1.f);  // 1.5 s of paying, then back to the start screen
    EXPECT_TRUE(StartShown());
    EXPECT_FALSE(completed->IsDisplayed());
    EXPECT_TRUE(completed->rvButton->UIButtonComp()->IsEnabled());
    EXPECT_EQ(SaveManager::currentSave.currentGolds, 60);
}

// On the video face the claim waits for the rewarded video: only one watched to its reward pays.
TEST_F(LevelEndScreenTest, VideoFacePaysOnlyForAVideoWatchedToTheEnd) {
    struct Case {
        const char* name;
        bool available;
        engine::RewardedOutcome outcome;
        bool paid;
    };
    // The last case asks for a completed outcome but has no video to play, so the missing video
    // alone must stop the payment.
    const Case cases[] = {{"finished", true, engine::RewardedOutcome::Completed, true},
                          {"skipped", true, engine::RewardedOutcome::Failed, false},
                          {"failed to load", false, engine::RewardedOutcome::Completed, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves all the cases, so the live save and the game manager's totals both go
        // back to zero, and SaveGame makes zero the stored baseline too.
        SaveManager::currentSave.currentGolds = 0;
        SaveManager::currentSave.currentGems = 0;
        Skirmora::GameManager::CurrentGolds = 0;
        Skirmora::GameManager::CurrentGems = 0;
        SaveManager::currentSave.currentTickets = 0;
        SaveManager::SaveGame();
        const std::size_t eventsBefore = Events().size();
        ads().SetRewardedVideoAvailable(c.available);
        ads().SetRewardedOutcome(c.outcome);
        PayBase(20, 1);
        UIManager::Instance()->DisplayFieldLevelCompleteScreen(20, 1);
        PointAt(*completed, 120.f);  // x4
        Frames(1);
        EXPECT_TRUE(completed->rvButton->IsRV());
        EXPECT_EQ(completed->txt_claimAmountGoldRV->GetText(), "80");

        Claim(*completed);
        Seconds(1.f);  // the video is still playing
        EXPECT_EQ(SaveManager::currentSave.currentGolds, 20);
        // This is 2.1 s after the click, just past the end of the 2 s video set in SetUp.
        Seconds(1.1f);
        EXPECT_EQ(SaveManager::currentSave.currentGolds, c.paid ? 80 : 20);
        EXPECT_EQ(SaveManager::currentSave.currentGems, c.paid ? 4 : 1);
        // An unpaid claim leaves the stored zero in place, since the base 20 was added in memory
        // only.
        EXPECT_EQ(Stored().currentGolds, c.paid ? 80 : 0);
        // A paid claim logs one event for gold and one for gems. Asserting the size first stops
        // the test before the indexing below could run past the end.
        ASSERT_EQ(Events().size(), eventsBefore + (c.paid ? 2 : 0));
        if (c.paid) {
            const auto& coins = Events()[eventsBefore];
            EXPECT_EQ(coins.flow, engine::ResourceFlowType::Source);
            EXPECT_EQ(coins.currency, "Coins");
            // The event carries the extra alone, 80 − 20 = 60, and the gem event likewise 4 − 1 =
            // 3.
            EXPECT_FLOAT_EQ(coins.amount, 60.f);
            EXPECT_EQ(coins.itemType, "SpinWheel RV");
            EXPECT_EQ(coins.itemId, "Level : 4");
            EXPECT_EQ(Events()[eventsBefore + 1].currency, "Gems");
            EXPECT_FLOAT_EQ(Events()[eventsBefore + 1].amount, 3.f);
            Seconds(1.6f);
            EXPECT_TRUE(StartShown());
        } else {
            // Unchanged: the no-thanks button still leads on, and nothing more is paid.
            EXPECT_TRUE(completed->IsDisplayed());
            Click(*completed->btn_noThanks);
            EXPECT_TRUE(StartShown());
            // Three seconds are longer than a whole video and the claim's delay, so a late payment
            // would show up here.
            Seconds(3.f);
            EXPECT_EQ(SaveManager::currentSave.currentGolds, 20);
        }
    }
}

TEST_F(LevelEndScreenTest, FailedScreenSpendsATicketOnlyOnItsTicketFace) {
    // The ticket count is held in two places, the save and the game manager, so both start at one.
    SaveManager::currentSave.currentTickets = 1;
    Skirmora::GameManager::CurrentTickets = 1;
    PayBase(7, 0);
    UIManager::Instance()->DisplayFieldLevelFailedScreen(7);
    PointAt(*failed, 0.f);
    Frames(1);
    EXPECT_EQ(failed->rvButton->ticketText->GetText(), "x 1");
    Claim(*failed);
    // No frame has run since the click: the ticket is spent and the label rewritten at once, while
    // the gold follows after the delay.
    EXPECT_EQ(failed->rvButton->ticketText->GetText(), "x 0");
    Seconds(0.2f);
    EXPECT_EQ(SaveManager::currentSave.currentTickets, 0);
    // The base 7 and the claim's 28 make 7 × 5 = 35.
    EXPECT_EQ(SaveManager::currentSave.currentGolds, 35);
    EXPECT_TRUE(Events().empty());
    Seconds(1.5f);
    EXPECT_TRUE(StartShown());

    // No ticket left: the video face; a watched video pays, and no ticket goes below zero.
    UIManager::Instance()->DisplayFieldLevelFailedScreen(7);
    PointAt(*failed, 90.f);  // x2
    Frames(1);
    EXPECT_TRUE(failed->rvButton->IsRV());
    Claim(*failed);
    Seconds(2.2f);
    EXPECT_EQ(SaveManager::currentSave.currentTickets, 0);
    // The second showing comes without a base payment, so the 35 grows only by the extra, 14 − 7 =
    // 7.
    EXPECT_EQ(SaveManager::currentSave.currentGolds, 42);
    // The ticket claim logged nothing and this screen pays no gems, which leaves the video's gold
    // as the single event.
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].currency, "Coins");
    EXPECT_FLOAT_EQ(Events()[0].amount, 7.f);
}

// No-thanks within the claim's 0.15 s: the screen goes at once and takes its pending payment with it.
TEST_F(LevelEndScreenTest, NoThanksRightAfterAClaimLeavesWithoutTheExtra) {
    SaveManager::currentSave.currentTickets = 2;
    PayBase(12, 1);
    UIManager::Instance()->DisplayFieldLevelCompleteScreen(12, 1);
    Frames(1);
    Claim(*completed);
    // Three frames are 0.05 s, so the payment is still pending when the screen goes.
    Frames(3);
    Click(*completed->btn_noThanks);
    // A repeated click must do no harm once the screen has already gone.
    Click(*completed->btn_noThanks);
    EXPECT_TRUE(StartShown());
    EXPECT_FALSE(completed->sceneObject().ActiveSelf());
    Seconds(2.f);
    EXPECT_EQ(SaveManager::currentSave.currentGolds, 12);
    // Nothing in this test saves by itself, so a save file would mean that the dropped claim had
    // still paid.
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));

    // Shown again, the screen allows a claim again.
    UIManager::Instance()->DisplayFieldLevelCompleteScreen(12, 1);
    PointAt(*completed, 90.f);
    Frames(1);
    EXPECT_FALSE(completed->HasClickedButtonClaim());
    Claim(*completed);
    Seconds(0.2f);
    // The base is not paid again, so the 12 already held and the extra of 24 − 12 make 24.
    EXPECT_EQ(SaveManager::currentSave.currentGolds, 24);
}
