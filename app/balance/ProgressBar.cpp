/*
 * Shows how far a batch of jobs has come, as text on a C stream. Update measures the time since
 * construction, lets Text build the line, and then redraws it or writes a new one; Finish ends a
 * redrawn line. A null stream turns the output off.
 */
#include "app/balance/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace app {

namespace {

std::string Clock(double seconds) {
    const long s = std::lround(std::max(0.0, seconds));
    return fmt::format("{}:{:02}", s / 60, s % 60);
}

}  // namespace

ProgressBar::ProgressBar(std::FILE* out, std::string what, bool terminal)
    : out_(out), what_(std::move(what)), terminal_(terminal), start_(std::chrono::steady_clock::now()) {}

std::string ProgressBar::Text(const std::string& what, int done, int total, double elapsed) {
    constexpr int kWidth = 30;
    // A total of 0 counts as complete, which also avoids the division.
    const double part = total > 0 ? std::clamp(static_cast<double>(done) / total, 0.0, 1.0) : 1.0;
    const int filled = static_cast<int>(part * kWidth);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kWidth - filled), '-');
    // Assumes the average pace goes on: 5 of 20 done in 60 s leaves 12 s × 15, shown as "~3:00".
    std::string left = done > 0 ? "~" + Clock(elapsed / done * (total - done)) : "?";
    return fmt::format("{} [{}] {}/{} {}  {} elapsed  {} left", "balance", bar, done, total, what,
                       Clock(elapsed), left);
}

void ProgressBar::Update(int done, int total) {
    if (!out_) return;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const std::string text = Text(what_, done, total, elapsed);
    if (terminal_) {
        // The escape sequence clears the rest of the line, so a shorter text leaves no remains.
        std::fprintf(out_, "\r%s\033[K", text.c_str());
        drawn_ = true;
    } else {
        // Integer division: 7 of 40 is tenth 1. Because lastTenth_ starts at -1, the first call
        // writes a line even at 0.
        const int tenth = total > 0 ? done * 10 / total : 10;
        if (tenth == lastTenth_) return;
        lastTenth_ = tenth;
        std::fprintf(out_, "%s\n", text.c_str());
    }
    std::fflush(out_);
}

void ProgressBar::Finish() {
    if (out_ && terminal_ && drawn_) std::fputc('\n', out_);
}

}  // namespace app
