#pragma once
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// A model drawn with its materials; the mesh is named for the front ends.
class MeshRenderer : public Renderer {
public:
    std::string mesh;
    bool castShadows = true;

    static void Describe(Fields<MeshRenderer>& f) {
        Renderer::Describe(f);
        f.Add("mesh", &MeshRenderer::mesh).Add("castShadows", &MeshRenderer::castShadows);
    }
};

}  // namespace engine
