/*
 * Keeps the player's owned units and deck places in SaveManager::currentSave.unitSaveDatas, keyed
 * by unit name. GiveStarterUnits and AddCard both fetch or create an entry through Record and
 * place it through PutInDeck. Deck goes the other way: it walks the catalogue, looks up each
 * kind's entry and returns the kinds sorted by place.
 */
#include "game/field/UnitCollection.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/field/SaveManager.h"
#include "game/field/UnitDataBase.h"
#include "game/units/field/UnitData.h"

namespace Skirmora {

// Returns a reference into the current save, so callers change the stored entry directly and have
// nothing to copy back.
UnitSaveData& UnitCollection::Record(const std::string& unitName) {
    auto& cards = SaveManager::currentSave.unitSaveDatas;
    auto it = cards.find(unitName);
    if (it == cards.end()) {
        UnitSaveData card;
        card.unitName = unitName;
        it = cards.emplace(unitName, card).first;
    }
    return it->second;
}

// At the end of the deck.
void UnitCollection::PutInDeck(UnitSaveData& card) {
    if (card.isInDeck) return;
    // One past the highest place in use, so gaps are not refilled: places 0, 1 and 4 give 5, and
    // an empty deck gives 0.
    int next = 0;
    for (const auto& [name, other] : SaveManager::currentSave.unitSaveDatas)
        if (other.isInDeck) next = std::max(next, other.placementIDInDeck + 1);
    card.isInDeck = true;
    card.placementIDInDeck = next;
}

void UnitCollection::GiveStarterUnits(const UnitDataBase& catalogue) {
    for (const auto* kind : catalogue.UnitDataList()) {
        if (!kind || !kind->isEquippable || kind->arena != Arena::Tuto) continue;
        auto& card = Record(kind->unitName);
        // Skipping owned kinds lets this run again on an existing save without putting back a unit
        // that has left the deck.
        if (card.isOwned) continue;
        card.isOwned = true;
        PutInDeck(card);
    }
}

CardReward UnitCollection::AddCard(const Units::UnitData& kind) {
    auto& card = Record(kind.unitName);
    CardReward reward;
    reward.unitName = kind.unitName;
    if (!card.isOwned) {
        // The first card of a kind is the kind itself.
        card.isOwned = true;
        if (kind.isEquippable) PutInDeck(card);
        reward.kind = CardReward::Kind::NewUnit;
        engine::Log::Info("New unit in the collection: " + kind.unitName);
    } else {
        ++card.cardsCount;
        reward.kind = CardReward::Kind::Card;
        // Read before LevelUp because the price depends on the current level. At level 1 it is 2:
        // with one card held, the next makes 2, both are spent and the unit levels up. One call
        // gives at most one level, and any surplus stays on the card.
        const int needed = CardsForNextLevel(card.currentLevel);
        if (card.cardsCount >= needed) {
            card.cardsCount -= needed;
            card.LevelUp();
            reward.kind = CardReward::Kind::LevelUp;
            engine::Log::Info(kind.unitName + " reached level " + std::to_string(card.currentLevel));
        }
    }
    reward.level = card.currentLevel;
    reward.cardsCount = card.cardsCount;
    reward.cardsNeeded = CardsForNextLevel(card.currentLevel);
    OnCardAdded.Raise(reward);
    return reward;
}

std::vector<const Units::UnitData*> UnitCollection::Deck() {
    std::vector<std::pair<int, const Units::UnitData*>> owned;
    const auto* catalogue = UnitDataBase::Instance();
    if (!catalogue) return {};
    const auto& cards = SaveManager::currentSave.unitSaveDatas;
    for (const auto* kind : catalogue->UnitDataList()) {
        if (!kind || !kind->isEquippable) continue;
        auto it = cards.find(kind->unitName);
        if (it == cards.end() || !it->second.isOwned || !it->second.isInDeck) continue;
        // Two catalogue entries with the same name would find the same card; only the first one
        // listed enters the deck.
        if (std::any_of(owned.begin(), owned.end(),
                        [&](const auto& o) { return o.second->unitName == kind->unitName; }))
            continue;
        owned.emplace_back(it->second.placementIDInDeck, kind);
    }
    std::stable_sort(owned.begin(), owned.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Units::UnitData*> deck;
    for (const auto& o : owned) deck.push_back(o.second);
    return deck;
}

}  // namespace Skirmora
