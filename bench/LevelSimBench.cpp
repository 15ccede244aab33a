#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/play/PlayRunner.h"

namespace fs = std::filesystem;

namespace {

// The real content once it has levels, else the runner's small test content.
fs::path ContentWithLevels() {
    const fs::path real = PATHRIFT_CONTENT_DIR;
    if (fs::exists(real / "scenes/Level_1.json")) return real;
    return fs::path(PATHRIFT_TEST_FIXTURES) / "runner/content";
}

}  // namespace

// Level 1 from a fresh save, played by the greedy player from the start button to the result.
// x_realtime: simulated seconds per second of the machine, i.e. how many times faster than real
// time the level runs.
static void BM_LevelSimulation(benchmark::State& state) {
    const fs::path content = ContentWithLevels();
    const fs::path saves = fs::temp_directory_path() / ("pathrift-bench-" + std::to_string(::getpid()));
    double simulated = 0;
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(saves);
        app::PlayOptions options;
        options.contentRoot = content;
        options.saveDirectory = saves;
        options.levels = 1;
        options.bot = "greedy";
        state.ResumeTiming();
        app::PlayRunner runner(options);
        const app::PlaySummary summary = runner.Run();
        simulated += static_cast<double>(summary.frames) * app::PlayRunner::kFrameSeconds;
        if (!summary.levels.empty()) gameSeconds = summary.levels.front().gameSeconds;
        benchmark::DoNotOptimize(summary.frames);
    }
    fs::remove_all(saves);
    state.counters["x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["level_game_seconds"] = gameSeconds;
    state.SetLabel(content == fs::path(PATHRIFT_CONTENT_DIR) ? "real content" : "runner test content");
}
// No fixed minimum time, so the smoke run in the tests plays one level; measure with
// --benchmark_min_time=2 for steady figures.
BENCHMARK(BM_LevelSimulation)->Unit(benchmark::kMillisecond);
