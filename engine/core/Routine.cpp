/*
 * Implements the coroutine side of delayed routines: ownership of the coroutine frame, exceptions,
 * and the awaiters. Awaiting one only records a wait in the routine's promise; whoever holds the
 * handle reads it and decides when to resume.
 */
#include "engine/core/Routine.h"

#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A throwing routine ends; the game keeps running.
    try {
        // Rethrown here so the catch clauses can tell std::exception, which has a message, from
        // other types.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(fmt::format("routine stopped by an exception: {}", e.what()));
    } catch (...) {
        Log::Error("routine stopped by an exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // Assigning over an owned coroutine frame would leak it, so it is destroyed before the
        // handle is taken over.
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    // The deadline is absolute: 2.5 seconds awaited at time 10 is stored as 12.5.
    h.promise().wait = {RoutineWait::Kind::Scaled, Time::Now() + seconds, Time::FrameCount(), {}};
}
void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::Real, Time::UnscaledNow() + seconds, Time::FrameCount(), {}};
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::NextFrame, 0.0, Time::FrameCount(), {}};
}
void WaitUntil::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::Until, 0.0, Time::FrameCount(), condition};
}

}  // namespace engine
