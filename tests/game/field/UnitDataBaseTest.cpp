/*
 * Checks that the catalogue gives each listed name one stored card, finds kinds and cards by name,
 * and ties a unit's tier to its card. The last test covers the colour chosen for a rarity and
 * needs no world. Cards live in the static save, while the catalogue adds the ones that are absent
 * on its first run. Tests therefore arrange the save first, create the catalogue, step one frame
 * and then look at the result.
 */
#include "game/field/UnitDataBase.h"

#include <gtest/gtest.h>

#include "game/field/RarityColorSO.h"
#include "game/units/field/FieldWorld.h"

namespace {

using Skirmora::SaveManager;
using Skirmora::UnitDataBase;

class FieldCollection : public fieldtest::FieldWorldTest {
protected:
    UnitDataBase* Catalogue(std::vector<const Skirmora::Units::UnitData*> list) {
        auto* object = engine::CreateObject("Catalogue");
        // The object is kept inactive while the list is filled, so the catalogue's first run sees
        // every entry.
        object->SetActive(false);
        auto* db = object->AddComponent<UnitDataBase>();
        db->unitDataList = std::move(list);
        object->SetActive(true);
        return db;
    }
};

}  // namespace

TEST_F(FieldCollection, EveryListedKindGetsADefaultCardOnce) {
    auto& a = Kind("A");
    auto& b = Kind("B");
    auto& c = Kind("C");
    SaveManager::currentSave.unitSaveDatas.clear();  // a fresh save
    auto* db = Catalogue({&a, &b, &c});
    Frames(1);  // the catalogue's first run
    EXPECT_EQ(CountLogged("Add new card in save"), 3);
    ASSERT_EQ(SaveManager::currentSave.unitSaveDatas.size(), 3u);
    for (const char* name : {"A", "B", "C"}) {
        const auto* card = db->GetUnitSaveData(name);
        ASSERT_NE(card, nullptr) << name;
        EXPECT_EQ(card->unitName, name);
        EXPECT_EQ(card->currentLevel, 1);
        EXPECT_FALSE(card->isOwned);
        EXPECT_FALSE(card->isInDeck);
        EXPECT_EQ(card->cardsCount, 0);
    }
    // All three names have a card by now, so running it again adds none and the log count stays at
    // 3.
    db->InitUnitData();
    EXPECT_EQ(CountLogged("Add new card in save"), 3);

    // An unknown name gives null and one warning, and no card is created for it.
    EXPECT_EQ(db->GetUnitSaveData("Nobody"), nullptr);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1);
}

TEST_F(FieldCollection, AStoredCardKeepsItsLevelAndGivesTheUnitItsTier) {
    auto& kind = Kind("Tank", {{"allyUnitProgression", {{"baseHealth", 100}}},
                               {"allyUnitSettings", {{"progressionData", {{"statGrowth", 1.1}}}}}});
    // The card is stored before the catalogue exists. Its first run has to keep level 4 and not
    // replace the card with a default one.
    SaveManager::currentSave.unitSaveDatas["Tank"].currentLevel = 4;
    auto* db = Catalogue({&kind});
    Frames(1);
    EXPECT_EQ(CountLogged("Add new card in save"), 0);
    EXPECT_EQ(kind.GetCurrentTier(), 4);
    thinking = false;
    auto* unit = Spawn(kind, Skirmora::UnitOwner::Ally, {0, 0, 0});
    // Growth applies once per level above the first: level 4 gives 100 x 1.1^3 = 133.1, kept as
    // the whole number 133.
    EXPECT_EQ(unit->CurrentHealth(), 133);  // 100 x 1.1^3
    db->GetUnitSaveData("Tank")->LevelUp();
    // The kind's tier follows the card directly, with no need to run the catalogue again.
    EXPECT_EQ(kind.GetCurrentTier(), 5);
}

TEST_F(FieldCollection, TheFirstOfTwoKindsOfOneNameIsFoundAndHasTheOnlyCard) {
    auto& first = Kind("Twin");
    auto& second = Kind("Twin");
    SaveManager::currentSave.unitSaveDatas.clear();
    auto* db = Catalogue({&first, &second});
    Frames(1);
    // Both kinds share one name and the save is keyed by name, so the earlier entry in the list
    // wins and one card serves both.
    EXPECT_EQ(db->GetUnitData("Twin"), &first);
    EXPECT_EQ(db->GetUnitData("twin"), nullptr);  // exact, case-sensitive
    EXPECT_EQ(SaveManager::currentSave.unitSaveDatas.size(), 1u);
}

TEST(FieldRarityColors, EachRarityHasItsColourAndOthersTheCommonOne) {
    Skirmora::RarityColorSO colors;
    colors.commonColor = {0.5f, 0.5f, 0.5f, 1};
    colors.rareColor = {0, 0, 1, 1};
    colors.EpicColor = {1, 0, 1, 1};
    colors.LegendaryColor = {1, 0.8f, 0, 1};
    using R = Skirmora::Units::Rarities;
    EXPECT_EQ(colors.GetColor(R::Commons), colors.commonColor);
    EXPECT_EQ(colors.GetColor(R::Rare), colors.rareColor);
    EXPECT_EQ(colors.GetColor(R::Epic), colors.EpicColor);
    EXPECT_EQ(colors.GetColor(R::Legendary), colors.LegendaryColor);
    // The value 9 belongs to none of the four named rarities, so it falls back to the common
    // colour.
    EXPECT_EQ(colors.GetColor(static_cast<R>(9)), colors.commonColor);
}
