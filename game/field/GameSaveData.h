#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "game/kit/SaveRepair.h"

namespace Skirmora {

// One field unit kind's card: level, ownership and place in the deck.
struct UnitSaveData {
    std::string unitName = "empty";  // replaced by the unit's name when made for a unit
    bool isInDeck = false;
    int placementIDInDeck = 0;
    bool isOwned = false;
    int currentLevel = 1;
    int cardsCount = 0;

    // One level more; what a level-up costs is the collection screen's business.
    void LevelUp() { ++currentLevel; }

    static void Describe(engine::Fields<UnitSaveData>& f) {
        f.Add("unitName", &UnitSaveData::unitName)
            .Add("isInDeck", &UnitSaveData::isInDeck)
            .Add("placementIDInDeck", &UnitSaveData::placementIDInDeck)
            .Add("isOwned", &UnitSaveData::isOwned)
            .Add("currentLevel", &UnitSaveData::currentLevel)
            .Add("cardsCount", &UnitSaveData::cardsCount);
    }
};

// The field module's record kept between runs; the shared UI reads its settings too.
struct GameSaveData {
    static constexpr const char* kSaveType = "Skirmora.GameSaveData";

    bool gotNoAds = false;
    bool vibrationsEnabled = true;
    bool soundsEnabled = true;
    bool tutorialCompleted = false;
    int currentLevel = 1;
    int currentGolds = 0;
    int currentGems = 0;
    int currentTickets = 0;
    std::map<std::string, UnitSaveData> unitSaveDatas;  // by unit name

    // Values a damaged save may hold that no run could have written; returns what it changed.
    std::vector<std::string> Repair() {
        std::vector<std::string> notes;
        TARVENGameKit::RepairAtLeast(currentLevel, 1, "currentLevel", notes);
        TARVENGameKit::RepairAtLeast(currentGolds, 0, "currentGolds", notes);
        TARVENGameKit::RepairAtLeast(currentGems, 0, "currentGems", notes);
        TARVENGameKit::RepairAtLeast(currentTickets, 0, "currentTickets", notes);
        for (auto& [name, unit] : unitSaveDatas) {
            TARVENGameKit::RepairAtLeast(unit.currentLevel, 1, "unitSaveDatas/" + name + "/currentLevel",
                                         notes);
            TARVENGameKit::RepairAtLeast(unit.cardsCount, 0, "unitSaveDatas/" + name + "/cardsCount", notes);
        }
        return notes;
    }

    static void Describe(engine::Fields<GameSaveData>& f) {
        f.Add("gotNoAds", &GameSaveData::gotNoAds)
            .Add("vibrationsEnabled", &GameSaveData::vibrationsEnabled)
            .Add("soundsEnabled", &GameSaveData::soundsEnabled)
            .Add("tutorialCompleted", &GameSaveData::tutorialCompleted)
            .Add("currentLevel", &GameSaveData::currentLevel)
            .Add("currentGolds", &GameSaveData::currentGolds)
            .Add("currentGems", &GameSaveData::currentGems)
            .Add("currentTickets", &GameSaveData::currentTickets)
            .Add("unitSaveDatas", &GameSaveData::unitSaveDatas);
    }
};

}  // namespace Skirmora
