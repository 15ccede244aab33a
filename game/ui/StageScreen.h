#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/services/ScreenAnimator.h"
#include "game/ui/IScreen.h"

namespace Skirmora {

// A full-screen page of which the UI manager shows one at a time. Every stage screen joins
// `list` when it is created (its object's first activation) and stays there.
class StageScreen : public engine::Component, public IScreen {
public:
    // In order of creation; never pruned, so a destroyed screen leaves an empty entry.
    static inline std::vector<engine::Ref<StageScreen>> list;

    engine::Event<> OnDisplay;
    engine::Event<> OnHide;

    bool IsDisplayed() const { return isDisplayed_; }

    // Neither tests the present state: showing a shown screen raises OnDisplay again.
    // Overrides call the base version first.
    void Display() override;
    void Hide() override;

    // Program-start state: no screen registered.
    static void ResetStatics() { list.clear(); }

    template <class T>
    static void Describe(engine::Fields<T>& f) {
        f.Add("screenAnimator", &StageScreen::screenAnimator);
    }

protected:
    void Awake() override;

    // The intro and outro sets; derived screens play the outro before they leave.
    engine::Ref<engine::ScreenAnimator> screenAnimator;

private:
    bool isDisplayed_ = false;
};

}  // namespace Skirmora
