/*
 * Lists a renderer with the RenderWorld while it is enabled and manages its materials in two
 * parallel lists: the shared ones, and copies made on demand for this renderer alone. Index i
 * means the same slot in both. Setting shared materials writes into existing copies and makes no
 * new ones.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Renderer::OnEnable() {
    sceneObject().GetHost().System<RenderWorld>().Add(*this);
}

void Renderer::OnDisable() {
    if (auto* world = sceneObject().GetHost().FindSystem<RenderWorld>()) world->Remove(*this);
}

Material& Renderer::InstanceAt(std::size_t slot) {
    // Fills the slots below as well, to keep the indices matching: asking for slot 2 first makes
    // copies 0, 1 and 2. A slot without a shared material gets a default one.
    while (instances_.size() <= slot) {
        std::size_t i = instances_.size();
        const Material* shared = i < sharedMaterials_.size() ? sharedMaterials_[i] : nullptr;
        instances_.push_back(shared ? std::make_unique<Material>(*shared) : std::make_unique<Material>());
    }
    return *instances_[slot];
}

std::vector<Material*> Renderer::GetMaterials() {
    // Without shared materials there is still one slot, so the result is not empty.
    std::size_t count = sharedMaterials_.empty() ? 1 : sharedMaterials_.size();
    std::vector<Material*> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.push_back(&InstanceAt(i));
    return out;
}

void Renderer::SetSharedMaterial(const Material* material) {
    if (sharedMaterials_.empty())
        sharedMaterials_.push_back(material);
    else
        sharedMaterials_[0] = material;
    if (!instances_.empty()) *instances_[0] = material ? *material : Material{};
}

// If the new list is shorter, copies beyond its end keep their old values.
void Renderer::SetSharedMaterials(std::vector<const Material*> materials) {
    sharedMaterials_ = std::move(materials);
    // Copies already handed out keep their address and take the new values.
    for (std::size_t i = 0; i < instances_.size() && i < sharedMaterials_.size(); ++i)
        *instances_[i] = sharedMaterials_[i] ? *sharedMaterials_[i] : Material{};
}

Color Renderer::GetColor() const {
    // The copy wins once it exists; reading a colour does not create one.
    if (!instances_.empty()) return instances_[0]->GetColor();
    const Material* shared = SharedMaterial();
    return shared ? shared->GetColor() : Color::White();
}

void Renderer::SetColor(Color color) {
    GetMaterial().SetColor(color);
}

}  // namespace engine
