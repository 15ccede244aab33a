#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class AssetDatabase;

// Reads the triangles of a glTF 2.0 model (.glb, or .gltf with its buffers beside it or embedded)
// into one list, in the model's own space: the default scene's node transforms are applied,
// vertex colours (COLOR_0) are multiplied by each primitive's base colour factor, missing normals
// are made flat. Every file it reads resolves inside the content folder. Textures are ignored.
class GltfReader {
public:
    explicit GltfReader(const AssetDatabase& assets) : assets_(assets) {}

    // `file` is relative to the content root. False, with one line saying why, when the file is
    // missing, not glTF, or holds data that does not add up (ranges, indices, kinds).
    bool Read(const std::string& file, std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices,
              std::string& why) const;

private:
    const AssetDatabase& assets_;
};

}  // namespace engine
