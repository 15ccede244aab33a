/*
 * Checks how cards turn into owned units, levels and deck places. The fixture builds a catalogue
 * of four kinds that differ in arena and in whether they can be equipped, and empties the stored
 * cards first. GiveStarterUnits hands out the starting units, and AddCard then changes the card in
 * the static save and returns a description of what happened. Tests compare that description with
 * the stored card, since the two must agree after each step.
 */
#include "game/field/UnitCollection.h"

#include <gtest/gtest.h>

#include "game/field/SaveManager.h"
#include "game/field/UnitDataBase.h"
#include "game/units/field/FieldWorld.h"

namespace {

using Skirmora::CardReward;
using Skirmora::SaveManager;
using Skirmora::UnitCollection;
using Skirmora::Units::UnitData;

class FieldUnitCollection : public fieldtest::FieldWorldTest {
protected:
    void SetUp() override {
        FieldWorldTest::SetUp();
        // The save is static, so cards left in it could make a kind look owned before the test
        // begins.
        SaveManager::currentSave.unitSaveDatas.clear();
        starter = &Kind("Starter", {{"arena", "Tuto"}});
        turret = &Kind("Turret", {{"arena", "Tuto"}, {"isEquippable", false}});
        later = &Kind("Later", {{"arena", "Arena0"}});
        other = &Kind("Other", {{"arena", "Arena1"}});
        auto* object = engine::CreateObject("Catalogue");
        catalogue = object->AddComponent<Skirmora::UnitDataBase>();
        catalogue->unitDataList = {starter, turret, later, other};
    }
    static const Skirmora::UnitSaveData& Card(const std::string& name) {
        return SaveManager::currentSave.unitSaveDatas.at(name);
    }

    const UnitData* starter = nullptr;
    const UnitData* turret = nullptr;
    const UnitData* later = nullptr;
    const UnitData* other = nullptr;
    Skirmora::UnitDataBase* catalogue = nullptr;
};

}  // namespace

TEST_F(FieldUnitCollection, TheTutorialArenasEquippableKindsAreOwnedFromTheStart) {
    UnitCollection::GiveStarterUnits(*catalogue);
    EXPECT_TRUE(Card("Starter").isOwned);
    EXPECT_TRUE(Card("Starter").isInDeck);
    for (const char* name : {"Turret", "Later", "Other"}) {
        const auto& cards = SaveManager::currentSave.unitSaveDatas;
        // A kind that is not a starter may have no card yet or an unowned one; both are accepted.
        EXPECT_TRUE(!cards.count(name) || !cards.at(name).isOwned) << name;
    }
    EXPECT_EQ(UnitCollection::Deck(), (std::vector<const UnitData*>{starter}));
    UnitCollection::GiveStarterUnits(*catalogue);  // a second start changes nothing
    EXPECT_EQ(UnitCollection::Deck().size(), 1u);
}

TEST_F(FieldUnitCollection, TheFirstCardIsANewUnitAndEnoughCardsLevelItUp) {
    UnitCollection::GiveStarterUnits(*catalogue);
    struct Step {
        const UnitData* kind;
        CardReward::Kind result;
        int level, cards, needed;
    };
    // Level 1 needs 2 cards for level 2, which needs 3 for level 3.
    const Step steps[] = {
        {later, CardReward::Kind::NewUnit, 1, 0, 2}, {later, CardReward::Kind::Card, 1, 1, 2},
        {later, CardReward::Kind::LevelUp, 2, 0, 3}, {later, CardReward::Kind::Card, 2, 1, 3},
        {later, CardReward::Kind::Card, 2, 2, 3},    {later, CardReward::Kind::LevelUp, 3, 0, 4},
        {starter, CardReward::Kind::Card, 1, 1, 2},
    };
    int raised = 0;
    UnitCollection::OnCardAdded.Add(engine::DelegateKey::Explicit(&raised),
                                    [&](const CardReward&) { ++raised; });
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const auto& s = steps[i];
        const auto reward = UnitCollection::AddCard(*s.kind);
        // The reward carries the state after the card was applied: on a level-up it shows the new
        // level, a count of 0 and the next requirement.
        EXPECT_EQ(reward.kind, s.result) << "card " << i;
        EXPECT_EQ(reward.unitName, s.kind->unitName) << "card " << i;
        EXPECT_EQ(reward.level, s.level) << "card " << i;
        EXPECT_EQ(reward.cardsCount, s.cards) << "card " << i;
        EXPECT_EQ(reward.cardsNeeded, s.needed) << "card " << i;
        EXPECT_EQ(Card(s.kind->unitName).currentLevel, s.level) << "card " << i;
        EXPECT_EQ(Card(s.kind->unitName).cardsCount, s.cards) << "card " << i;
    }
    // The event is raised once per card, whatever the outcome, which makes seven here.
    EXPECT_EQ(raised, static_cast<int>(std::size(steps)));
    EXPECT_TRUE(Card("Later").isOwned);
}

TEST_F(FieldUnitCollection, NewUnitsJoinTheDeckAtItsEndAndNonEquippableOnesNever) {
    UnitCollection::GiveStarterUnits(*catalogue);
    // Other is added before later although the catalogue lists them the other way round, so the
    // final order shows which of the two decides.
    UnitCollection::AddCard(*other);
    UnitCollection::AddCard(*later);
    UnitCollection::AddCard(*turret);
    // Starter already holds the first place, so the next two kinds get 1 and 2.
    EXPECT_EQ(Card("Other").placementIDInDeck, 1);
    EXPECT_EQ(Card("Later").placementIDInDeck, 2);
    // A kind that cannot be equipped still becomes owned, but takes no place in the deck.
    EXPECT_TRUE(Card("Turret").isOwned);
    EXPECT_FALSE(Card("Turret").isInDeck);
    // In deck order, not catalogue order.
    EXPECT_EQ(UnitCollection::Deck(), (std::vector<const UnitData*>{starter, other, later}));
}
