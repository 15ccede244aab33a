/*
 * Groups the field mode's screen references into one value that can be described as a unit.
 */
#pragma once
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/ui/Screen_FieldLevelEnd.h"
#include "game/ui/StageScreen.h"

namespace Skirmora::UI {

// The field mode's stage screens, filled in the editor.
struct FieldScreens {
    engine::Ref<StageScreen> startScreen;
    engine::Ref<StageScreen> hudScreen;
    engine::Ref<Screen_FieldLevelEnd> levelEnd;

    static void Describe(engine::Fields<FieldScreens>& f) {
        // The names are plain strings: they do not follow a renamed member, and a new screen needs
        // its own entry.
        f.Add("startScreen", &FieldScreens::startScreen)
            .Add("hudScreen", &FieldScreens::hudScreen)
            .Add("levelEnd", &FieldScreens::levelEnd);
    }
};

}  // namespace Skirmora::UI
