/*
 * Chooses what a renderer draws: a mesh set at run time wins over the named asset, which is looked
 * up once per name.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/render/Mesh.h"

namespace engine {

const Mesh* MeshRenderer::MeshAsset() const {
    if (built_) return built_;
    if (mesh.empty()) return nullptr;
    if (mesh != resolvedName_) {
        // Recorded before the load, so a null result is also kept until the name changes.
        resolvedName_ = mesh;
        Host* host = Host::TryCurrent();
        resolved_ = host ? host->Assets().Load<Mesh>("meshes/" + mesh + ".json") : nullptr;
    }
    return resolved_;
}

}  // namespace engine
