#include "app/web/WebGame.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/gfx/GlRenderBackend.h"
#include "engine/render/RenderWorld.h"
#include "engine/services/Display.h"
#include "game/GameRegistration.h"
#include "game/lane/GameManager.h"
#include "game/units/lane/UnitData.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/web/IdbfsStore.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebEventPump.h"

namespace app {

namespace {

using Json = nlohmann::json;

double NowMs() {
    return emscripten_get_now();
}

}  // namespace

WebGame::WebGame(const Options& options) : host_({options.contentRoot, options.saveDirectory, 0}) {}

std::unique_ptr<WebGame> WebGame::Start(const Options& options, std::string& error) {
    const double started = NowMs();
    std::unique_ptr<WebGame> game(new WebGame(options));
    game->startedMs_ = started;
    game::RegisterGameTypes();
    game::ResetGameState();
    engine::Log::SetCapture(false);
    engine::Log::SetEcho(true, engine::LogLevel::Warning);

    game->canvas_ = platform::WebCanvas::Open(options.canvas, error);
    if (!game->canvas_) return nullptr;
    // Made while the canvas's context is current, and gone before it.
    game->gl_ = engine::GlRenderBackend::Create(error);
    if (!game->gl_) return nullptr;
    engine::Display::SetSize(game->canvas_->Width(), game->canvas_->Height());
    engine::Display::SetSafeArea(game->canvas_->SafeArea());
    if (!game->host_.Scenes().LoadScene("Main")) {
        error = "the main scene did not load";
        return nullptr;
    }

    WebGame* self = game.get();
    game->events_ = std::make_unique<platform::WebEventPump>(*game->canvas_, options.canvas);
    game->events_->onVisibility = [self](bool hidden) { self->Visibility(hidden); };
    game->events_->onGesture = [self] { self->Gesture(); };
    game->loop_ = std::make_unique<engine::FrameLoop>(game->host_);
    // One frame's worth of the page's events before each step, so a tap spans two frames.
    game->loop_->beforeStep.Add(engine::DelegateKey::Explicit(self),
                                [self] { self->events_->Input().FeedFrame(); });
    return game;
}

WebGame::~WebGame() {
    events_.reset();
    loop_.reset();
    gl_.reset();
    canvas_.reset();
}

void WebGame::Frame() {
    const double now = NowMs() / 1000.0;
    if (hidden_) {
        lastSeconds_ = now;
        return;
    }
    if (canvas_->Fit()) engine::Display::SetSize(canvas_->Width(), canvas_->Height());
    engine::Display::SetSafeArea(canvas_->SafeArea());
    // The first frame only draws: the time the page took to get here is not game time.
    if (lastSeconds_ >= 0) loop_->Advance(now - lastSeconds_);
    lastSeconds_ = now;
    // The game saves when paused, but a page being closed or reloaded gets its pause with no
    // time left to store the save; so a level reached is saved at once, while there is.
    const int level = view_.SavedLevel();
    if (savedLevel_ >= 0 && level != savedLevel_) Pathrift::GameManager::SaveGame();
    savedLevel_ = level;
    gl_->Draw(host_.System<engine::RenderWorld>().Build());
    ++frames_;
    if (firstFrameMs_ < 0) {
        firstFrameMs_ = NowMs() - startedMs_;
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    }
    platform::IdbfsStore::Pump();
}

void WebGame::Visibility(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    // Hidden: the game saves (the written hook starts the copy to storage at once, as no frame
    // may come before the tab is closed); visible: it goes on without catching up.
    host_.ApplicationPause(hidden);
    loop_->DropPending();
    lastSeconds_ = NowMs() / 1000.0;
}

void WebGame::Gesture() {
    // Browsers let a page start sound only from a user gesture.
    if (soundTried_) return;
    soundTried_ = true;
    auto output = platform::OpenAlOutput::Open();
    soundOn_ = output != nullptr;
    host_.System<engine::AudioManager>().SetOutput(std::move(output));
}

std::string WebGame::TapTargets() {
    view_.Refresh();
    const float ratio = canvas_->PixelRatio();
    const float cssHeight = canvas_->CssHeight();
    auto at = [&](const std::optional<glm::vec2>& p) -> Json {
        if (!p) return nullptr;
        return Json::array({p->x / ratio, cssHeight - p->y / ratio});
    };
    Json j;
    j["pixelRatio"] = ratio;
    j["startShown"] = view_.StartScreenShown();
    j["resultShown"] = view_.ResultScreenShown();
    j["tutorialShown"] = view_.TutorialShown();
    j["start"] = at(view_.StartButton());
    j["continue"] = at(view_.ContinueButton());
    j["popup"] = at(view_.UnlockPopup());
    j["pause"] = at(view_.PauseButton());
    Json tutorial = Json::array();
    for (const glm::vec2& p : view_.TutorialButtons()) tutorial.push_back(at(p));
    j["tutorial"] = tutorial;
    Json cards = Json::array();
    for (const auto& card : view_.Cards())
        cards.push_back({{"slot", card.slot},
                         {"price", card.unit ? card.unit->price : 0},
                         {"at", at(view_.CardTap(card))}});
    j["cards"] = cards;
    Json lanes = Json::array();
    for (const auto& lane : view_.Lanes())
        lanes.push_back(
            {{"selected", lane.selected}, {"at", at(lane.lane ? view_.LaneTap(*lane.lane) : std::nullopt)}});
    j["lanes"] = lanes;
    j["deploymentBlocked"] = view_.DeploymentBlocked();
    j["energy"] = view_.Energy();
    j["savedLevel"] = view_.SavedLevel();
    return j.dump();
}

std::string WebGame::Status() const {
    const auto& saves = platform::IdbfsStore::State();
    Json j;
    j["frames"] = frames_;
    j["steps"] = loop_ ? loop_->Steps() : 0;
    j["firstFrameMs"] = firstFrameMs_;
    j["hidden"] = hidden_;
    j["sound"] = soundOn_;
    j["saves"] = {{"copies", saves.Copies()}, {"failures", saves.Failures()}, {"settled", saves.Settled()}};
    return j.dump();
}

}  // namespace app
