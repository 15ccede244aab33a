/*
 * Builds a mesh's triangles from its list of parts when the asset loads. Primitives are generated
 * by the MeshBuilder and models are read by GltfReader, and both gather in the one builder. A bad
 * part is reported and skipped, so a single load can list the faults of several parts.
 */
#include "engine/render/Mesh.h"

#include "engine/core/AssetDatabase.h"
#include "engine/render/GltfReader.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

void Mesh::OnLoaded(ReadContext& ctx) {
    if (parts.empty()) {
        ReadContext::Scope s(ctx, "parts");
        return ctx.Error("a mesh needs at least one part");
    }
    MeshBuilder builder;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        ReadContext::Scope scope(ctx, "parts");
        ReadContext::Scope index(ctx, std::to_string(i));
        const MeshPart& part = parts[i];
        std::string why;
        if (part.shape != MeshShape::Model) {
            if (!part.file.empty()) {
                ReadContext::Scope s(ctx, "file");
                ctx.Error("only a Model part reads a file");
            } else if (std::string field; !builder.AddPrimitive(part, field, why)) {
                ReadContext::Scope s(ctx, field);
                ctx.Error(why);
            }
            continue;
        }
        // The negated tests also catch NaN. A zero scale would leave Placement without an inverse,
        // which AddPlaced needs for the normals.
        if (!(part.size.x > 0.f) || !(part.size.y > 0.f) || !(part.size.z > 0.f)) {
            ReadContext::Scope s(ctx, "size");
            ctx.Error("expected positive scale factors");
            continue;
        }
        ReadContext::Scope s(ctx, "file");
        if (part.file.empty()) {
            ctx.Error("a Model part names its .glb or .gltf file");
            continue;
        }
        if (!ctx.Assets()) {
            ctx.Error("models load through the content folder");
            continue;
        }
        std::vector<MeshVertex> v;
        std::vector<std::uint32_t> t;
        if (!GltfReader(*ctx.Assets()).Read(part.file, v, t, why)) {
            ctx.Error(why);
            continue;
        }
        // The part's size acts here as a scale on the model's own units.
        builder.AddPlaced(v, t, MeshBuilder::Placement(part), part.color);
    }
    // With an error in the context the gathered triangles are dropped, so no half-built mesh is
    // handed over.
    if (!ctx.HasErrors()) builder.Finish(*this);
}

}  // namespace engine
