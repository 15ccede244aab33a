#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Skirmora {

namespace Units {
class UnitData;
}
class UnitDataBase;
struct UnitSaveData;

// What one card did to the collection.
struct CardReward {
    enum class Kind { None, NewUnit, Card, LevelUp };
    Kind kind = Kind::None;
    std::string unitName;
    int level = 0;        // the card's level afterwards
    int cardsCount = 0;   // cards held afterwards
    int cardsNeeded = 0;  // for the next level
};

// The player's field units in the field record: which kinds are owned and in the deck, and how
// cards won at level ends make a kind owned (the first card) and then level it up (enough cards
// for the next level are spent on it). Every change goes to the record; nothing writes the file.
class UnitCollection {
public:
    UnitCollection() = delete;

    // Cards a kind of that level needs for the next.
    static int CardsForNextLevel(int level) { return level + 1; }

    // The equippable kinds of the tutorial arena are owned from the start, in catalogue order.
    static void GiveStarterUnits(const UnitDataBase& catalogue);
    // One card of the kind. Its record is made when missing.
    static CardReward AddCard(const Units::UnitData& kind);
    // Owned equippable kinds in deck order (their place in the deck, then catalogue order).
    static std::vector<const Units::UnitData*> Deck();

    static inline engine::Event<const CardReward&> OnCardAdded;

    static void ResetStatics() { OnCardAdded.Clear(); }

private:
    static UnitSaveData& Record(const std::string& unitName);
    static void PutInDeck(UnitSaveData& card);
};

}  // namespace Skirmora
