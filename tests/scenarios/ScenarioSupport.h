#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/play/PlayRunner.h"
#include "engine/save/SaveStore.h"
#include "game/lane/GameSaveData.h"
#include "game/lane/SaveManager.h"

namespace scenario {

namespace fs = std::filesystem;

// The real content; PATHRIFT_SCENARIO_CONTENT points the scenarios at another folder.
inline fs::path RealContent() {
    if (const char* other = std::getenv("PATHRIFT_SCENARIO_CONTENT"); other && *other) return other;
    return PATHRIFT_CONTENT_DIR;
}

inline bool HasScene(const std::string& name) {
    return fs::exists(RealContent() / "scenes" / (name + ".json"));
}

// The first missing level scene of 1..count, empty when all are there.
inline std::string MissingLevel(int count) {
    for (int i = 1; i <= count; ++i)
        if (!HasScene("Level_" + std::to_string(i)))
            return "content/scenes/Level_" + std::to_string(i) + ".json";
    return {};
}

// The level manager's settings in the real main scene.
struct LoopSettings {
    int threshold = 0;
    std::vector<int> looping;
    bool found = false;
};

inline void FindLevelManager(const nlohmann::json& object, LoopSettings& out) {
    for (const auto& c : object.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "Pathrift.LevelManager") {
            out.found = true;
            out.threshold = c.value("loopLevelTreshold", 2);
            out.looping = c.value("loopingLevels", std::vector<int>{});
        }
    for (const auto& child : object.value("children", nlohmann::json::array())) FindLevelManager(child, out);
}

inline LoopSettings ReadLoopSettings() {
    LoopSettings s;
    std::ifstream in(RealContent() / "scenes/Main.json");
    if (!in) return s;
    auto j = nlohmann::json::parse(in, nullptr, false);
    for (const auto& o : j.value("objects", nlohmann::json::array())) FindLevelManager(o, s);
    return s;
}

inline app::PlayOptions Options(const fs::path& saves, const std::string& bot, int levels) {
    app::PlayOptions o;
    o.contentRoot = RealContent();
    o.saveDirectory = saves;
    o.bot = bot;
    o.levels = levels;
    return o;
}

// A save that holds `level` as the level reached.
inline void WriteSavedLevel(const fs::path& saves, int level) {
    engine::SaveStore::SetDirectory(saves);
    Pathrift::GameSaveData record;
    record.currentLevel = level;
    EXPECT_TRUE(
        engine::SaveStore::Save(Pathrift::SaveManager::saveName, record, Pathrift::SaveManager::fileName));
    engine::SaveStore::SetDirectory({});
}

// Where the game was driven through its entry points instead of taps, the test says so.
inline void ReportFallbacks(const app::PlaySummary& s) {
    if (s.fallbacks.empty()) return;
    std::string text;
    for (const auto& [name, count] : s.fallbacks) text += name + "=" + std::to_string(count) + " ";
    ::testing::Test::RecordProperty("fallbacks", text);
    std::cout << "[ fallback ] the main scene lacks controls to tap; direct calls: " << text << "\n";
}

}  // namespace scenario
