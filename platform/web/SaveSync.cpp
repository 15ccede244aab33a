/*
 * Keeps the state between copies: starting one clears the debt, so a write arriving meanwhile sets
 * it again and survives a successful finish.
 */
#include "platform/web/SaveSync.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace platform {

void SaveSync::Started() {
    running_ = true;
    owed_ = false;
}

void SaveSync::Finished(bool ok, double now, const std::string& error) {
    running_ = false;
    if (ok) {
        ++copies_;
        retryAt_ = 0;
        if (failing_) engine::Log::Info("Saves stored in the browser's storage again");
        failing_ = false;
        return;
    }
    ++failures_;
    owed_ = true;
    // With the default delay, a failure at 10 s makes the next copy due from 12 s.
    retryAt_ = now + retrySeconds_;
    failing_ = true;
    engine::Log::Error(
        fmt::format("Saves could not be stored in the browser's storage ({}); retrying in {} s",
                    error.empty() ? "no reason given" : error, retrySeconds_));
}

}  // namespace platform
