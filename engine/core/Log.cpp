/*
 * Sends each message through Write, which counts it, then stores it and echoes it as the settings
 * allow. All of it works on one shared state.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
struct LogState {
    std::vector<LogEntry> entries;
    bool capture = true;
    bool echo = false;
    LogLevel echoMinimum = LogLevel::Info;
    int counts[3] = {0, 0, 0};
};
// Built on first use, so logging from another file's static initializers finds it ready.
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // Indexed by the level's value, so a new level needs a larger counts array. Messages are
    // counted even while capture is off.
    s.counts[static_cast<int>(level)]++;
    if (s.capture) s.entries.push_back({level, std::string(text)});
    // A string_view need not end in a zero byte, hence the explicit length.
    if (s.echo && level >= s.echoMinimum)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

const std::vector<LogEntry>& Log::Entries() {
    return State().entries;
}
void Log::SetCapture(bool on) {
    State().capture = on;
}
// Leaves the capture and echo settings alone.
void Log::Clear() {
    auto& s = State();
    s.entries.clear();
    s.counts[0] = s.counts[1] = s.counts[2] = 0;
}
void Log::SetEcho(bool on, LogLevel minimum) {
    State().echo = on;
    State().echoMinimum = minimum;
}
int Log::Count(LogLevel level) {
    return State().counts[static_cast<int>(level)];
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Reset() {
    Clear();
    SetCapture(true);
    // The default argument also puts the echo minimum back to Info.
    SetEcho(false);
}

}  // namespace engine
