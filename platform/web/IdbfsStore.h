#pragma once
#include <functional>
#include <string>

#include "platform/web/SaveSync.h"

namespace platform {

// The save folder on the page's IndexedDB (emscripten's IDBFS): loaded once before the game
// starts, and copied back after every save file written (SaveStore's written hook), retried
// after a failure until it succeeds. One store per page.
class IdbfsStore {
public:
    // Mounts `dir` and starts loading what the browser kept; `loaded` runs when that is done
    // (also after a failed load, which is logged: the game then starts from no saves).
    static void Open(std::string dir, std::function<void()> loaded);
    // Starts a copy when one is due (after a write, or a failed copy's delay).
    static void Pump();
    static const SaveSync& State();

    // For the page's callbacks.
    static void LoadDone(const char* error);
    static void CopyDone(const char* error);
};

}  // namespace platform
