/*
 * Turns a primary press into calls on the components of one hit object. Hits come nearest first,
 * and the first object with a receiver ends the search.
 */
#include "engine/physics/ColliderTapSystem.h"

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/PointerBlock.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
bool Receives(const Component& c) {
    return (c.Hooks() & Component::HookPointerDown) && c.IsActiveAndEnabled() && !c.IsDestroying();
}
}  // namespace

void ColliderTapSystem::OnFrame(FramePhase phase) {
    if (phase != FramePhase::Pointer || !Input::GetMouseButtonDown(0)) return;
    glm::vec2 pointer = Input::MousePosition();
    if (PointerBlock::IsOverUI(pointer)) return;
    Camera* camera = Camera::Main();
    if (!camera) return;
    Ray ray = camera->ScreenPointToRay(pointer);
    auto hits = PhysicsWorld::Current().RaycastAll(ray, camera->farClipPlane);
    for (const RaycastHit& hit : hits) {
        // Gathered as Refs before any call, since a handler may destroy or disable a component
        // still waiting; each is tested again at its turn.
        std::vector<Ref<Component>> receivers;
        for (auto& c : hit.collider->sceneObject().Components())
            if (Receives(*c)) receivers.emplace_back(c.get());
        if (receivers.empty()) continue;
        for (auto& r : receivers)
            if (r && Receives(*r)) r->OnPointerDownOnCollider();
        // Stopping here also means no later hit is read after handlers ran, when its collider may
        // be gone.
        return;
    }
}

}  // namespace engine
