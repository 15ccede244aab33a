#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/Material.h"

namespace engine {

// Base of everything drawn. Holds the shared materials it was given and, once asked for, its
// own copy of each, so that changing one renderer's material never shows on another.
class Renderer : public Component {
public:
    // This renderer's own copy of its first material, made on first use from the shared one (or
    // an empty material). The copy lives as long as the renderer and keeps its address.
    Material& GetMaterial() { return InstanceAt(0); }
    // Own copies of every material slot (at least one).
    std::vector<Material*> GetMaterials();

    const Material* SharedMaterial() const {
        return sharedMaterials_.empty() ? nullptr : sharedMaterials_[0];
    }
    const std::vector<const Material*>& SharedMaterials() const { return sharedMaterials_; }
    // Replaces the material of the first slot; an existing own copy takes the new values in place.
    void SetSharedMaterial(const Material* material);
    void SetSharedMaterials(std::vector<const Material*> materials);
    bool HasMaterialInstance() const { return !instances_.empty(); }
    // What is drawn: the own copy of the first slot once there is one, else the shared material.
    const Material* DrawnMaterial() const {
        return instances_.empty() ? SharedMaterial() : instances_[0].get();
    }

    // Drawn while enabled on an active object.
    void OnEnable() override;
    void OnDisable() override;

    // The colour this renderer shows: its own material's main colour unless a kind of renderer
    // has a colour of its own (sprites).
    virtual Color GetColor() const;
    virtual void SetColor(Color color);

    int sortingOrder = 0;

    template <class T>
    static void Describe(Fields<T>& f) {
        f.Add("materials", &Renderer::sharedMaterials_).Add("sortingOrder", &Renderer::sortingOrder);
    }

private:
    Material& InstanceAt(std::size_t slot);
    std::vector<const Material*> sharedMaterials_;
    std::vector<std::unique_ptr<Material>> instances_;
};

}  // namespace engine
