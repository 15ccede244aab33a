#pragma once
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"

namespace TARVENGameKit {

// One save record held in memory and stored in the save file as a typed entry under the key
// "GameSaveDatas" of the file of the same name, so records of other types there keep each other.
template <class Record>
class RecordSaveManager {
public:
    RecordSaveManager() = delete;

    // The record in use; a default record until LoadGame replaces it.
    static inline Record currentSave{};
    static inline const std::string saveName = "GameSaveDatas";
    static inline const std::string fileName = "GameSaveDatas";

    // The stored record, or a default one when the file holds none (nothing is written).
    // Out-of-range values are repaired with a warning.
    static void LoadGame() {
        currentSave = engine::SaveStore::Load<Record>(saveName, fileName).value_or(Record{});
        if constexpr (requires(Record r) { r.Repair(); }) {
            for (const std::string& note : currentSave.Repair())
                engine::Log::Warning(fmt::format("Save file '{}': {}", fileName, note));
        }
    }
    static void SaveGame() { engine::SaveStore::Save(saveName, currentSave, fileName); }
    // A default record, saved at once.
    static void ResetSave() {
        currentSave = Record{};
        SaveGame();
    }
    // Program-start state: a default record.
    static void ResetStatics() { currentSave = Record{}; }
};

}  // namespace TARVENGameKit
