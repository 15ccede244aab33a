#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/GameRegistration.h"
#include "game/lane/LaneSeams.h"

namespace gametest {

// A fresh game per test: a host on a content folder of the test fixtures (tests/fixtures/<content>)
// with an empty main scene and its own empty save folder, and the game's statics at their
// program-start values. Derived fixtures name their folder in their constructor.
class GameTest : public ::testing::Test {
protected:
    explicit GameTest(std::filesystem::path content = "content") : content_(std::move(content)) {}

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps runs of the tests side by side (other checkouts) apart.
        saveDir_ = std::filesystem::temp_directory_path() / ("pathrift-" + std::to_string(::getpid()) + "-" +
                                                             info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(saveDir_);
        game::RegisterGameTypes();
        game::ResetGameState();
        host_ = std::make_unique<engine::Host>(
            engine::Host::Settings{std::filesystem::path(PATHRIFT_TEST_FIXTURES) / content_, saveDir_, 0});
        host_->Scenes().CreateScene("Main");
        engine::Log::Clear();
    }
    void TearDown() override {
        host_.reset();
        game::ResetGameState();
        std::filesystem::remove_all(saveDir_);
    }

    engine::Host& host() { return *host_; }
    void Frames(int n, float dt = 1.f / 60.f) { host_->StepFrames(n, dt); }

    std::filesystem::path SaveFile() const { return saveDir_ / "GameSaveDatas.json"; }
    nlohmann::json ReadSaveFile() const {
        std::ifstream in(SaveFile());
        return nlohmann::json::parse(in);
    }
    void WriteSaveFile(const std::string& text) const {
        std::filesystem::create_directories(saveDir_);
        std::ofstream(SaveFile()) << text;
    }
    const std::filesystem::path& SaveDir() const { return saveDir_; }

    // What the battle asked of the screens, haptics and tutorial since the last call.
    std::vector<std::string> TakeSeamCalls() {
        auto& log = host_->System<Pathrift::LaneSeamLog>();
        auto out = log.calls;
        log.calls.clear();
        return out;
    }
    bool Logged(const std::string& text) const { return CountLogged(text) > 0; }
    int CountLogged(const std::string& text) const {
        int n = 0;
        for (const auto& e : engine::Log::Entries()) n += e.text == text ? 1 : 0;
        return n;
    }

private:
    std::filesystem::path content_;
    std::filesystem::path saveDir_;
    std::unique_ptr<engine::Host> host_;
};

}  // namespace gametest

namespace lanetest {

// The lane fixtures' content (tests/fixtures/lane/content).
class LaneTest : public gametest::GameTest {
protected:
    LaneTest() : GameTest("lane/content") {}
};

}  // namespace lanetest
