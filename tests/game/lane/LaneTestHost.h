#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/GameTypes.h"
#include "game/lane/LaneSeams.h"

namespace lanetest {

// A fresh game per test on the lane fixtures' content (tests/fixtures/lane/content), with its
// own empty save folder and the game's statics at their program-start values.
class LaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        saveDir_ = std::filesystem::temp_directory_path() /
                   (std::string("pathrift-lane-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(saveDir_);
        game::RegisterGameTypes();
        game::ResetGameState();
        host_ = std::make_unique<engine::Host>(engine::Host::Settings{
            std::filesystem::path(PATHRIFT_TEST_FIXTURES) / "lane" / "content", saveDir_, 0});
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
    // What the battle asked of the screens, haptics and tutorial since the last call.
    std::vector<std::string> TakeSeamCalls() {
        auto& log = host_->System<Pathrift::LaneSeamLog>();
        auto out = log.calls;
        log.calls.clear();
        return out;
    }
    bool Logged(const std::string& text) const {
        for (const auto& e : engine::Log::Entries())
            if (e.text == text) return true;
        return false;
    }
    int CountLogged(const std::string& text) const {
        int n = 0;
        for (const auto& e : engine::Log::Entries()) n += e.text == text ? 1 : 0;
        return n;
    }

private:
    std::filesystem::path saveDir_;
    std::unique_ptr<engine::Host> host_;
};

}  // namespace lanetest
