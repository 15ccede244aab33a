#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/RenderBackend.h"
#include "engine/render/UiStencil.h"

namespace engine {

class Mesh;

// The OpenGL ES 3.0 back end: draws a FrameDrawList and nothing else, with GLSL ES 3.00
// shaders only, so the same code runs on desktop GLES, Mesa's software rasteriser and WebGL 2.
//
// Use: make a GLES 3 context current (headless EGL, an SDL window, a browser canvas), then
// `auto gl = GlRenderBackend::Create(error);` once, and every frame bind the framebuffer to
// draw into and call `gl->Draw(list)`: it sets the viewport to the list's size, clears,
// draws the views and then the UI (with the stencil test only for runs of masked UI). It leaves
// blending, depth and scissor state changed (the stencil test off, colour writes on), and
// keeps GPU buffers per mesh (dropped when a list of another world arrives). Destroy it while
// its context is still current.
class GlRenderBackend : public RenderBackend {
public:
    // Null with `error` set (one line) when the context lacks GLES 3 or a shader fails.
    static std::unique_ptr<GlRenderBackend> Create(std::string& error);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    void Draw(const FrameDrawList& frame) override;
    int LastDrawCalls() const override { return drawCalls_; }

    // The GL_RENDERER string of the context it was made in.
    const std::string& RendererName() const { return rendererName_; }

private:
    GlRenderBackend() = default;
    bool Init(std::string& error);
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    const GpuMesh& Upload(const Mesh& mesh);
    void ReleaseMeshes();
    void DrawViews(const FrameDrawList& frame);
    void DrawUi(const FrameDrawList& frame);
    void UploadFont(const FrameDrawList& frame);
    // Moves GL from the stencil state `before` to `s` (stencil test, write mask, colour writes,
    // and the shape clip of mask writes).
    void ApplyStencil(const UiStencil& s, const UiStencil& before);

    unsigned meshProgram_ = 0, uiProgram_ = 0;
    unsigned instanceBuffer_ = 0;
    unsigned uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    unsigned atlas_ = 0;
    const void* atlasSource_ = nullptr;
    std::uint64_t worldId_ = 0;
    int meshViewProjection_ = -1, meshLit_ = -1, meshLightDir_ = -1, meshLightColor_ = -1, meshAmbient_ = -1;
    int uiScreen_ = -1, uiAtlas_ = -1, uiShapeClip_ = -1;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    int drawCalls_ = 0;
    std::string rendererName_;
};

}  // namespace engine
