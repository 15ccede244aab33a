/*
 * Groups references to the start, HUD, victory and defeat screens so that one owner can hold and
 * describe them as a single value.
 */
#pragma once
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/lane/Screen_Defeat.h"
#include "game/lane/Screen_Victory.h"
#include "game/ui/Screen_HUD.h"
#include "game/ui/Screen_Start.h"

namespace Skirmora::UI {

// The four stage screens, filled in the editor.
struct StageScreens {
    // An entry can be empty, so readers such as Screen_Stage::Display test Get() before use.
    engine::Ref<Screen_Start> startScreen;
    engine::Ref<Screen_HUD> hudScreen;
    engine::Ref<Pathrift::Screen_Victory> levelCompleted;
    engine::Ref<Pathrift::Screen_Defeat> levelFailed;

    static void Describe(engine::Fields<StageScreens>& f) {
        f.Add("startScreen", &StageScreens::startScreen)
            .Add("hudScreen", &StageScreens::hudScreen)
            .Add("levelCompleted", &StageScreens::levelCompleted)
            .Add("levelFailed", &StageScreens::levelFailed);
    }
};

}  // namespace Skirmora::UI
