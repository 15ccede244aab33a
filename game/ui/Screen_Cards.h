#pragma once
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "engine/ui/TextGraphic.h"
#include "game/field/RarityColorSO.h"
#include "game/ui/TabScreen.h"
#include "game/ui/UnitCard.h"

namespace Skirmora::UI {

// The cards page: one card per unit of the field catalogue, in catalogue order. A level-up costs
// levelUpBaseGold times the card's present level in gold and is saved at once.
class Screen_Cards : public TabScreen {
public:
    std::vector<engine::Ref<UnitCard>> cards;
    const RarityColorSO* rarityColors = nullptr;
    int levelUpBaseGold = 100;
    engine::Ref<engine::TextGraphic> txtGold;  // the player's gold

    // Shows the cards as they are now (the catalogue's cards exist once the field manager ran).
    void Display() override;
    // Shows the catalogue's units and the player's gold; cards beyond the catalogue are hidden.
    void Refresh();
    int LevelUpPrice(int currentLevel) const;
    // Pays and levels the unit up; false (nothing changes) when the gold does not cover it.
    bool LevelUp(const Units::UnitData& unit);

    static void Describe(engine::Fields<Screen_Cards>& f) {
        TabScreen::Describe(f);
        f.Add("cards", &Screen_Cards::cards)
            .Add("rarityColors", &Screen_Cards::rarityColors)
            .Add("levelUpBaseGold", &Screen_Cards::levelUpBaseGold)
            .Add("txtGold", &Screen_Cards::txtGold);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Card_OnLevelUp(UnitCard& card);

    std::vector<engine::ScopedConnection> cardClicks_;
};

}  // namespace Skirmora::UI
