/*
 * Looks up the panel's close handler once in Awake, then on each primary press tells it to close
 * unless the UI selection lies within this object.
 */
#include "game/ui/CloseOnContextLoss.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace Skirmora {

void CloseOnContextLoss::Awake() {
    // If no object up to the root has a handler, the reference stays empty and presses outside do
    // nothing.
    for (engine::Transform* t = &transform(); t && !handler; t = t->Parent())
        handler = t->sceneObject().GetComponent<ICloseOutsideContextHandler>();
}

void CloseOnContextLoss::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    const engine::SceneObject* selected = engine::EventSystem::Current().CurrentSelectedGameObject();
    // No selection at all counts as outside.
    const bool inside =
        selected && (selected == &sceneObject() ||
                     (selected->ActiveInHierarchy() && selected->transform().IsChildOf(transform())));
    if (inside) return;
    if (ICloseOutsideContextHandler* h = handler.Get()) h->TriggerOutContextClose();
}

}  // namespace Skirmora
