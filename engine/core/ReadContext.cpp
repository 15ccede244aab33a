/*
 * Tracks the JSON path of a read so that errors carry a pointer to their place, and queues work
 * together with the path it was queued at.
 */
#include "engine/core/ReadContext.h"

namespace engine {

namespace {
// Escapes one character at a time, so added tildes are not escaped again: "a/b~c" becomes
// "a~1b~0c".
std::string EscapePointerToken(const std::string& token) {
    std::string out;
    for (char c : token) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}
}  // namespace

ReadContext ReadContext::Nested() const {
    ReadContext nested(file_, errors_, assets_);
    nested.path_ = path_;
    return nested;
}

void ReadContext::Error(const std::string& message) {
    errors_.push_back({file_, Pointer(), message});
}

std::string ReadContext::Pointer() const {
    std::string out;
    for (const auto& p : path_) {
        out.push_back('/');
        out.append(EscapePointerToken(p));
    }
    return out;
}

void ReadContext::Defer(std::function<void(ReadContext&)> fn) {
    deferred_.push_back({path_, std::move(fn)});
}

void ReadContext::RunDeferred() {
    // Moved out first, so a callback that calls Defer cannot alter the list being looped over.
    auto list = std::move(deferred_);
    deferred_.clear();
    auto saved = path_;
    for (auto& d : list) {
        path_ = d.path;
        d.fn(*this);
    }
    path_ = saved;
}

}  // namespace engine
