#pragma once
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "game/lane/GameManager.h"
#include "game/lane/LevelManager.h"
#include "game/lane/SceneManager.h"
#include "game/lane/SpawnController.h"

namespace lanetest {

// The lane managers of a main scene, made in code.
struct MainScene {
    Pathrift::GameManager* game = nullptr;
    Pathrift::LevelManager* levels = nullptr;
    Pathrift::SceneManager* loader = nullptr;
    Pathrift::SpawnController* controller = nullptr;
};

inline MainScene MakeMainScene(int loopLevelTreshold = 2, std::vector<int> loopingLevels = {}) {
    MainScene m;
    auto* managers = engine::CreateObject("Managers");
    m.loader = managers->AddComponent<Pathrift::SceneManager>();
    m.controller = engine::CreateObject("Controller", managers)->AddComponent<Pathrift::SpawnController>();
    // The level manager's fields are set before it first runs, as content would.
    m.levels = managers->AddComponent<Pathrift::LevelManager>();
    m.levels->loopLevelTreshold = loopLevelTreshold;
    m.levels->loopingLevels = std::move(loopingLevels);
    auto* gameObject = engine::CreateObject("Game", managers);
    gameObject->SetActive(false);
    m.game = gameObject->AddComponent<Pathrift::GameManager>();
    m.game->controller = m.controller;
    gameObject->SetActive(true);
    return m;
}

}  // namespace lanetest
