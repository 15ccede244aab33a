#pragma once
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

// A model drawn with its materials. `mesh` names the asset content/meshes/NAME.json.
class MeshRenderer : public Renderer {
public:
    std::string mesh;
    bool castShadows = true;

    // The mesh to draw: one built at run time when set, else the named mesh, loaded on first use;
    // nullptr when the name is empty or the file is missing or bad (the load logs why once).
    const Mesh* MeshAsset() const;
    // Draws a mesh made at run time (a ribbon along a spline) instead of the named one; its maker
    // keeps it alive and clears it (nullptr) before it goes.
    void SetBuiltMesh(const Mesh* built) { built_ = built; }

    static void Describe(Fields<MeshRenderer>& f) {
        Renderer::Describe(f);
        f.Add("mesh", &MeshRenderer::mesh).Add("castShadows", &MeshRenderer::castShadows);
    }

private:
    mutable std::string resolvedName_;
    mutable const Mesh* resolved_ = nullptr;
    const Mesh* built_ = nullptr;
};

}  // namespace engine
