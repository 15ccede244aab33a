#pragma once
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/ui/StageScreen.h"

namespace Skirmora::UI {

// The four stage screens, filled in the editor. Typed as their common base until the start
// screen, the HUD and the lane result screens exist as classes of their own.
struct StageScreens {
    engine::Ref<StageScreen> startScreen;
    engine::Ref<StageScreen> hudScreen;
    engine::Ref<StageScreen> levelCompleted;
    engine::Ref<StageScreen> levelFailed;

    static void Describe(engine::Fields<StageScreens>& f) {
        f.Add("startScreen", &StageScreens::startScreen)
            .Add("hudScreen", &StageScreens::hudScreen)
            .Add("levelCompleted", &StageScreens::levelCompleted)
            .Add("levelFailed", &StageScreens::levelFailed);
    }
};

}  // namespace Skirmora::UI
