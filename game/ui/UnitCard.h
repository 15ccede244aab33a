#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/field/GameSaveData.h"
#include "game/field/RarityColorSO.h"
#include "game/ui/UIButton.h"
#include "game/units/field/UnitData.h"

namespace Skirmora::UI {

// One unit's card on the cards page: its rarity colour, name, level, card count and the
// level-up button with its gold price.
class UnitCard : public engine::Component {
public:
    engine::Ref<engine::Image> imgRarity;  // takes the rarity's colour
    engine::Ref<engine::Image> imgIcon;    // takes the unit's icon sprite
    engine::Ref<engine::TextGraphic> txtName;
    engine::Ref<engine::TextGraphic> txtLevel;
    engine::Ref<engine::TextGraphic> txtCount;
    engine::Ref<UIButton> btnLevelUp;
    engine::Ref<engine::TextGraphic> txtLevelUpPrice;

    // Raised with this card when its level-up button is clicked.
    engine::Event<UnitCard&> onLevelUp;

    // Shows the unit and its record; the button is enabled when the player's gold covers price.
    void Show(const Units::UnitData& unit, const UnitSaveData& record, const RarityColorSO* colors, int price,
              int gold);
    const Units::UnitData* Unit() const { return unit_; }

    static void Describe(engine::Fields<UnitCard>& f) {
        f.Add("imgRarity", &UnitCard::imgRarity)
            .Add("imgIcon", &UnitCard::imgIcon)
            .Add("txtName", &UnitCard::txtName)
            .Add("txtLevel", &UnitCard::txtLevel)
            .Add("txtCount", &UnitCard::txtCount)
            .Add("btnLevelUp", &UnitCard::btnLevelUp)
            .Add("txtLevelUpPrice", &UnitCard::txtLevelUpPrice);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BtnLevelUp_OnClick() { onLevelUp.Raise(*this); }

    const Units::UnitData* unit_ = nullptr;  // an asset
    engine::ScopedConnection click_;
};

}  // namespace Skirmora::UI
