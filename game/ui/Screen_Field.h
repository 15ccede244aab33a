#pragma once
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/ui/StageScreen.h"
#include "game/ui/TabScreen.h"

namespace Skirmora::UI {

// The field tab: showing it shows the field start screen, whatever stage screen was up.
class Screen_Field : public TabScreen {
public:
    engine::Ref<StageScreen> fieldStartScreen;  // may be empty: the page then only raises OnDisplay

    void Display() override;

    static void Describe(engine::Fields<Screen_Field>& f) {
        TabScreen::Describe(f);
        f.Add("fieldStartScreen", &Screen_Field::fieldStartScreen);
    }
};

}  // namespace Skirmora::UI
