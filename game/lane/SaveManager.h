#pragma once
#include <string>

#include "game/lane/GameSaveData.h"

namespace Pathrift {

// Holds the lane record in memory and stores it in the save file. The field module keeps its
// own record under the same key and file; each is a typed entry there, so neither overwrites
// the other.
class SaveManager {
public:
    SaveManager() = delete;

    // The record in use; a default record until LoadGame replaces it.
    static inline GameSaveData currentSave{};
    static inline const std::string saveName = "GameSaveDatas";
    static inline const std::string fileName = "GameSaveDatas";

    // The stored lane record, or a default one when the file holds none (nothing is written).
    static void LoadGame();
    static void SaveGame();
    // A default record, saved at once.
    static void ResetSave();

    // Program-start state: a default record.
    static void ResetStatics();
};

}  // namespace Pathrift
