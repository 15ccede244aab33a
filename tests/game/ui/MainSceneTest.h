#pragma once
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "engine/core/AssetDatabase.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/TextGraphic.h"
#include "game/GameTestHost.h"
#include "game/lane/GameManager.h"
#include "game/lane/LevelManager.h"
#include "game/lane/MilitaryBase.h"
#include "game/lane/SaveManager.h"
#include "game/ui/UIManager.h"
#include "game/units/lane/Unit.h"

namespace maintest {

// The main scene of tests/fixtures/hud/content/templates/Main.json (managers, the four screens,
// the unit cards, a tutorial for level 2 and the unlock popup) on a fresh game. Its first frame
// has not run: tests set the saved level first, then call Begin.
class MainSceneTest : public gametest::GameTest {
protected:
    MainSceneTest() : GameTest("hud/content") {}

    void SetUp() override {
        GameTest::SetUp();
        const auto* tpl = host().Assets().Load<engine::ObjectTemplate>("templates/Main");
        ASSERT_NE(tpl, nullptr);
        root = engine::Instantiate(*tpl);
        ASSERT_NE(root, nullptr);
    }

    // First runs, the level scene's load and its objectives' first run.
    void Begin(int savedLevel) {
        Pathrift::SaveManager::currentSave.currentLevel = savedLevel;
        Frames(3);
        ASSERT_NE(Levels()->CurrentLevel(), nullptr);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

    engine::SceneObject& Find(const std::string& path) { return root->transform().Find(path)->sceneObject(); }
    template <class T>
    T* Get(const std::string& path) {
        return Find(path).GetComponent<T>();
    }
    std::string TextOf(const std::string& path) { return Get<engine::TextGraphic>(path)->GetText(); }
    bool Active(const std::string& path) { return Find(path).ActiveInHierarchy(); }

    // A press and release at a point given from the screen centre, as the canvas places its
    // centre-anchored controls (the screen is the reference 1080 × 1920).
    void Tap(glm::vec2 fromCentre) {
        const glm::vec2 p = glm::vec2(540, 960) + fromCentre;
        engine::Input::PressMouse(0, p);
        Frames(1);
        engine::Input::ReleaseMouse(0, p);
        Frames(1);
    }
    void TapStart() { Tap({0, -600}); }
    void TapPause() { Tap({440, 860}); }
    void TapCard(int i) { Tap({-300 + 200 * i, -800}); }
    void TapContinue() { Tap({0, -500}); }

    Skirmora::UIManager* Ui() { return Skirmora::UIManager::Instance(); }
    Pathrift::LevelManager* Levels() { return Pathrift::LevelManager::Instance(); }
    Pathrift::GameManager* Game() { return Pathrift::GameManager::Instance(); }
    Pathrift::MilitaryBase* Base(const char* name) {
        for (const auto& b : Levels()->CurrentLevel()->levelBases)
            if (b->sceneObject().Name() == name) return b.Get();
        return nullptr;
    }
    int PlayerUnits() {
        return static_cast<int>(
            Base("PlayerBase")->sceneObject().GetComponentsInChildren<Pathrift::Unit>().size());
    }
    bool IsOpen(const std::string& scene) { return host().Scenes().GetSceneByName(scene) != nullptr; }

    engine::SceneObject* root = nullptr;
};

}  // namespace maintest
