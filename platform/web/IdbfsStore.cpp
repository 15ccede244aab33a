#include "platform/web/IdbfsStore.h"

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"

namespace platform {

namespace {

struct StoreState {
    std::string dir;
    std::function<void()> loaded;
    SaveSync sync;
    bool retryTimer = false;
};

StoreState& S() {
    static StoreState s;
    return s;
}

double Now() {
    return emscripten_get_now() / 1000.0;
}

void OnWritten(const std::filesystem::path&) {
    S().sync.Written();
    IdbfsStore::Pump();
}

void RetryTimer(void*) {
    S().retryTimer = false;
    IdbfsStore::Pump();
}

}  // namespace

void IdbfsStore::Open(std::string dir, std::function<void()> loaded) {
    S().dir = std::move(dir);
    S().loaded = std::move(loaded);
    engine::SaveStore::SetWrittenHook(OnWritten);
    // clang-format off
    EM_ASM({
        const dir = UTF8ToString($0);
        try { FS.mkdir(dir); } catch (e) {}
        FS.mount(IDBFS, {}, dir);
        FS.syncfs(true, function(err) {
            const text = err ? String(err.message || err) : "";
            const ptr = allocateUTF8(text);
            Module._pathrift_idbfs_loaded(ptr);
            _free(ptr);
        });
    }, S().dir.c_str());
    // clang-format on
}

void IdbfsStore::LoadDone(const char* error) {
    if (error && *error)
        engine::Log::Error(
            fmt::format("Saves kept by the browser could not be read ({}); starting without them", error));
    if (auto loaded = std::move(S().loaded)) loaded();
}

void IdbfsStore::Pump() {
    auto& s = S();
    const double now = Now();
    if (s.sync.Due(now)) {
        s.sync.Started();
        // clang-format off
        EM_ASM({
            FS.syncfs(false, function(err) {
                const text = err ? String(err.message || err || "failed") : "";
                const ptr = allocateUTF8(text);
                Module._pathrift_idbfs_copied(ptr);
                _free(ptr);
            });
        });
        // clang-format on
    } else if (s.sync.Owed() && !s.sync.Running() && !s.retryTimer) {
        // A retry waits: the page may be hidden, with no frames to look again.
        s.retryTimer = true;
        emscripten_async_call(RetryTimer, nullptr, static_cast<int>((s.sync.RetryAt() - now) * 1000) + 1);
    }
}

void IdbfsStore::CopyDone(const char* error) {
    const bool ok = !error || !*error;
    S().sync.Finished(ok, Now(), ok ? std::string() : std::string(error));
    Pump();  // what was written during the copy, or the retry
}

const SaveSync& IdbfsStore::State() {
    return S().sync;
}

}  // namespace platform

extern "C" {
EMSCRIPTEN_KEEPALIVE void pathrift_idbfs_loaded(const char* error) {
    platform::IdbfsStore::LoadDone(error);
}
EMSCRIPTEN_KEEPALIVE void pathrift_idbfs_copied(const char* error) {
    platform::IdbfsStore::CopyDone(error);
}
}
