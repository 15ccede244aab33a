#pragma once
#include <array>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/ui/TabScreen.h"

namespace Skirmora::UI {

// The tab bar's pages, filled in the editor; the tabs manager holds it.
struct TabScreens {
    engine::Ref<Screen_Stage> stageScreen;
    engine::Ref<TabScreen> fieldScreen;  // may be empty
    engine::Ref<TabScreen> cardsScreen;  // may be empty

    // Every page, in the bar's order: stage, field, cards.
    std::array<engine::Ref<TabScreen>, 3> Pages() const {
        return {engine::Ref<TabScreen>(stageScreen.Get()), fieldScreen, cardsScreen};
    }

    static void Describe(engine::Fields<TabScreens>& f) {
        f.Add("stageScreen", &TabScreens::stageScreen)
            .Add("fieldScreen", &TabScreens::fieldScreen)
            .Add("cardsScreen", &TabScreens::cardsScreen);
    }
};

}  // namespace Skirmora::UI
