// One content file of the folder FUZZ_FOLDER, in a copy of the real content so that its
// references resolve: loaded (a scene: built and thrown away) the way `check` does. Any crash,
// sanitizer report, leak or an error without its file fails.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/EngineRegistration.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/GameRegistration.h"

namespace fs = std::filesystem;

namespace {
fs::path& Root() {
    static fs::path root;
    return root;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const fs::path shm = "/dev/shm";
    const fs::path base = fs::is_directory(shm) ? shm : fs::temp_directory_path();
    Root() = base / ("pathrift-fuzz-" + std::string(FUZZ_FOLDER) + "-" + std::to_string(::getpid()));
    fs::remove_all(Root());
    fs::copy(PATHRIFT_CONTENT_DIR, Root(), fs::copy_options::recursive);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Root(), ec);
    });
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 256 * 1024) return -1;  // far past any real file; keeps each run short
    const std::string relative = std::string(FUZZ_FOLDER) + "/Fuzz.json";
    {
        std::ofstream out(Root() / relative, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<engine::ContentError> errors;
    {
        engine::Host host({Root(), {}, 0});
        game::RegisterGameTypes();
        if (std::string(FUZZ_FOLDER) == "scenes") {
            if (engine::Scene* s = host.Scenes().BuildScene("Fuzz", errors)) host.Scenes().UnloadNow(*s);
        } else {
            host.Assets().LoadFile(relative, errors);
        }
    }
    for (const auto& e : errors)
        if (e.file.empty() || e.message.empty()) std::abort();
    engine::Log::Clear();
    return 0;
}
