/*
 * Carries one claim from click to payout. InitGold sets the base amount and starts the wheel, and
 * Update keeps the button text at the wheel's live multiplier until a claim click fixes the
 * product in afterRVMoneyWon. A ticket claim then waits CLAIM_DELAY, while a video claim waits for
 * the advertising kit's completion event. Both paths meet in OnWheelRVRewarded, which pays, saves,
 * waits and hands over to the UI manager; the no-thanks click goes straight to that last step.
 */
#include "game/ui/LevelEndScreen.h"

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Analytics.h"
#include "game/field/GameHelper.h"
#include "game/field/SaveManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIUtils.h"

namespace Skirmora::UI {

namespace {
void SetText(const engine::Ref<engine::TextGraphic>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}
void Play(const engine::Ref<engine::ParticleSystem>& system) {
    if (auto* s = system.Get()) s->Play();
}
}  // namespace

void LevelEndScreen::OnEnable() {
    hasClickedButtonClaim = false;
    hasClickedButtonNoThanks = false;
    if (RVButton* rv = rvButton.Get())
        if (UIButton* button = rv->UIButtonComp())
            claimClick_ = button->OnClick.Add(this, &LevelEndScreen::RVButton_OnClick);
    if (UIButton* button = btn_noThanks.Get())
        noThanksClick_ = button->OnClick.Add(this, &LevelEndScreen::BTN_NoThanks_OnClick);
}

// A video still playing when the screen goes pays nothing.
void LevelEndScreen::OnDisable() {
    onLevelCompleteEnd.Raise();
    claimClick_.Disconnect();
    noThanksClick_.Disconnect();
    StopListeningToVideo();
}

void LevelEndScreen::InitGold(int coinReward) {
    levelCoinsWon = coinReward;
    // Until FixClaim runs both amounts are equal, so the extra that PayExtra would pay is zero.
    afterRVMoneyWon = coinReward;
    if (UISmoothInt* score = txt_score.Get()) {
        score->SetPrefix("+");
        score->SetValue(coinReward);
    }
    if (SpinWheel* wheel = spinWheel.Get()) wheel->StartWheel();
}

void LevelEndScreen::UpdateRVbutton() {
    if (RVButton* rv = rvButton.Get()) rv->UpdateRVType();
}

void LevelEndScreen::Update() {
    // Once claimed the amounts stay those of the claim.
    if (hasClickedButtonClaim) return;
    const SpinWheel* wheel = spinWheel.Get();
    ShowClaimAmounts(wheel ? wheel->GetSpinCurrentMultiplier() : 1);
}

void LevelEndScreen::ShowClaimAmounts(int m) {
    // The product is formed in double, so the label cannot overflow an int: 250 coins at
    // multiplier 3 pass 750 to KiloFormat.
    const std::string gold = UIUtils::KiloFormat(static_cast<double>(levelCoinsWon) * m);
    SetText(txt_claimAmountGoldRV, gold);
    SetText(txt_claimAmountGoldTicket, gold);
}

// The order matters: the multiplier is read before the wheel stops, and the face before the ticket
// is spent. Afterwards only the count is rewritten, not the face, so IsRV still tells
// OnWheelRVRewarded how this claim was paid for, even if that was the last ticket.
void LevelEndScreen::RVButton_OnClick() {
    if (hasClickedButtonClaim) return;
    SpinWheel* wheel = spinWheel.Get();
    FixClaim(wheel ? wheel->GetSpinCurrentMultiplier() : 1);
    RVButton* rv = rvButton.Get();
    const bool video = !rv || rv->IsRV();
    if (!video) SpendTicket();
    if (rv) rv->UpdateTextOnly();
    hasClickedButtonClaim = true;
    if (wheel) wheel->StopWheel();
    if (!video) {
        StartRoutine(WaitToExecute(CLAIM_DELAY));
        return;
    }
    auto& ads = engine::Host::Current().System<engine::Advertising>();
    // Both listeners are in place before the show call, so an outcome raised during that call is
    // heard too.
    videoEnded_ = ads.OnRewardedVideoCompleted.Add(this, &LevelEndScreen::OnRewardedVideoEnded);
    videoFailed_ = ads.OnRewardedVideoFailed.Add(engine::DelegateKey::Explicit(this, 1),
                                                 [this](const engine::AdInfo&) { OnRewardedVideoFailed(); });
    ads.ShowRewardedVideo(kRewardedPlacement);
}

engine::Routine LevelEndScreen::WaitToExecute(float delay) {
    co_await engine::WaitSeconds{delay};
    StartRoutine(OnWheelRVRewarded());
}

void LevelEndScreen::OnRewardedVideoEnded(const engine::RewardInfo&, const engine::AdInfo&) {
    // The kit's event is shared, so the screen lets go of it before paying; a later completed
    // video then cannot pay this claim again.
    StopListeningToVideo();
    StartRoutine(OnWheelRVRewarded());
}

// The screen stays as it is: the no-thanks button still leads on.
void LevelEndScreen::OnRewardedVideoFailed() {
    // hasClickedButtonClaim stays set, so a failed video cannot be retried in the same showing.
    StopListeningToVideo();
}

void LevelEndScreen::StopListeningToVideo() {
    videoEnded_.Disconnect();
    videoFailed_.Disconnect();
}

engine::Routine LevelEndScreen::OnWheelRVRewarded() {
    Play(psRewardedReward1);
    Play(psRewardedReward2);
    RVButton* rv = rvButton.Get();
    // The claim button is off during the payout; EndLevelComplete turns it on again for the next
    // showing.
    if (UIButton* claim = rv ? rv->UIButtonComp() : nullptr) claim->Enable(false);
    if (UIButton* noThanks = btn_noThanks.Get()) noThanks->sceneObject().SetActive(false);
    // Names the level before the saved one: a currentLevel of 8 gives "Level : 7".
    const std::string itemId = "Level : " + std::to_string(SaveManager::currentSave.currentLevel - 1);
    PayExtra(!rv || rv->IsRV(), itemId);
    // Saved before the wait, so the gold is kept even if the routine never gets past it.
    SaveManager::SaveGame();
    co_await engine::WaitSeconds{PAYING_DURATION};
    EndLevelComplete();
}

void LevelEndScreen::PayExtra(bool reportVideo, const std::string& itemId) {
    if (UISmoothInt* score = txt_score.Get()) {
        score->SetPrefix("+");
        score->SetValue(afterRVMoneyWon);
    }
    // Only the difference is added: 250 won at multiplier 3 makes 750, so 500 is paid here. A
    // multiplier of 1 pays 0.
    const int extra = afterRVMoneyWon - levelCoinsWon;
    GameHelper::AddGolds(extra);
    if (reportVideo)
        engine::Host::Current().System<engine::Analytics>().ResourceEvent(
            engine::ResourceFlowType::Source, "Coins", static_cast<float>(extra), "SpinWheel RV", itemId);
}

void LevelEndScreen::BTN_NoThanks_OnClick() {
    if (hasClickedButtonNoThanks) return;
    EndLevelComplete();
    hasClickedButtonNoThanks = true;
}

void LevelEndScreen::EndLevelComplete() {
    if (UIManager* ui = UIManager::Instance()) ui->DisplayStartScreenAfterLevelEnd(false);
    RVButton* rv = rvButton.Get();
    if (UIButton* claim = rv ? rv->UIButtonComp() : nullptr) claim->Enable(true);
}

}  // namespace Skirmora::UI
