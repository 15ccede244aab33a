#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/StageScreen.h"
#include "game/ui/UIButton.h"

namespace Pathrift {

// What the victory and defeat screens share: one continue button, attached from Display to the
// next Hide. Continue plays the outro, has the level manager swap the level scene and brings
// the start screen back 1.5 s of game time later. The screen does not guard against a second
// press while it is leaving: each press asks again.
class ResultScreen : public Skirmora::StageScreen {
public:
    static constexpr float kBackToStartSeconds = 1.5f;

    engine::Ref<Skirmora::UIButton> btnContinue;
    // Raised by the continue button before anything else happens.
    engine::Event<> OnClickContinue;

    void Display() override;
    void Hide() override;

    template <class T>
    static void Describe(engine::Fields<T>& f) {
        StageScreen::Describe(f);
        f.Add("btnContinue", &ResultScreen::btnContinue);
    }

protected:
    // Calls callback after delay seconds of game time, unless the screen is deactivated first.
    engine::Routine CallAfterDelay(std::function<void()> callback, float delay);

private:
    void BtnContinue_OnClick();
    void OutroEnded();
};

}  // namespace Pathrift
