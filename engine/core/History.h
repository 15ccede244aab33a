#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// What a headless service was asked to do, kept for tests and reports. It keeps at least the
// last kHistoryKeep entries and at most twice that, so a long run does not grow without end;
// dropping the oldest half at once keeps appending amortised constant time.
inline constexpr std::size_t kHistoryKeep = 4096;

template <class T>
void AppendToHistory(std::vector<T>& history, T entry) {
    if (history.size() >= 2 * kHistoryKeep)
        history.erase(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(kHistoryKeep));
    history.push_back(std::move(entry));
}

}  // namespace engine
