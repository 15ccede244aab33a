// `check` on small hostile content folders, one per shape of mistake a designer can make. Goal:
// any folder of at most 1 MB is checked within 2 s and 256 MB (see the max_rss_mb counter).
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "app/content/ContentCheck.h"
#include "app/content/ContentRefresh.h"
#include "engine/core/Host.h"
#include "game/GameRegistration.h"

namespace {

namespace fs = std::filesystem;

// The values index kShapeNames and are the benchmark's arguments, so a new shape needs a name at
// the same position, a case in MakeFolder and a wider DenseRange below.
enum Shape { BadListEntries, DuplicateParameters, TemplateChain, TemplateFanOut, BrokenUnitReferences };
const char* const kShapeNames[] = {"bad_list_entries", "duplicate_parameters", "template_chain",
                                   "template_fan_out", "broken_unit_references"};

// The parent folders are made first because ofstream does not create them.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// `actions` is spliced into a JSON array as it stands, so callers join the entries with commas and
// leave none at the end.
std::string Level(const std::string& actions) {
    return R"({"objects": [{"name": "Base", "components": [{"type": "Pathrift.Spawner", "spawnSequence": )"
           R"({"targetEnergy": 20, "loopDelay": 6, "spawnActions": [)" +
           actions + "]}}]}]}";
}

// Writes the folder of one shape; returns its size in bytes.
std::uintmax_t MakeFolder(const fs::path& root, Shape shape) {
    // The root is named after the process, so the shapes of one run share it; clearing it keeps
    // one shape's files out of the next.
    fs::remove_all(root);
    switch (shape) {
        case BadListEntries: {
            std::string actions;
            // Each entry has text where a number belongs. At 20 bytes with its comma, 20000
            // entries make about 400 KB, well under the 1 MB limit.
            for (int i = 0; i < 20000; ++i) actions += std::string(i ? "," : "") + R"({"spawnCount": "x"})";
            Write(root / "scenes/Level_1.json", Level(actions));
            break;
        }
        case DuplicateParameters: {
            std::string params;
            // All 5000 parameters share one name, so a check comparing every pair would make about
            // 12.5 million comparisons.
            for (int i = 0; i < 5000; ++i)
                params += std::string(i ? "," : "") + R"({"name": "Speed", "type": "Float"})";
            Write(root / "animators/Unit.json",
                  R"({"type": "AnimatorController", "parameters": [)" + params + R"(], "layers": []})");
            break;
        }
        case TemplateChain:
            // T10000 is a plain object and each later file builds on the one before, so T11999 has
            // 1999 templates beneath it. Starting at 10000 keeps the numbers at five digits, so
            // sorting by name follows the chain.
            for (int i = 0; i < 2000; ++i)
                Write(root / "templates" / ("T" + std::to_string(10000 + i) + ".json"),
                      i == 0 ? R"({"object": {"name": "A"}})"
                             : R"({"object": {"template": "templates/T)" + std::to_string(10000 + i - 1) +
                                   R"(", "children": [{"name": "c"}]}})");
            break;
        case TemplateFanOut:
            // Each file holds the previous one twice, so the expanded size doubles at every level:
            // D100 is 1 object, D101 is 3, D102 is 7, and D139 would be 2^40 - 1, over a trillion,
            // from 40 tiny files.
            for (int i = 0; i < 40; ++i) {
                const std::string prev = "templates/D" + std::to_string(100 + i - 1);
                Write(root / "templates" / ("D" + std::to_string(100 + i) + ".json"),
                      i == 0 ? R"({"object": {"name": "A"}})"
                             : R"({"object": {"name": "N", "children": [{"template": ")" + prev +
                                   R"("}, {"template": ")" + prev + R"("}]}})");
            }
            break;
        case BrokenUnitReferences: {
            // 1e400 is beyond the largest double, about 1.8e308. All 700 actions name this one
            // file, so the same broken unit is reached over and over.
            Write(root / "units/Broken.json", R"({"type": "Pathrift.UnitData", "price": 1e400})");
            std::string actions;
            for (int i = 0; i < 700; ++i)
                actions +=
                    std::string(i ? "," : "") + R"({"spawnUnitType": "units/Broken", "spawnCount": 1})";
            Write(root / "scenes/Level_1.json", Level(actions));
            break;
        }
    }
    std::uintmax_t bytes = 0;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) bytes += e.file_size();
    return bytes;
}

void BM_CheckContent(benchmark::State& state) {
    const auto shape = static_cast<Shape>(state.range(0));
    const fs::path root = fs::temp_directory_path() / ("pathrift-check-bench-" + std::to_string(::getpid()));
    const std::uintmax_t bytes = MakeFolder(root, shape);
    // A skipped state does not enter the loop below, but the code after it still runs and removes
    // the folder.
    if (bytes > 1024 * 1024) state.SkipWithError("the folder is larger than 1 MB");
    std::size_t errors = 0, files = 0;
    // The host is built and torn down inside the loop, so both count towards the time, as does the
    // check itself; writing the folder does not.
    for (auto _ : state) {
        // What `pathrift check` does.
        engine::Host host({root, {}, 0});
        game::RegisterGameTypes();
        auto found = app::CheckAllContent(files);
        auto computed = app::RefreshComputedFields(false);
        app::AppendUnique(found, computed.errors);
        app::AppendUnique(found, computed.stale);
        errors = found.size();
        benchmark::DoNotOptimize(errors);
    }
    fs::remove_all(root);
    rusage usage{};
    // Linux gives ru_maxrss in kilobytes, hence the division by 1024. It is the peak of the whole
    // process, so a shape's figure is at least that of the shapes run before it; run one shape
    // alone to see its own.
    getrusage(RUSAGE_SELF, &usage);
    state.SetLabel(kShapeNames[shape]);
    state.counters["kb"] = static_cast<double>(bytes) / 1024.0;
    state.counters["errors"] = static_cast<double>(errors);
    state.counters["max_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_CheckContent)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
