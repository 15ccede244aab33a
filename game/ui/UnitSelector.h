#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "game/ui/UnitSelectorToggle.h"

namespace Pathrift {
class UnitData;
}

namespace Skirmora::UI {

// The row of unit cards beside the HUD. Each time it is enabled it offers the deck units that
// the saved level has unlocked, in deck order, card i showing entry i; a card whose unit the
// energy covers deploys it on the selected lane, any other tap is ignored.
class UnitSelector : public engine::Component {
public:
    std::vector<engine::Ref<UnitSelectorToggle>> selectorButtons;  // in display order

    const std::vector<const Pathrift::UnitData*>& DeckUnits() const { return deckUnits; }

    static void Describe(engine::Fields<UnitSelector>& f) {
        f.Add("selectorButtons", &UnitSelector::selectorButtons);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Toggle_OnSelect(UnitSelectorToggle* toggle);

    std::vector<const Pathrift::UnitData*> deckUnits;
    std::vector<engine::ScopedConnection> toggleSelects_;  // while enabled
};

}  // namespace Skirmora::UI
