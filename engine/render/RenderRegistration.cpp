/*
 * Ties the names used in content to the render module's classes through the shared TypeRegistry,
 * asset types first and then components.
 */
#include "engine/render/RenderRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Icon.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SplineRibbon.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderTypes() {
    // Taken by reference, so that the entries land in the shared registry and not in a copy.
    auto& r = TypeRegistry::Get();
    // The string is what content refers to: changing it breaks content that uses the old name,
    // while the C++ class can be renamed without touching content.
    r.RegisterAsset<Material>("Material");
    r.RegisterAsset<AnimatorController>("AnimatorController");
    r.RegisterAsset<Mesh>("Mesh");
    r.RegisterAsset<Icon>("Icon");
    r.RegisterComponent<MeshRenderer>("MeshRenderer");
    r.RegisterComponent<SpriteRenderer>("SpriteRenderer");
    r.RegisterComponent<LineRenderer>("LineRenderer");
    r.RegisterComponent<SplineRibbon>("SplineRibbon");
    r.RegisterComponent<Light>("Light");
    r.RegisterComponent<ParticleSystem>("ParticleSystem");
    r.RegisterComponent<Animator>("Animator");
}

}  // namespace engine
