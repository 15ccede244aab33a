// A save file as the game finds it at start: loaded by both battle modules, repaired, saved at
// quit and read back. The game must always start (level at least 1) and what it saves must be
// what it holds.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/EngineRegistration.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "game/GameRegistration.h"
#include "game/field/SaveManager.h"
#include "game/lane/SaveManager.h"

namespace fs = std::filesystem;

namespace {
fs::path& Dir() {
    static fs::path dir;
    return dir;
}

template <class Manager>
void LoadSaveAndReadBack() {
    Manager::LoadGame();
    auto held = engine::WriteRecord(Manager::currentSave);
    Manager::SaveGame();
    auto back = engine::SaveStore::Load<std::decay_t<decltype(Manager::currentSave)>>(Manager::saveName,
                                                                                      Manager::fileName);
    if (!back || engine::WriteRecord(*back) != held) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const fs::path shm = "/dev/shm";
    const fs::path base = fs::is_directory(shm) ? shm : fs::temp_directory_path();
    Dir() = base / ("pathrift-fuzz-save-" + std::to_string(::getpid()));
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Dir(), ec);
    });
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 256 * 1024) return -1;
    fs::remove_all(Dir());
    fs::create_directories(Dir());
    engine::SaveStore::SetDirectory(Dir());
    {
        std::ofstream out(Dir() / "GameSaveDatas.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    LoadSaveAndReadBack<Pathrift::SaveManager>();
    if (Pathrift::SaveManager::currentSave.currentLevel < 1) std::abort();
    LoadSaveAndReadBack<Skirmora::SaveManager>();
    // The lane record survives the field record's save beside it.
    auto lane = engine::SaveStore::Load<Pathrift::GameSaveData>(Pathrift::SaveManager::saveName,
                                                                Pathrift::SaveManager::fileName);
    if (!lane || lane->currentLevel != Pathrift::SaveManager::currentSave.currentLevel) std::abort();
    Pathrift::SaveManager::ResetStatics();
    Skirmora::SaveManager::ResetStatics();
    engine::Log::Clear();
    return 0;
}
