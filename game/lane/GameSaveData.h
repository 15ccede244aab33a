#pragma once
#include "engine/core/Fields.h"

namespace Pathrift {

// The lane battle's record kept between runs.
struct GameSaveData {
    static constexpr const char* kSaveType = "Pathrift.GameSaveData";

    bool gotNoAds = false;
    bool vibrationsEnabled = true;
    bool soundsEnabled = true;
    int currentLevel = 1;  // the level played next, 1-based
    int currentGolds = 0;
    int currentGems = 0;
    int currentTickets = 0;

    static void Describe(engine::Fields<GameSaveData>& f) {
        f.Add("gotNoAds", &GameSaveData::gotNoAds)
            .Add("vibrationsEnabled", &GameSaveData::vibrationsEnabled)
            .Add("soundsEnabled", &GameSaveData::soundsEnabled)
            .Add("currentLevel", &GameSaveData::currentLevel)
            .Add("currentGolds", &GameSaveData::currentGolds)
            .Add("currentGems", &GameSaveData::currentGems)
            .Add("currentTickets", &GameSaveData::currentTickets);
    }
};

}  // namespace Pathrift
