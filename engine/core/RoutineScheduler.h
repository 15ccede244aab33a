#pragma once
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class SceneObject;

// Keeps the running routines and resumes them in frame phase 7.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait; an empty handle if it already finished.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component& owner);
    void StopAllOn(const SceneObject& object);
    bool IsRunning(RoutineHandle handle) const;
    void ResumeDue();
    std::size_t Count() const;

private:
    struct Entry {
        std::uint64_t id;
        Routine::Handle handle;
        const Component* owner;
        const SceneObject* object;
        bool stopped = false;
        bool running = false;
    };
    bool Due(const Entry& e) const;
    void Run(std::size_t index);
    void Sweep();

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // > 0 while routines are being resumed
};

}  // namespace engine
