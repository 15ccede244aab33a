#pragma once
#include "engine/core/Fields.h"
#include "game/ui/LevelEndScreen.h"

namespace Skirmora::UI {

// The field level lost: consolation gold, multiplied by the wheel. A claim on the ticket face
// costs one ticket.
class Screen_LevelFailed : public LevelEndScreen {
public:
    void InitScreen(int coinReward) { InitGold(coinReward); }

    static void Describe(engine::Fields<Screen_LevelFailed>& f) { LevelEndScreen::Describe(f); }

protected:
    void SpendTicket() override;
};

}  // namespace Skirmora::UI
