#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "engine/services/ScreenAnimator.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/ui/UIButton.h"

namespace Pathrift {
class UnitData;
}

namespace Skirmora::UI {

// One unit card of the selector: the unit's icon and energy price, and a button that reports
// the card to the selector. Its look does not follow the energy.
class UnitSelectorToggle : public engine::Component {
public:
    engine::Ref<engine::Image> imgUnitIcon;
    engine::Ref<engine::TextGraphic> txtUnitEnergy;
    engine::Ref<Skirmora::UIButton> btnSelector;

    engine::Event<UnitSelectorToggle*> onSelect;    // the card's button was clicked
    engine::Event<UnitSelectorToggle*> onDeselect;  // never raised
    int index = 0;                                  // entry of the selector's deck units

    bool IsAvaible() const { return isAvaible; }
    bool IsSelected() const { return isSelected; }

    // Shows the unit and activates the card.
    void InitToggleData(const Pathrift::UnitData& data);
    void BtnSelector_OnClick();

    static void Describe(engine::Fields<UnitSelectorToggle>& f) {
        f.Add("imgUnitIcon", &UnitSelectorToggle::imgUnitIcon)
            .Add("txtUnitEnergy", &UnitSelectorToggle::txtUnitEnergy)
            .Add("btnSelector", &UnitSelectorToggle::btnSelector);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool isAvaible = false;
    bool isSelected = false;
    engine::Ref<engine::ScreenAnimator> screenAnimator;  // found on this object; not played
    engine::ScopedConnection selectorClick_;             // while enabled
};

}  // namespace Skirmora::UI
