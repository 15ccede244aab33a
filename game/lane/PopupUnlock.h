#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/services/ScreenAnimator.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Pathrift {

class UnitData;

// Announces a newly unlocked unit: its icon and name, and the icons of the units it is strong
// and weak against. Any press of the primary pointer closes it, once delayBeforeExit seconds of
// game time have passed since it opened.
class PopupUnlock : public engine::Component {
public:
    engine::Ref<engine::Image> unitImage;
    engine::Ref<engine::TextGraphic> unitName;  // "<name> Unlocked!"
    engine::Ref<engine::ScreenAnimator> popupAnimator;
    float delayBeforeExit = 2.f;
    std::vector<engine::Ref<engine::Image>> strongAgainst;  // icon slots
    std::vector<engine::Ref<engine::Image>> weakAgainst;    // icon slots
    float enterTime = 0.f;                                  // game time of the last Show

    void Show(const UnitData& unlockedUnit);
    // Ignored until delayBeforeExit has passed; then the outro plays and hides the popup.
    void Hide();

    void Update() override;

    static void Describe(engine::Fields<PopupUnlock>& f) {
        f.Add("unitImage", &PopupUnlock::unitImage)
            .Add("unitName", &PopupUnlock::unitName)
            .Add("popupAnimator", &PopupUnlock::popupAnimator)
            .Add("delayBeforeExit", &PopupUnlock::delayBeforeExit)
            .Add("strongAgainst", &PopupUnlock::strongAgainst)
            .Add("weakAgainst", &PopupUnlock::weakAgainst);
    }
};

}  // namespace Pathrift
