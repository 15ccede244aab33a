#pragma once
#include <string>

namespace platform {

// When the save files are copied to the browser's lasting storage: after every write, one copy
// at a time. A write during a copy gets a copy of its own after it; a failed copy is logged and
// retried after a delay, and what it carried stays owed until a copy succeeds.
class SaveSync {
public:
    explicit SaveSync(double retrySeconds = 2.0) : retrySeconds_(retrySeconds) {}

    // A save file was written.
    void Written() { owed_ = true; }
    // Whether a copy should start at `now` (seconds).
    bool Due(double now) const { return owed_ && !running_ && now >= retryAt_; }
    // A copy started: it takes everything written so far.
    void Started();
    // The copy ended; a failure logs `error` once and schedules the retry.
    void Finished(bool ok, double now, const std::string& error = {});

    bool Owed() const { return owed_; }
    bool Running() const { return running_; }
    // Nothing written is waiting to be copied, and no copy is under way.
    bool Settled() const { return !owed_ && !running_; }
    // When a retry may start; 0 when none waits.
    double RetryAt() const { return retryAt_; }
    int Copies() const { return copies_; }
    int Failures() const { return failures_; }

private:
    double retrySeconds_;
    bool owed_ = false;
    bool running_ = false;
    double retryAt_ = 0;
    int copies_ = 0;
    int failures_ = 0;
    bool failing_ = false;
};

}  // namespace platform
