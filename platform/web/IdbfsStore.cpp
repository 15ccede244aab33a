#include "platform/web/IdbfsStore.h"

#include <set>

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"

namespace platform {

namespace {

struct StoreState {
    std::string dir;
    std::set<std::string> written;  // paths not yet copied
    std::set<std::string> copying;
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

void OnWritten(const std::filesystem::path& path) {
    S().written.insert(path.string());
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
        s.copying.swap(s.written);
        s.written.clear();
        std::string paths;
        for (const auto& p : s.copying) paths += p + '\n';
        // The files go to IDBFS's own store in one transaction issued now, not after the
        // asynchronous comparison a full sync makes first: the fewest steps, for a page being
        // hidden. A file gone since (moved aside as corrupt) is removed from the store.
        // clang-format off
        EM_ASM({
            const dir = UTF8ToString($0);
            const paths = UTF8ToString($1).split('\n').filter((p) => p);
            const done = (err) => {
                const ptr = allocateUTF8(err ? String(err.message || err.name || err) : "");
                Module._pathrift_idbfs_copied(ptr);
                _free(ptr);
            };
            try {
                const db = IDBFS.dbs[dir];
                if (!db) throw new Error("the save store is not open");
                const tx = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
                const store = tx.objectStore(IDBFS.DB_STORE_NAME);
                tx.oncomplete = () => done(null);
                tx.onabort = () => done(tx.error || "the transaction was aborted");
                for (const path of paths) {
                    IDBFS.loadLocalEntry(path, (err, entry) => {
                        if (err) IDBFS.removeRemoteEntry(store, path, () => {});
                        else IDBFS.storeRemoteEntry(store, path, entry, () => {});
                    });
                }
            } catch (e) {
                setTimeout(() => done(e), 0);
            }
        }, s.dir.c_str(), paths.c_str());
        // clang-format on
    } else if (s.sync.Owed() && !s.sync.Running() && !s.retryTimer) {
        // A retry waits: the page may be hidden, with no frames to look again.
        s.retryTimer = true;
        emscripten_async_call(RetryTimer, nullptr, static_cast<int>((s.sync.RetryAt() - now) * 1000) + 1);
    }
}

void IdbfsStore::CopyDone(const char* error) {
    const bool ok = !error || !*error;
    // What a failed copy carried is owed again, with what was written meanwhile.
    if (!ok) S().written.insert(S().copying.begin(), S().copying.end());
    S().copying.clear();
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
