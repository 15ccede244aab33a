// The browser page's entry point: loads the saves the browser kept, then starts the game on the
// page's animation frames.
#include <cstdio>
#include <memory>
#include <string>

#include <emscripten/emscripten.h>

#include "app/web/WebGame.h"
#include "platform/web/IdbfsStore.h"

namespace {

std::unique_ptr<app::WebGame>& Game() {
    static std::unique_ptr<app::WebGame> game;
    return game;
}

void Frame() {
    if (Game()) Game()->Frame();
}

void StartGame() {
    std::string error;
    Game() = app::WebGame::Start({}, error);
    if (!Game()) {
        std::fprintf(stderr, "pathrift: the game cannot start: %s\n", error.c_str());
        EM_ASM({
            if (Module.onStartFailed) Module.onStartFailed();
        });
        return;
    }
    emscripten_set_main_loop(Frame, 0, false);
}

const char* Keep(std::string text) {
    static std::string kept;
    kept = std::move(text);
    return kept.c_str();
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* pathrift_tap_targets() {
    return Keep(Game() ? Game()->TapTargets() : "null");
}
EMSCRIPTEN_KEEPALIVE const char* pathrift_status() {
    return Keep(Game() ? Game()->Status() : "null");
}
}

int main() {
    platform::IdbfsStore::Open("/save", StartGame);
    return 0;  // the page's runtime lives on: the saves load, then the frames run
}
