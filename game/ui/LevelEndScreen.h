#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/ScopedConnection.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Advertising.h"
#include "engine/ui/TextGraphic.h"
#include "game/ui/IRewardedVideoCaller.h"
#include "game/ui/RVButton.h"
#include "game/ui/SpinWheel.h"
#include "game/ui/StageScreen.h"
#include "game/ui/UIButton.h"
#include "game/ui/UISmoothInt.h"

namespace Skirmora::UI {

// What the field level-end screens share: the reward wheel, the claim button that pays the
// multiplied gold (the base reward is paid before the screen shows), and the no-thanks button.
// On its video face the claim plays a rewarded video first and pays only when it was watched
// to its reward; on its ticket face it pays at once. Each showing allows one claim.
class LevelEndScreen : public StageScreen, public IRewardedVideoCaller {
public:
    static constexpr float CLAIM_DELAY = 0.15f;
    static constexpr float PAYING_DURATION = 1.5f;
    static constexpr const char* kRewardedPlacement = "SpinWheel";

    engine::Ref<UIButton> btn_noThanks;
    engine::Ref<SpinWheel> spinWheel;
    engine::Ref<UISmoothInt> txt_score;  // the gold counter
    engine::Ref<engine::TextGraphic> txt_claimAmountGoldRV;
    engine::Ref<engine::TextGraphic> txt_claimAmountGoldTicket;
    engine::Ref<engine::ParticleSystem> psRewardedReward1;
    engine::Ref<engine::ParticleSystem> psRewardedReward2;
    engine::Ref<RVButton> rvButton;

    // Raised when the screen is disabled.
    engine::Event<> onLevelCompleteEnd;

    int LevelCoinsWon() const { return levelCoinsWon; }
    int AfterRVMoneyWon() const { return afterRVMoneyWon; }
    bool HasClickedButtonClaim() const { return hasClickedButtonClaim; }

    void UpdateRVbutton();
    void OnRewardedVideoEnded(const engine::RewardInfo& reward, const engine::AdInfo& ad) override;
    void OnRewardedVideoFailed() override;

    template <class T>
    static void Describe(engine::Fields<T>& f) {
        StageScreen::Describe(f);
        f.Add("btn_noThanks", &LevelEndScreen::btn_noThanks)
            .Add("spinWheel", &LevelEndScreen::spinWheel)
            .Add("txt_score", &LevelEndScreen::txt_score)
            .Add("txt_claimAmountGoldRV", &LevelEndScreen::txt_claimAmountGoldRV)
            .Add("txt_claimAmountGoldTicket", &LevelEndScreen::txt_claimAmountGoldTicket)
            .Add("psRewardedReward1", &LevelEndScreen::psRewardedReward1)
            .Add("psRewardedReward2", &LevelEndScreen::psRewardedReward2)
            .Add("rvButton", &LevelEndScreen::rvButton);
    }

    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Sets the gold won and starts the wheel.
    void InitGold(int coinReward);
    // The multiplier m shown on the claim button; derived screens add their own amounts.
    virtual void ShowClaimAmounts(int m);
    // Fixes the amounts paid for multiplier m.
    virtual void FixClaim(int m) { afterRVMoneyWon = levelCoinsWon * m; }
    // A claim on the ticket face may cost a ticket.
    virtual void SpendTicket() {}
    // Shows and pays the extra over the base reward; reports it when the video paid for it.
    virtual void PayExtra(bool reportVideo, const std::string& itemId);

    bool hasClickedButtonClaim = false;
    bool hasClickedButtonNoThanks = false;
    int levelCoinsWon = 0;
    int afterRVMoneyWon = 0;

private:
    void RVButton_OnClick();
    void BTN_NoThanks_OnClick();
    void EndLevelComplete();
    engine::Routine OnWheelRVRewarded();
    engine::Routine WaitToExecute(float delay);
    void StopListeningToVideo();

    engine::ScopedConnection claimClick_;
    engine::ScopedConnection noThanksClick_;
    engine::ScopedConnection videoEnded_;
    engine::ScopedConnection videoFailed_;
};

}  // namespace Skirmora::UI
