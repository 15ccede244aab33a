#pragma once
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/ui/TabScreen.h"

namespace Skirmora::UI {

// The tab bar's pages, filled in the editor; the tabs manager holds it.
struct TabScreens {
    engine::Ref<Screen_Stage> stageScreen;

    static void Describe(engine::Fields<TabScreens>& f) { f.Add("stageScreen", &TabScreens::stageScreen); }
};

}  // namespace Skirmora::UI
