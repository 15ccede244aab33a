/*
 * Forwards a component's requests to its scene object and that object's host, which runs the
 * routines and reacts to enabling; object_ must therefore be set before these calls.
 */
#include "engine/core/Component.h"

#include <fmt/format.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again must not notify the host.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    object_->GetHost().OnComponentEnabledChanged(*this);
}

// Reports the delivered OnEnable state, which can differ from Enabled().
bool Component::IsActiveAndEnabled() const {
    return enabledState_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!object_->ActiveInHierarchy()) {
        Log::Error(
            fmt::format("Routine could not be started on '{}': the object is inactive", object_->Name()));
        return {};
    }
    return object_->GetHost().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle) object_->GetHost().Routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() {
    object_->GetHost().Routines().StopAllOf(*this);
}

}  // namespace engine
