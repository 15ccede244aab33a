/*
 * Offers its own object to the health-bar library on Awake and withdraws it on destruction, unless
 * another container has taken its place.
 */
#include "engine/services/HealthBarContainer.h"

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/services/HealthBarLibrary.h"

namespace engine {

void HealthBarContainer::Awake() {
    Host::Current().System<HealthBarLibrary>().SetContainer(&sceneObject());
}

void HealthBarContainer::OnDestroy() {
    auto* lib = Host::Current().FindSystem<HealthBarLibrary>();
    if (lib && lib->Container() == &sceneObject()) lib->SetContainer(nullptr);
}

}  // namespace engine
