/*
 * Fills the card slots from the unit catalogue and sells level-ups for gold. Display and a card's
 * level-up click both end in Refresh, which reads gold, levels and prices from the save records
 * again. Card clicks are connected only while the page is enabled.
 */
#include "game/ui/Screen_Cards.h"

#include <cstdint>
#include <limits>

#include "engine/core/SceneObject.h"
#include "game/field/GameHelper.h"
#include "game/field/SaveManager.h"
#include "game/field/UnitDataBase.h"
#include "game/ui/UIUtils.h"

namespace Skirmora::UI {

void Screen_Cards::OnEnable() {
    cardClicks_.clear();
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (UnitCard* card = cards[i].Get())
            cardClicks_.push_back(card->onLevelUp.Add(this, &Screen_Cards::Card_OnLevelUp));
}

void Screen_Cards::OnDisable() {
    cardClicks_.clear();
}

void Screen_Cards::Display() {
    TabScreen::Display();
    Refresh();
}

// Saturates rather than overflowing for an absurd level.
int Screen_Cards::LevelUpPrice(int currentLevel) const {
    // With a base of 100, level 3 costs 300; level 30,000,000 would cost 3,000,000,000, which fits
    // 64 bits but not an int.
    const std::int64_t price = static_cast<std::int64_t>(levelUpBaseGold) * currentLevel;
    return price > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : static_cast<int>(price);
}

void Screen_Cards::Refresh() {
    const int gold = SaveManager::currentSave.currentGolds;
    if (auto* text = txtGold.Get()) text->SetText(UIUtils::KiloFormat(gold));
    UnitDataBase* db = UnitDataBase::Instance();
    std::size_t shown = 0;
    if (db) {
        for (const Units::UnitData* unit : db->UnitDataList()) {
            if (!unit || shown >= cards.size()) continue;
            UnitSaveData* record = db->GetUnitSaveData(unit->unitName);
            UnitCard* card = cards[shown].Get();
            // A unit without a save record uses up no slot, so the next unit takes it.
            if (!record || !card) continue;
            card->Show(*unit, *record, rarityColors, LevelUpPrice(record->currentLevel), gold);
            ++shown;
        }
    }
    // Without a catalogue shown is still 0 and all cards are hidden.
    for (std::size_t i = shown; i < cards.size(); ++i)
        if (UnitCard* card = cards[i].Get()) card->sceneObject().SetActive(false);
}

bool Screen_Cards::LevelUp(const Units::UnitData& unit) {
    UnitDataBase* db = UnitDataBase::Instance();
    UnitSaveData* record = db ? db->GetUnitSaveData(unit.unitName) : nullptr;
    if (!record) return false;
    // Read before the level rises, because the price depends on it. Gold equal to the price is
    // enough.
    const int price = LevelUpPrice(record->currentLevel);
    if (SaveManager::currentSave.currentGolds < price) return false;
    GameHelper::RemoveGolds(price);
    record->LevelUp();
    SaveManager::SaveGame();
    return true;
}

void Screen_Cards::Card_OnLevelUp(UnitCard& card) {
    if (const Units::UnitData* unit = card.Unit()) LevelUp(*unit);
    // Runs after a refusal as well, and redraws all cards because the spent gold may put other
    // level-ups out of reach.
    Refresh();
}

}  // namespace Skirmora::UI
