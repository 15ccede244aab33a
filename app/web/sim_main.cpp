// Plays levels headless in WebAssembly under node, as `pathrift play` does natively, so the two
// simulation speeds can be compared: pathrift_sim CONTENT_DIR SAVE_DIR [LEVELS].
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/play/PlayRunner.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: pathrift_sim CONTENT_DIR SAVE_DIR [LEVELS]\n");
        return 2;
    }
    app::PlayOptions options;
    options.contentRoot = argv[1];
    options.saveDirectory = argv[2];
    if (argc > 3) options.levels = std::atoi(argv[3]);
    if (auto problem = app::PlayRunner::CheckOptions(options)) {
        std::fprintf(stderr, "pathrift_sim: %s\n", problem->c_str());
        return 2;
    }
    if (auto problem = app::PlayRunner::PrepareSaveDirectory(options.saveDirectory)) {
        std::fprintf(stderr, "pathrift_sim: %s\n", problem->c_str());
        return 2;
    }
    app::PlayRunner runner(options);
    return app::PlayRunner::ExitStatus(runner.Run(stdout, stderr));
}
