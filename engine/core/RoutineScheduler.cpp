/*
 * Owns the coroutine frames of started routines and drives them: Start runs one to its first wait,
 * and ResumeDue runs those whose wait is over. Stopping only marks an entry; Sweep later destroys
 * the marked frames. While depth_ is above zero, Start and the Stop methods leave sweeping to the
 * outer call, because a routine may be stopping itself or others from inside its own code.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    // Release passes ownership of the coroutine frame to entries_; otherwise the Routine parameter
    // would destroy it on return.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    entries_.push_back({nextId_++, h, &owner, &owner.sceneObject()});
    RoutineHandle handle{entries_.back().id};
    Run(entries_.size() - 1);
    if (depth_ == 0) Sweep();
    // A routine that ended or was stopped during its first run gives an empty handle.
    return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::Run(std::size_t index) {
    // Handle and id are copied because resume can grow entries_ and invalidate references and
    // indices into it.
    Routine::Handle h = entries_[index].handle;
    std::uint64_t id = entries_[index].id;
    entries_[index].running = true;
    ++depth_;
    h.resume();  // may start or stop routines: entries_ can move
    --depth_;
    // Found again by id, since the entry may have moved. Its frame still exists here because Sweep
    // keeps entries marked running, so done() can be asked.
    for (auto& e : entries_) {
        if (e.id != id) continue;
        e.running = false;
        if (h.done()) e.stopped = true;
        break;
    }
}

bool RoutineScheduler::Due(const Entry& e) const {
    // The wait lives in the coroutine frame, not in entries_, so it stays valid if the until
    // condition starts a routine and the vector reallocates.
    const RoutineWait& w = e.handle.promise().wait;
    if (Time::FrameCount() <= w.frame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Scaled:
            // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0
            // and would otherwise miss that deadline by a frame.
            return Time::Now() >= w.deadline - 1e-9;
        case RoutineWait::Kind::Real:
            return Time::UnscaledNow() >= w.deadline - 1e-9;
        case RoutineWait::Kind::Until:
            return !w.until || w.until();
    }
    return true;
}

void RoutineScheduler::ResumeDue() {
    // Works from a snapshot of ids, so routines started during this pass are not visited until the
    // next one.
    std::vector<std::uint64_t> ids;
    ids.reserve(entries_.size());
    for (auto& e : entries_) ids.push_back(e.id);
    auto find = [this](std::uint64_t id) {
        return std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    };
    for (std::uint64_t id : ids) {
        auto it = find(id);
        if (it == entries_.end() || it->stopped) continue;
        // A condition may start or stop routines: nothing is swept meanwhile, and the list may move.
        ++depth_;
        bool due = Due(*it);
        --depth_;
        if (!due) continue;
        // Looked up again because the condition run by Due may have moved the entry or stopped it.
        it = find(id);
        if (it == entries_.end() || it->stopped) continue;
        Run(static_cast<std::size_t>(it - entries_.begin()));
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    // A stable partition keeps the survivors in start order, which is also the order they resume
    // in.
    auto keep = std::stable_partition(entries_.begin(), entries_.end(),
                                      [](const Entry& e) { return !e.stopped || e.running; });
    for (auto it = keep; it != entries_.end(); ++it) it->handle.destroy();
    entries_.erase(keep, entries_.end());
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    // Ids start at 1, so an empty handle with id 0 matches nothing.
    for (auto& e : entries_)
        if (e.id == handle.id) e.stopped = true;
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner == &owner) e.stopped = true;
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::StopAllOn(const SceneObject& object) {
    for (auto& e : entries_)
        if (e.object == &object) e.stopped = true;
    if (depth_ == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    // A stopped routine counts as not running even while its entry still waits to be swept.
    for (auto& e : entries_)
        if (e.id == handle.id) return !e.stopped;
    return false;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

}  // namespace engine
