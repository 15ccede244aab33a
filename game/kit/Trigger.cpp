/*
 * Passes each collider callback through the layer mask, then reports it first to the code event
 * and then to the wired callback.
 */
#include "game/kit/Trigger.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/kit/LayerMaskExtensions.h"

namespace TARVENGameKit {

void Trigger::Awake() {
    if (!GetComponent<engine::Collider>())
        engine::Log::Error("Trigger on '" + sceneObject().Name() + "' needs a collider on the same object");
}

bool Trigger::Counts(const engine::Collider& other) const {
    return LayerMaskExtensions::Contains(masksToCheck, other.sceneObject().Layer());
}

void Trigger::OnTriggerEnter(engine::Collider& other) {
    // Only entering is gated by isTriggered; stay and exit reports keep coming after a one-time
    // trigger has fired.
    if (isTriggered || !Counts(other)) return;
    OnEnter.Raise(other);
    onEnter.Invoke();
    if (triggerOnce) isTriggered = true;
}

void Trigger::OnTriggerStay(engine::Collider& other) {
    if (!Counts(other)) return;
    OnStay.Raise(other);
    onStay.Invoke();
}

void Trigger::OnTriggerExit(engine::Collider& other) {
    if (!Counts(other)) return;
    OnExit.Raise(other);
    onExit.Invoke();
}

}  // namespace TARVENGameKit
