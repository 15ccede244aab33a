#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "game/field/SaveManager.h"
#include "game/lane/SaveManager.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The child saves the lane and the field record in turn, each time one level further, as fast as
// it can, until it is killed. It writes one byte to `ready` once its first lane save is done, so a
// busy machine that is slow to start it still sees saves in progress when the kill comes.
[[noreturn]] void SaveForever(int ready) {
    Pathrift::SaveManager::LoadGame();
    Skirmora::SaveManager::LoadGame();
    for (bool first = true;; first = false) {
        ++Pathrift::SaveManager::currentSave.currentLevel;
        Pathrift::SaveManager::SaveGame();
        if (first) {
            const char byte = 1;
            if (write(ready, &byte, 1) != 1) _exit(3);
        }
        Skirmora::SaveManager::currentSave.currentLevel = Pathrift::SaveManager::currentSave.currentLevel;
        Skirmora::SaveManager::SaveGame();
        engine::Log::Clear();
    }
}

}  // namespace

// However the process dies while saving, the file holds the old or the new progress, readable.
TEST(SaveKill, AKilledSaveLeavesTheOldOrTheNewFile) {
    testsupport::TempDir dir;
    engine::SaveStore::SetDirectory(dir.Path());
    std::mt19937 random(15);
    std::uniform_int_distribution<int> waitMicros(0, 4000);
    int level = 1, fieldLevel = 1, advanced = 0;
    for (int round = 0; round < 150; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(ready[1]);
        close(ready[1]);
        char byte = 0;
        const bool started = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        ASSERT_TRUE(started) << round << ": the child did not save";
        std::this_thread::sleep_for(std::chrono::microseconds(waitMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        engine::Log::Clear();
        auto lane = engine::SaveStore::Load<Pathrift::GameSaveData>(Pathrift::SaveManager::saveName,
                                                                    Pathrift::SaveManager::fileName);
        auto field = engine::SaveStore::Load<Skirmora::GameSaveData>(Skirmora::SaveManager::saveName,
                                                                     Skirmora::SaveManager::fileName);
        ASSERT_TRUE(engine::Log::Entries().empty()) << round << ": " << engine::Log::Entries()[0].text;
        ASSERT_TRUE(lane) << round << ": the lane record is gone";
        // Each record never behind its last state seen; the field record follows the lane's.
        ASSERT_GE(lane->currentLevel, level) << round;
        if (field) {
            ASSERT_GE(field->currentLevel, fieldLevel) << round;
            ASSERT_LE(field->currentLevel, lane->currentLevel) << round;
            fieldLevel = field->currentLevel;
        }
        advanced += lane->currentLevel > level;
        level = lane->currentLevel;
    }
    EXPECT_GT(advanced, 10) << "the children should have saved now and then";
    for (const auto& e : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
    engine::SaveStore::SetDirectory({});
}
