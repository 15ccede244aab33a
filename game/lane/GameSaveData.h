#pragma once
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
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
    int gameSpeed = 1;  // the battle's speed switch: 1, 2 or 4 steps per displayed frame

    // Values a damaged save may hold that no run could have written; returns what it changed.
    std::vector<std::string> Repair() {
        std::vector<std::string> notes;
        TARVENGameKit::RepairAtLeast(currentLevel, 1, "currentLevel", notes);
        TARVENGameKit::RepairAtLeast(currentGolds, 0, "currentGolds", notes);
        TARVENGameKit::RepairAtLeast(currentGems, 0, "currentGems", notes);
        TARVENGameKit::RepairAtLeast(currentTickets, 0, "currentTickets", notes);
        if (!engine::Time::IsStepsPerFrame(gameSpeed)) {
            notes.push_back(fmt::format("gameSpeed {} is not 1, 2 or 4; 1 is used", gameSpeed));
            gameSpeed = 1;
        }
        return notes;
    }

    static void Describe(engine::Fields<GameSaveData>& f) {
        f.Add("gotNoAds", &GameSaveData::gotNoAds)
            .Add("vibrationsEnabled", &GameSaveData::vibrationsEnabled)
            .Add("soundsEnabled", &GameSaveData::soundsEnabled)
            .Add("currentLevel", &GameSaveData::currentLevel)
            .Add("currentGolds", &GameSaveData::currentGolds)
            .Add("currentGems", &GameSaveData::currentGems)
            .Add("currentTickets", &GameSaveData::currentTickets)
            .Add("gameSpeed", &GameSaveData::gameSpeed);
    }
};

}  // namespace Pathrift
