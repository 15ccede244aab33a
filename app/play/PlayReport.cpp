/*
 * Turns a finished level or a finished run into text, as a one-line JSON object for programs or as
 * aligned text for people. Nothing is kept between calls: the result depends on the struct passed
 * in alone, and it comes without a final newline, which RunOutput::Print adds. PlayRunner also
 * keeps the JSON of the reported levels and hands it to the replay's Compare when the run closes,
 * so a changed key or rounding there affects more than the printed output.
 */
#include "app/play/PlayReport.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace app {

namespace {
// Scales to milliseconds, rounds to a whole number and scales back: 12.34567 becomes 12346, then
// 12.346.
double Rounded(double seconds) {
    return std::round(seconds * 1000.0) / 1000.0;
}
}  // namespace

std::string PlayReport::LevelJson(const LevelResult& l) {
    nlohmann::ordered_json j;
    j["level"] = l.level;
    j["scene"] = l.scene;
    j["result"] = l.result;
    j["game_seconds"] = Rounded(l.gameSeconds);
    j["units_deployed"] = l.unitsDeployed;
    j["enemies_killed"] = l.enemiesKilled;
    // Lane and field results carry different keys, so a reader of the JSON must test for a key
    // before using it.
    if (l.field) {
        j["bases_taken"] = l.basesTaken;
    } else {
        j["player_base_health"] = l.playerBaseHealth;
        j["energy_spent"] = l.energySpent;
        j["energy_left"] = l.energyLeft;
    }
    return j.dump();
}

std::string PlayReport::SummaryJson(const PlaySummary& s) {
    nlohmann::ordered_json j;
    j["summary"] = true;
    j["levels_played"] = s.levels.size();
    j["victories"] = s.victories;
    j["defeats"] = s.defeats;
    j["timeouts"] = s.timeouts;
    j["saved_level"] = s.savedLevel;
    // This key and "failure" below appear only when there is something to tell.
    if (!s.saveFailure.empty()) j["save_failure"] = s.saveFailure;
    j["game_seconds"] = Rounded(s.gameSeconds);
    j["real_seconds"] = Rounded(s.realSeconds);
    // Frames stand for 1/60 s each, so 36000 frames are 600 s, and played in 2 s they give 300.
    // Frames are used because gameSeconds is scaled time, which the speed switch would inflate.
    // The test avoids dividing by zero.
    j["speedup"] = s.realSeconds > 0 ? std::round(s.frames / 60.0 / s.realSeconds) : 0.0;
    j["frames"] = s.frames;
    j["taps"] = s.taps;
    j["errors"] = s.errors;
    // Created up front so that a run without fallbacks prints an empty object instead of lacking
    // the key.
    j["fallbacks"] = nlohmann::ordered_json::object();
    for (const auto& [name, count] : s.fallbacks) j["fallbacks"][name] = count;
    if (!s.failure.empty()) j["failure"] = s.failure;
    return j.dump();
}

std::string PlayReport::LevelLine(const LevelResult& l) {
    if (l.field)
        return fmt::format("level {:>3}  {:<10} {:<8} {:7.1f} s  deployed {:3}  killed {:3}  bases {:2}",
                           l.level, l.scene, l.result, l.gameSeconds, l.unitsDeployed, l.enemiesKilled,
                           l.basesTaken);
    return fmt::format("level {:>3}  {:<10} {:<8} {:7.1f} s  deployed {:3}  killed {:3}  base {:4}", l.level,
                       l.scene, l.result, l.gameSeconds, l.unitsDeployed, l.enemiesKilled,
                       l.playerBaseHealth);
}

std::string PlayReport::SummaryLine(const PlaySummary& s) {
    // Three cases: the save worked; it failed but an older save is still on disk; or it failed and
    // no level could be read back (savedLevel is 0).
    const std::string saved = s.saveFailure.empty() ? fmt::format("saved level {}", s.savedLevel)
                              : s.savedLevel > 0
                                  ? fmt::format("NOT SAVED (the file still holds level {})", s.savedLevel)
                                  : std::string("NOT SAVED (no save file)");
    std::string line =
        fmt::format("{} level(s): {} won, {} lost, {} timed out; {}; {:.0f} s of game in {:.2f} s ({:.0f}x)",
                    s.levels.size(), s.victories, s.defeats, s.timeouts, saved, s.gameSeconds, s.realSeconds,
                    s.realSeconds > 0 ? s.frames / 60.0 / s.realSeconds : 0.0);
    if (s.errors > 0) line += fmt::format("; {} error(s) logged", s.errors);
    // The map is sorted by name, so the text reads, say, "; fallback calls: deploy 3 start 1".
    if (!s.fallbacks.empty()) {
        line += "; fallback calls:";
        for (const auto& [name, count] : s.fallbacks) line += fmt::format(" {} {}", name, count);
    }
    // Each reason goes on a line of its own, so the summary can span three lines.
    if (!s.failure.empty()) line += "\nstopped: " + s.failure;
    if (!s.saveFailure.empty()) line += "\nnot saved: " + s.saveFailure;
    return line;
}

}  // namespace app
