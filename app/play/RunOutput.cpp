/*
 * Keeps the shared output and tally of a run: finished levels are counted into the summary, and
 * log entries are counted and forwarded, then dropped.
 */
#include "app/play/RunOutput.h"

#include "engine/core/Log.h"

namespace app {

void RunOutput::Print(std::FILE* out, const std::string& line) {
    if (!out) return;
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

void RunOutput::DrainLog(PlaySummary& summary, std::FILE* log) {
    for (const auto& e : engine::Log::Entries()) {
        if (e.level == engine::LogLevel::Error) ++summary.errors;
        if (e.level != engine::LogLevel::Info && log)
            std::fprintf(log, "[%s] %s\n", engine::Log::LevelName(e.level), e.text.c_str());
    }
    // Draining happens after every frame, so without this the same errors would be counted again
    // each time.
    engine::Log::Clear();
}

void RunOutput::Count(PlaySummary& summary, const LevelResult& level) {
    // Any result other than "victory" or "defeat" is tallied as a timeout.
    if (level.result == "victory")
        ++summary.victories;
    else if (level.result == "defeat")
        ++summary.defeats;
    else
        ++summary.timeouts;
    summary.levels.push_back(level);
}

}  // namespace app
