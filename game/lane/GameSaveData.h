#pragma once
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "game/kit/SaveRepair.h"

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

    // Values a damaged save may hold that no run could have written; returns what it changed.
    std::vector<std::string> Repair() {
        std::vector<std::string> notes;
        TARVENGameKit::RepairAtLeast(currentLevel, 1, "currentLevel", notes);
        TARVENGameKit::RepairAtLeast(currentGolds, 0, "currentGolds", notes);
        TARVENGameKit::RepairAtLeast(currentGems, 0, "currentGems", notes);
        TARVENGameKit::RepairAtLeast(currentTickets, 0, "currentTickets", notes);
        return notes;
    }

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
