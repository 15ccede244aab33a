/*
 * Adds errors for field levels that break rules the JSON loader does not test. Check first reads
 * the main scene and tests that each level number its field level managers list has a scene file.
 * It then walks the scenes folder by itself, so a level scene that no manager lists is tested too,
 * for its missions and its reward card. Both passes find their components with FindComponents, and
 * the card's arena is compared with the one ArenaOfLevel derives from the number in the file name.
 */
#include "app/content/FieldContentCheck.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "game/field/FieldLevelManager.h"
#include "game/field/GameManager.h"
#include "game/units/field/UnitData.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Every component of `type` in the scene, with its JSON pointer.
void FindComponents(const nlohmann::json& j, const std::string& pointer, const std::string& type,
                    std::vector<std::pair<std::string, const nlohmann::json*>>& out) {
    // A match is searched as well, so a component nested in another is found. The stored pointers
    // lead into j, so the document must outlive out and stay unchanged.
    if (j.is_object()) {
        if (j.value("type", "") == type) out.emplace_back(pointer, &j);
        for (const auto& [key, value] : j.items()) FindComponents(value, pointer + "/" + key, type, out);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i)
            FindComponents(j[i], pointer + "/" + std::to_string(i), type, out);
    }
}

// As the field game manager derives it from the saved level.
int ArenaOfLevel(int level) {
    // The division is done in float and floored after the + 1, so level 0 gives 1 and level
    // LEVEL_PER_ARENA gives 2; high levels stop at Arena5.
    const float n = std::floor(
        static_cast<float>(level) / static_cast<float>(Skirmora::GameManager::LEVEL_PER_ARENA) + 1.f);
    return static_cast<int>(std::clamp(n, 0.f, static_cast<float>(Skirmora::Arena::Arena5)));
}

// Names lag the numbers by one because 0 is the tutorial: 1 gives "Arena0" and 3 gives "Arena2".
std::string ArenaName(int arena) {
    return arena == 0 ? std::string("Tuto") : "Arena" + std::to_string(arena - 1);
}

}  // namespace

void FieldContentCheck::Check(std::vector<engine::ContentError>& errors) {
    auto& assets = engine::Host::Current().Assets();
    const fs::path root = assets.Root();
    std::vector<engine::ContentError> unreadable;  // reported by the loading check
    nlohmann::json main;
    if (assets.ReadJson("scenes/Main.json", main, unreadable)) {
        std::vector<std::pair<std::string, const nlohmann::json*>> managers;
        FindComponents(main, "", "Skirmora.Leveldesign.FieldLevelManager", managers);
        for (const auto& [pointer, c] : managers) {
            auto need = [&](int n, const std::string& field) {
                const std::string scene =
                    Skirmora::Leveldesign::FieldLevelManager::LEVEL_PREFIX + std::to_string(n);
                if (!fs::exists(root / "scenes" / (scene + ".json")))
                    errors.push_back({"scenes/Main.json", pointer + "/" + field,
                                      "field level scene '" + scene + "' does not exist"});
            };
            // A manager without the key counts as having one level. Scene names count from 1, so a
            // count of 3 asks for 1, 2 and 3.
            const int count = c->value("levelCount", 1);
            for (int n = 1; n <= count; ++n) need(n, "levelCount");
            for (const auto& n : c->value("loopingLevels", std::vector<int>{})) need(n, "loopingLevels");
        }
    }
    std::error_code ec;
    // If the folder cannot be opened, ec is set and the loop does not start.
    for (auto it = fs::directory_iterator(root / "scenes", ec); !ec && it != fs::directory_iterator(); ++it) {
        const std::string stem = it->path().stem().string();
        const auto& prefix = Skirmora::Leveldesign::FieldLevelManager::LEVEL_PREFIX;
        if (stem.rfind(prefix, 0) != 0 || it->path().extension() != ".json") continue;
        const std::string file = "scenes/" + stem + ".json";
        int number = 0;
        try {
            number = std::stoi(stem.substr(prefix.size()));
        } catch (const std::exception&) {
            // No number after the prefix means no arena to compare with, so the scene is left out.
            continue;
        }
        nlohmann::json scene;
        if (!assets.ReadJson(file, scene, unreadable)) continue;
        std::vector<std::pair<std::string, const nlohmann::json*>> levels;
        FindComponents(scene, "", "Skirmora.Leveldesign.FieldLevel", levels);
        for (const auto& [pointer, c] : levels) {
            // The key is tested before it is read, since operator[] on a const object needs it to
            // exist.
            if (!c->contains("missions") || !(*c)["missions"].is_array() || (*c)["missions"].empty())
                errors.push_back({file, pointer + "/missions", "a field level needs at least one mission"});
            const std::string reward = c->value("rewardCard", "");
            if (reward.empty()) continue;
            std::vector<engine::ContentError> loading;
            const auto* kind =
                dynamic_cast<const Skirmora::Units::UnitData*>(assets.LoadFile(reward, loading));
            if (!kind) continue;  // reported by the loading check
            const int arena = static_cast<int>(kind->arena);
            // A card of the very arena the level reaches is allowed; only a higher one is an
            // error.
            if (arena > ArenaOfLevel(number))
                errors.push_back({file, pointer + "/rewardCard",
                                  "the card '" + kind->unitName + "' is of arena " + ArenaName(arena) +
                                      ", not reached by level " + std::to_string(number) + " (" +
                                      ArenaName(ArenaOfLevel(number)) + ")"});
        }
    }
}

}  // namespace app
