#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The console: three levels, an optional echo to stderr, and a capture for tests.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Everything written since the last Clear (kept while capturing is on).
    static const std::vector<LogEntry>& Entries();
    static void SetCapture(bool on);
    static void Clear();
    static void SetEcho(bool on, LogLevel minimum = LogLevel::Info);
    static int Count(LogLevel level);
    static const char* LevelName(LogLevel level);
    static void Reset();  // program-start state: capture on, echo off, empty
};

}  // namespace engine
