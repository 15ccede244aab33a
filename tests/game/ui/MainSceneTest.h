#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/TextGraphic.h"
#include "game/GameTypes.h"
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
class MainSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        saveDir_ = std::filesystem::temp_directory_path() /
                   (std::string("pathrift-hud-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(saveDir_);
        game::RegisterGameTypes();
        game::ResetGameState();
        host_ = std::make_unique<engine::Host>(engine::Host::Settings{
            std::filesystem::path(PATHRIFT_TEST_FIXTURES) / "hud" / "content", saveDir_, 0});
        host_->Scenes().CreateScene("Main");
        engine::Log::Clear();
        const auto* tpl = host_->Assets().Load<engine::ObjectTemplate>("templates/Main");
        ASSERT_NE(tpl, nullptr);
        root = engine::Instantiate(*tpl);
        ASSERT_NE(root, nullptr);
    }
    void TearDown() override {
        host_.reset();
        game::ResetGameState();
        std::filesystem::remove_all(saveDir_);
    }

    // First runs, the level scene's load and its objectives' first run.
    void Begin(int savedLevel) {
        Pathrift::SaveManager::currentSave.currentLevel = savedLevel;
        Frames(3);
        ASSERT_NE(Levels()->CurrentLevel(), nullptr);
    }
    void Frames(int n, float dt = 1.f / 60.f) { host_->StepFrames(n, dt); }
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
    bool IsOpen(const std::string& scene) { return host_->Scenes().GetSceneByName(scene) != nullptr; }
    bool Logged(const std::string& text) const {
        for (const auto& e : engine::Log::Entries())
            if (e.text == text) return true;
        return false;
    }
    engine::Host& host() { return *host_; }

    engine::SceneObject* root = nullptr;

private:
    std::filesystem::path saveDir_;
    std::unique_ptr<engine::Host> host_;
};

}  // namespace maintest
