#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/GameTypes.h"

namespace gametest {

// A fresh game per test: a host on the test fixtures' content with its own empty save folder,
// and the game's statics at their program-start values.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        saveDir_ = std::filesystem::temp_directory_path() /
                   (std::string("pathrift-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(saveDir_);
        game::RegisterGameTypes();
        game::ResetGameState();
        host_ = std::make_unique<engine::Host>(
            engine::Host::Settings{std::filesystem::path(PATHRIFT_TEST_FIXTURES) / "content", saveDir_, 0});
        host_->Scenes().CreateScene("Main");
        engine::Log::Clear();
    }
    void TearDown() override {
        host_.reset();
        game::ResetGameState();
        std::filesystem::remove_all(saveDir_);
    }

    engine::Host& host() { return *host_; }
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

private:
    std::filesystem::path saveDir_;
    std::unique_ptr<engine::Host> host_;
};

}  // namespace gametest
