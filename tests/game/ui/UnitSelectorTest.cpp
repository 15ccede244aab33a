#include "game/ui/UnitSelector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/lane/GameManager.h"
#include "game/lane/SaveManager.h"
#include "game/ui/MainSceneTest.h"

namespace {

using Pathrift::GameManager;
using Skirmora::UI::UnitSelectorToggle;
using UnitSelectorTest = maintest::MainSceneTest;

}  // namespace

// The deck: Grunt (unlocked at 1, 3 energy), Scout (1, 2), Archer (2, 4), Tank (3, 6),
// Medic (1, 5); four cards, the last one hidden in the scene.
TEST_F(UnitSelectorTest, OffersTheUnlockedUnitsInDeckOrderOnEachEnable) {
    struct Case {
        int savedLevel;
        std::vector<std::string> icons;  // of the cards in use
        std::vector<std::string> prices;
        bool lastCardShown;
    };
    const Case cases[] = {
        {1, {"grunt_icon", "scout_icon", "medic_icon"}, {"3", "2", "5"}, false},
        {2, {"grunt_icon", "scout_icon", "archer_icon", "medic_icon"}, {"3", "2", "4", "5"}, true},
        // Five units for four cards: the fifth is not offered.
        {3, {"grunt_icon", "scout_icon", "archer_icon", "tank_icon"}, {"3", "2", "4", "6"}, true},
    };
    Begin(1);
    auto* selector = Ui()->GetUnitSelector();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedLevel);
        Pathrift::SaveManager::currentSave.currentLevel = c.savedLevel;
        Ui()->DisplayStageScreen(*Ui()->ScreensStage().hudScreen);
        ASSERT_EQ(selector->DeckUnits().size(), c.icons.size());
        for (std::size_t i = 0; i < c.icons.size(); ++i) {
            const std::string card = "UI/Hud/Selector/Card" + std::to_string(i);
            EXPECT_EQ(Get<UnitSelectorToggle>(card)->index, static_cast<int>(i));
            EXPECT_EQ(Get<engine::Image>(card + "/Icon")->Sprite(), c.icons[i]);
            EXPECT_EQ(TextOf(card + "/Energy"), c.prices[i]);
        }
        EXPECT_EQ(Active("UI/Hud/Selector/Card3"), c.lastCardShown);
    }
    EXPECT_TRUE(Logged("UnitSelector: 5 unlocked units but 4 cards; the last ones are not offered"));
}

TEST_F(UnitSelectorTest, ACardDeploysItsUnitOnlyWhenTheEnergyCoversThePrice) {
    struct Case {
        int card;
        int energy;
        int deployed;
        int energyAfter;
    };
    const Case cases[] = {
        {0, 3, 1, 0},  // Grunt at exactly its price
        {0, 2, 0, 2},  // one short: nothing at all
        {2, 5, 1, 0},  // Medic, the third card
        {2, 4, 0, 4},
    };
    Begin(1);
    TapStart();
    int selected = 0;  // each tap reports its card once
    for (int i : {0, 2})
        Get<UnitSelectorToggle>("UI/Hud/Selector/Card" + std::to_string(i))
            ->onSelect.Add(engine::DelegateKey::Explicit(this, i), [&](UnitSelectorToggle*) { ++selected; });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "card " << c.card << " with " << c.energy);
        const int before = PlayerUnits();
        GameManager::CurrentEnergy = c.energy;
        const int selectedBefore = selected;
        TapCard(c.card);
        EXPECT_EQ(selected, selectedBefore + 1);
        EXPECT_EQ(PlayerUnits(), before + c.deployed);
        EXPECT_EQ(GameManager::CurrentEnergy, c.energyAfter);
        Seconds(1.f);  // the deployed unit walks off the lane's start
    }
}
