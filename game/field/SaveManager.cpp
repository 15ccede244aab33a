/*
 * Keeps one record in memory, currentSave, which loading replaces and saving writes out under
 * saveName and fileName.
 */
#include "game/field/SaveManager.h"

#include "engine/save/SaveStore.h"

namespace Skirmora {

void SaveManager::LoadGame() {
    // A load that yields no record starts from a default one.
    currentSave = engine::SaveStore::Load<GameSaveData>(saveName, fileName).value_or(GameSaveData{});
}

void SaveManager::SaveGame() {
    engine::SaveStore::Save(saveName, currentSave, fileName);
}

void SaveManager::ResetSave() {
    // Unlike ResetStatics, this also overwrites the stored record.
    currentSave = GameSaveData{};
    SaveGame();
}

void SaveManager::ResetStatics() {
    currentSave = GameSaveData{};
}

}  // namespace Skirmora
