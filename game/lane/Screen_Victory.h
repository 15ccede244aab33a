#pragma once
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/TextGraphic.h"
#include "game/lane/ResultScreen.h"

namespace Pathrift {

// Shown when a lane level is won: confetti from the sides 0.6 s and from the top 1.3 s after
// it is displayed, in game time.
class Screen_Victory : public ResultScreen {
public:
    static constexpr float kSideConfettiSeconds = 0.6f;
    static constexpr float kTopConfettiSeconds = 1.3f;

    engine::Ref<engine::ParticleSystem> psConfettisTop;
    engine::Ref<engine::ParticleSystem> psConfettisSide1;
    engine::Ref<engine::ParticleSystem> psConfettisSide2;
    engine::Ref<engine::TextGraphic> txtGoldReward;

    void Display() override;
    // Display with the gold reward written as "+amount".
    void Display(int goldReward);

    static void Describe(engine::Fields<Screen_Victory>& f) {
        ResultScreen::Describe(f);
        f.Add("psConfettisTop", &Screen_Victory::psConfettisTop)
            .Add("psConfettisSide1", &Screen_Victory::psConfettisSide1)
            .Add("psConfettisSide2", &Screen_Victory::psConfettisSide2)
            .Add("txtGoldReward", &Screen_Victory::txtGoldReward);
    }
};

}  // namespace Pathrift
