#pragma once
#include "engine/core/Fields.h"
#include "game/lane/ResultScreen.h"

namespace Pathrift {

// Shown when a lane level is lost; continue replays the same level.
class Screen_Defeat : public ResultScreen {
public:
    static void Describe(engine::Fields<Screen_Defeat>& f) { ResultScreen::Describe(f); }
};

}  // namespace Pathrift
