#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/ui/UIButton.h"

namespace Skirmora::Units {
class UnitData;
}

namespace Skirmora::UI {

// One card of the field HUD: a deck unit's icon, name and price; its background tells whether it is
// the selected one and whether the energy pays for it.
class FieldUnitCard : public engine::Component {
public:
    engine::Ref<Skirmora::UIButton> btnCard;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::TextGraphic> txtName;
    engine::Ref<engine::TextGraphic> txtPrice;
    engine::Ref<engine::Image> imgIcon;  // optional
    engine::Color selectedColor{0.95f, 0.75f, 0.2f, 1.f};
    engine::Color idleColor{0.2f, 0.35f, 0.6f, 1.f};
    engine::Color unaffordableColor{0.3f, 0.3f, 0.35f, 1.f};

    engine::Event<FieldUnitCard*> onSelect;

    const Units::UnitData* Unit() const { return unit_; }
    // Shows the kind and activates the card; nullptr hides it.
    void Show(const Units::UnitData* unit);
    void Refresh(bool selected, int energy);

    static void Describe(engine::Fields<FieldUnitCard>& f) {
        f.Add("btnCard", &FieldUnitCard::btnCard)
            .Add("background", &FieldUnitCard::background)
            .Add("txtName", &FieldUnitCard::txtName)
            .Add("txtPrice", &FieldUnitCard::txtPrice)
            .Add("imgIcon", &FieldUnitCard::imgIcon)
            .Add("selectedColor", &FieldUnitCard::selectedColor)
            .Add("idleColor", &FieldUnitCard::idleColor)
            .Add("unaffordableColor", &FieldUnitCard::unaffordableColor);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Btn_OnClick();

    const Units::UnitData* unit_ = nullptr;
    engine::ScopedConnection click_;
};

}  // namespace Skirmora::UI
