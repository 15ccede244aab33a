#pragma once
#include <chrono>
#include <cstdio>
#include <string>

namespace app {

// A one-line progress bar: done / total, time elapsed and an estimate of the time left. On a
// terminal it redraws its line; elsewhere (a log file) it writes a line at each tenth.
class ProgressBar {
public:
    ProgressBar(std::FILE* out, std::string what, bool terminal);
    void Update(int done, int total);
    // Ends the line on a terminal.
    void Finish();

    // The text of the bar, as drawn.
    static std::string Text(const std::string& what, int done, int total, double elapsedSeconds);

private:
    std::FILE* out_;
    std::string what_;
    bool terminal_;
    int lastTenth_ = -1;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace app
