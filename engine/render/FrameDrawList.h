#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/UiStencil.h"

namespace engine {

class Mesh;
class FontAtlas;

// One world object drawn by an instanced call: where it stands and how it is coloured.
struct MeshInstance {
    glm::mat4 model{1.f};
    glm::vec4 color{1.f};  // base colour, already tinted by the owner's colour
    float hitFlash = 0.f;  // 0..1 towards white
};

enum class MeshShading : std::uint8_t { Unlit, Lit };
enum class MeshPass : std::uint8_t {
    Opaque,       // depth written, no blending
    Shadow,       // blob shadows on the ground: blended, depth tested, not written
    Outline,      // after opaque, pushed back in depth so the object itself stays in front
    Transparent,  // after the outlines, blended, depth tested but not written
};

// Objects that share a mesh and a shading, drawn in one call.
struct MeshBatch {
    const Mesh* mesh = nullptr;  // never null: missing meshes are already replaced by the unit box
    MeshShading shading = MeshShading::Lit;
    MeshPass pass = MeshPass::Opaque;
    std::vector<MeshInstance> instances;
};

// The world seen through one camera.
struct DrawView {
    glm::mat4 view{1.f};
    glm::mat4 projection{1.f};
    glm::vec4 clearColor{0.f, 0.f, 0.f, 1.f};
    glm::vec3 lightDirection{0.f, -1.f, 0.f};  // where the light travels, normalised
    glm::vec3 lightColor{1.f};                 // colour times intensity
    glm::vec3 ambient{0.4f};
    std::vector<MeshBatch> batches;  // in drawing order: opaque, outline, transparent
};

// The kinds of UI vertex the one UI shader knows.
enum class UiVertexKind : std::uint8_t {
    Solid = 0,  // the colour, with corners rounded by `radius` (pixels) when above 0
    Glyph = 1,  // the colour times the font atlas coverage at uv
};

// A screen-space vertex: position in pixels (origin bottom left), atlas uv, colour, and for
// rounded rectangles the position relative to the rectangle's centre and its half size.
struct UiVertex {
    glm::vec2 position{0.f};
    glm::vec2 uv{0.f};
    glm::vec4 color{1.f};
    glm::vec2 local{0.f};
    glm::vec2 halfSize{0.f};
    float radius = 0.f;
    float kind = 0.f;  // UiVertexKind as a float, as GLSL ES 3.00 reads it
};

// Pixels, origin bottom left, as glScissor takes them.
struct ScissorRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScissorRect&) const = default;
};

// A run of UI triangles drawn in one call, clipped to the scissor rectangle when one is set and
// tested against (or writing) the stencil when its stencil state is active. A mask's run is
// drawn a second time, after its children, to clear its stencil bit: two commands may share a
// range of indices.
struct UiDrawCommand {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::optional<ScissorRect> scissor;
    UiStencil stencil;
};

// Everything one frame draws, bottom first: the views (world), then the UI in one vertex
// buffer (health bars, floating numbers, then the canvases by sort order). A back end draws it
// and nothing else; it is plain data, so tests can read it without a GPU.
struct FrameDrawList {
    int width = 0;
    int height = 0;
    glm::vec4 clearColor{0.f, 0.f, 0.f, 1.f};
    std::vector<DrawView> views;
    std::vector<UiVertex> uiVertices;
    std::vector<std::uint32_t> uiIndices;
    std::vector<UiDrawCommand> uiCommands;
    // The glyph atlas the UI's glyph vertices sample; null when the frame has no text.
    const FontAtlas* font = nullptr;
    // Changes whenever the world that made the list changes, so back ends drop what they keep
    // per mesh.
    std::uint64_t worldId = 0;

    // The calls a back end makes for this list: one per batch and per UI command.
    int DrawCalls() const;
    std::size_t InstanceCount() const;
    void Clear();
};

}  // namespace engine
