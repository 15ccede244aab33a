/*
 * Keeps the host's RenderWorld told of a light while it is enabled; disabling skips the removal if
 * no world is found.
 */
#include "engine/render/Light.h"

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Light::OnEnable() {
    sceneObject().GetHost().System<RenderWorld>().Add(*this);
}

void Light::OnDisable() {
    if (auto* world = sceneObject().GetHost().FindSystem<RenderWorld>()) world->Remove(*this);
}

}  // namespace engine
