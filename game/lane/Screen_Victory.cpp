/*
 * Adds timed confetti and a reward text to the shared result screen. The overload with a reward
 * goes through the plain Display, so both start the same effects.
 */
#include "game/lane/Screen_Victory.h"

#include <string>

namespace Pathrift {

namespace {
void Play(const engine::Ref<engine::ParticleSystem>& system) {
    if (auto* s = system.Get()) s->Play();
}
}  // namespace

void Screen_Victory::Display() {
    ResultScreen::Display();
    // The two routines wait independently from the same moment, so the top burst follows the sides
    // by 0.7 s.
    StartRoutine(CallAfterDelay(
        [this] {
            Play(psConfettisSide1);
            Play(psConfettisSide2);
        },
        kSideConfettiSeconds));
    StartRoutine(CallAfterDelay([this] { Play(psConfettisTop); }, kTopConfettiSeconds));
}

void Screen_Victory::Display(int goldReward) {
    Display();
    if (auto* text = txtGoldReward.Get()) text->SetText("+" + std::to_string(goldReward));
}

}  // namespace Pathrift
