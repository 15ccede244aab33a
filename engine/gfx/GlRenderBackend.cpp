/*
 * Turns a FrameDrawList into OpenGL ES calls: Create links two shader programs and makes the
 * shared buffers, then Draw clears the target, draws the instanced mesh batches of each view and
 * lays the UI on top. Mesh data go to the GPU on first use and the font when it changes; both
 * caches are keyed by address and emptied when the world id changes. The steps rely on GL state
 * left by earlier ones, notably vertex array bindings and the stencil state, so their order
 * matters.
 */
#include "engine/gfx/GlRenderBackend.h"

#include <cstddef>
#include <vector>

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/FontAtlas.h"
#include "engine/render/FrameDrawList.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Attributes 0 to 2 advance per vertex, 3 to 8 per instance. The model matrix arrives as four
// columns because one attribute holds at most a vec4. These location numbers must match the
// FloatAttribute calls in Upload and DrawViews.
const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in float iHit;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out float vHit;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
    vNormal = mat3(model) * aNormal;
    vColor = aColor * iColor;
    vHit = iHit;
}
)";

// vHit blends the colour towards white and leaves alpha alone. uLightDir points the way the light
// travels, hence the minus. With ambient 0.35 and light colour 1, a surface facing the light gets
// 0.35 + 0.65 = 1.0 of its albedo, and one facing away gets 0.35.
const char* kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
in float vHit;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 albedo = mix(vColor.rgb, vec3(1.0), vHit);
    vec3 color = albedo;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uLightDir), 0.0);
        color = albedo * (uAmbient + uLightColor * diffuse * 0.65);
    }
    fragColor = vec4(color, vColor.a);
}
)";

// Positions are in pixels with the origin at the bottom left: on a screen 800 wide, x = 200
// becomes 200 / 800 * 2 - 1 = -0.5 in clip space.
const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in float aRadius;
layout(location = 6) in float aKind;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalf;
out float vRadius;
out float vKind;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vHalf = aHalf;
    vRadius = aRadius;
    vKind = aKind;
}
)";

// Coverage comes from the atlas for glyphs (kind above 0.5), from the distance to a rounded box
// when a radius is set, and is 1 otherwise. For half size (50, 20) and radius 8, the middle of the
// right edge gives q = (8, -12), d = 0 and coverage 0.5; the corner (50, 20) gives q = (8, 8), d
// of about 3.3 and coverage 0. A uShapeClip of 0 discards nothing.
const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalf;
in float vRadius;
in float vKind;
uniform sampler2D uAtlas;
uniform float uShapeClip;
out vec4 fragColor;
void main() {
    float coverage = 1.0;
    if (vKind > 0.5) {
        coverage = texture(uAtlas, vUv).r;
    } else if (vRadius > 0.0) {
        vec2 q = abs(vLocal) - (vHalf - vec2(vRadius));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
        coverage = clamp(0.5 - d, 0.0, 1.0);
    }
    // A mask writes the stencil only inside its shape (the colour's alpha does not matter).
    if (coverage < uShapeClip) discard;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// Returns the shader id, or 0 with `error` set; a failed shader is deleted here, so the caller has
// nothing to free. A log longer than the buffer is cut short.
unsigned Compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = fmt::format("shader compile failed: {}", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Returns the program id, or 0 with `error` set and every object made on the way deleted.
unsigned Link(const char* vs, const char* fs, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; GL frees them together with the program,
    // so both exits below need not care about them.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = fmt::format("shader link failed: {}", log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// With a buffer bound, GL reads its pointer arguments as byte offsets into that buffer.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Describes one float attribute of the bound vertex array. The buffer bound to GL_ARRAY_BUFFER at
// this moment is recorded with it, so bind the right one first. A divisor of 1 advances the
// attribute once per instance, 0 once per vertex.
void FloatAttribute(GLuint index, int components, GLsizei stride, std::size_t offset, bool perInstance) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride, Offset(offset));
    glVertexAttribDivisor(index, perInstance ? 1 : 0);
}

}  // namespace

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(std::string& error) {
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend());
    // When Init stops halfway, the destructor frees what was already made; ids still 0 are
    // skipped.
    if (!backend->Init(error)) return nullptr;
    return backend;
}

bool GlRenderBackend::Init(std::string& error) {
    // A null version string is the sign that no context is current, so this comes before the other
    // GL calls.
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        error = "no current GL context";
        return false;
    }
    const GLubyte* renderer = glGetString(GL_RENDERER);
    rendererName_ = renderer ? reinterpret_cast<const char*>(renderer) : "";
    meshProgram_ = Link(kMeshVertex, kMeshFragment, error);
    if (!meshProgram_) return false;
    uiProgram_ = Link(kUiVertex, kUiFragment, error);
    if (!uiProgram_) return false;
    // Locations can be looked up only after linking. A uniform that is not found yields -1, which
    // glUniform calls ignore.
    meshViewProjection_ = glGetUniformLocation(meshProgram_, "uViewProjection");
    meshLit_ = glGetUniformLocation(meshProgram_, "uLit");
    meshLightDir_ = glGetUniformLocation(meshProgram_, "uLightDir");
    meshLightColor_ = glGetUniformLocation(meshProgram_, "uLightColor");
    meshAmbient_ = glGetUniformLocation(meshProgram_, "uAmbient");
    uiScreen_ = glGetUniformLocation(uiProgram_, "uScreen");
    uiAtlas_ = glGetUniformLocation(uiProgram_, "uAtlas");
    uiShapeClip_ = glGetUniformLocation(uiProgram_, "uShapeClip");

    glGenBuffers(1, &instanceBuffer_);

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiIbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // The index buffer binding is stored in the vertex array, so DrawUi gets uiIbo_ back just by
    // binding uiVao_. The GL_ARRAY_BUFFER binding is not stored that way and has to be bound again
    // before each upload.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    // Indices 0 to 6 match the layout locations in kUiVertex.
    FloatAttribute(0, 2, stride, offsetof(UiVertex, position), false);
    FloatAttribute(1, 2, stride, offsetof(UiVertex, uv), false);
    FloatAttribute(2, 4, stride, offsetof(UiVertex, color), false);
    FloatAttribute(3, 2, stride, offsetof(UiVertex, local), false);
    FloatAttribute(4, 2, stride, offsetof(UiVertex, halfSize), false);
    FloatAttribute(5, 1, stride, offsetof(UiVertex, radius), false);
    FloatAttribute(6, 1, stride, offsetof(UiVertex, kind), false);
    glBindVertexArray(0);

    // Until a font arrives the atlas is one empty texel.
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    const GLubyte none = 0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &none);
    // The default minifying filter expects mipmaps; without this the single-level texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL keeps errors until they are asked for, so this also reports one raised before Init was
    // called.
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = fmt::format("GL setup failed with error 0x{:x}", e);
        return false;
    }
    return true;
}

GlRenderBackend::~GlRenderBackend() {
    ReleaseMeshes();
    if (meshProgram_) glDeleteProgram(meshProgram_);
    if (uiProgram_) glDeleteProgram(uiProgram_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (uiVbo_) glDeleteBuffers(1, &uiVbo_);
    if (uiIbo_) glDeleteBuffers(1, &uiIbo_);
    if (uiVao_) glDeleteVertexArrays(1, &uiVao_);
    if (atlas_) glDeleteTextures(1, &atlas_);
}

// Uses only the GL ids and never follows the Mesh keys, which may point to freed meshes by now.
void GlRenderBackend::ReleaseMeshes() {
    for (auto& [mesh, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ibo);
    }
    meshes_.clear();
}

// Returns the GPU copy of a mesh, made on the first call for its address. The mesh data are not
// read again while the entry lives. A first upload leaves the mesh's own vertex buffer bound to
// GL_ARRAY_BUFFER and no vertex array bound, so the caller must bind both afterwards.
const GlRenderBackend::GpuMesh& GlRenderBackend::Upload(const Mesh& mesh) {
    auto it = meshes_.find(&mesh);
    if (it != meshes_.end()) return it->second;
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    FloatAttribute(0, 3, stride, offsetof(MeshVertex, position), false);
    FloatAttribute(1, 3, stride, offsetof(MeshVertex, normal), false);
    FloatAttribute(2, 4, stride, offsetof(MeshVertex, color), false);
    // Unbinding keeps a later index buffer binding from altering this mesh's vertex array.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(mesh.indices.size());
    // References into an unordered_map survive rehashing, so the result holds until ReleaseMeshes.
    return meshes_.emplace(&mesh, gpu).first->second;
}

// Fills the atlas texture from the frame's font, once per font address. Without a font the texture
// keeps its present content.
void GlRenderBackend::UploadFont(const FrameDrawList& frame) {
    if (!frame.font || frame.font == atlasSource_) return;
    const FontAtlas& font = *frame.font;
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Rows are one byte per texel and tightly packed; the default alignment of 4 would misread
    // widths that are not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.Width(), font.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.Pixels().data());
    atlasSource_ = frame.font;
}

void GlRenderBackend::Draw(const FrameDrawList& frame) {
    drawCalls_ = 0;
    if (frame.worldId != worldId_) {
        // Meshes and the font of another world may share addresses with freed ones.
        ReleaseMeshes();
        atlasSource_ = nullptr;
        worldId_ = frame.worldId;
    }
    glViewport(0, 0, frame.width, frame.height);
    // glClear obeys the scissor box and the depth and stencil write masks, and the previous frame
    // may have left these restricted. Colour writes are turned back on at the end of DrawUi
    // instead.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(frame.clearColor.x, frame.clearColor.y, frame.clearColor.z, frame.clearColor.w);
    // Depth and stencil share one buffer: clearing both together is the cheap clear.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    DrawViews(frame);
    DrawUi(frame);
}

// Works in two passes over the same batches: the first copies the instances into one buffer, the
// second draws. Both count `at` in the same way, so batches of 3, 5 and 2 instances start at 0, 3
// and 8 in each.
void GlRenderBackend::DrawViews(const FrameDrawList& frame) {
    if (frame.views.empty()) return;
    // Every instance of the frame in one buffer; each batch draws its stretch of it.
    std::size_t total = frame.InstanceCount();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Null data reserves new storage, so the driver need not wait for draws that still read the
    // old content.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * sizeof(MeshInstance)), nullptr,
                 GL_STREAM_DRAW);
    std::size_t at = 0;
    for (const auto& view : frame.views)
        for (const auto& batch : view.batches) {
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at * sizeof(MeshInstance)),
                            static_cast<GLsizeiptr>(batch.instances.size() * sizeof(MeshInstance)),
                            batch.instances.data());
            at += batch.instances.size();
        }

    glUseProgram(meshProgram_);
    // Both sides of a triangle are drawn, so the winding of mesh indices has no effect.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Alpha has its own factors so that the target's alpha stays right: 0.5 drawn over an opaque 1
    // gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    at = 0;
    for (const auto& view : frame.views) {
        glm::mat4 vp = view.projection * view.view;
        glUniformMatrix4fv(meshViewProjection_, 1, GL_FALSE, glm::value_ptr(vp));
        glUniform3fv(meshLightDir_, 1, glm::value_ptr(view.lightDirection));
        glUniform3fv(meshLightColor_, 1, glm::value_ptr(view.lightColor));
        glUniform3fv(meshAmbient_, 1, glm::value_ptr(view.ambient));
        for (const auto& batch : view.batches) {
            // The position moves on before the skip below; a batch without a usable mesh still has
            // its instances in the buffer, and later batches would otherwise read the wrong ones.
            const std::size_t first = at;
            at += batch.instances.size();
            if (batch.instances.empty() || !batch.mesh || batch.mesh->indices.empty()) continue;
            const bool blended = batch.pass == MeshPass::Shadow || batch.pass == MeshPass::Transparent;
            if (blended)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            // Blended batches are tested against depth but do not write it, so they cannot hide
            // what is drawn behind them later.
            glDepthMask(blended ? GL_FALSE : GL_TRUE);
            // A positive offset pushes outlines away from the viewer, so surfaces at the same
            // depth win. A negative one pulls shadows nearer, so they win over the ground they lie
            // on instead of flickering with it.
            if (batch.pass == MeshPass::Outline) {
                glEnable(GL_POLYGON_OFFSET_FILL);
                glPolygonOffset(2.f, 2.f);
            } else if (batch.pass == MeshPass::Shadow) {
                glEnable(GL_POLYGON_OFFSET_FILL);
                glPolygonOffset(-1.f, -1.f);
            } else {
                glDisable(GL_POLYGON_OFFSET_FILL);
            }
            glUniform1i(meshLit_, batch.shading == MeshShading::Lit ? 1 : 0);
            const GpuMesh& gpu = Upload(*batch.mesh);
            glBindVertexArray(gpu.vao);
            // Needed for each batch, because a first upload binds the mesh's vertex buffer, and
            // the attributes below would then point into that.
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
            // ES 3.0 has no draw call that takes a first instance, so the instance attributes are
            // pointed at the start of the batch instead.
            const std::size_t base = first * sizeof(MeshInstance);
            // One attribute for each matrix column: column c sits 16 * c bytes into the model and
            // goes to location 3 + c.
            for (int c = 0; c < 4; ++c)
                FloatAttribute(
                    static_cast<GLuint>(3 + c), 4, stride,
                    base + offsetof(MeshInstance, model) + sizeof(glm::vec4) * static_cast<std::size_t>(c),
                    true);
            FloatAttribute(7, 4, stride, base + offsetof(MeshInstance, color), true);
            FloatAttribute(8, 1, stride, base + offsetof(MeshInstance, hitFlash), true);
            glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(batch.instances.size()));
            ++drawCalls_;
        }
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

void GlRenderBackend::DrawUi(const FrameDrawList& frame) {
    // Nothing to draw also means no font upload; that waits for a frame with UI.
    if (frame.uiCommands.empty()) return;
    UploadFont(frame);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram_);
    glUniform2f(uiScreen_, static_cast<float>(frame.width), static_cast<float>(frame.height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glUniform1i(uiAtlas_, 0);
    // ApplyStencil sends the clip only when it changes, so it has to begin at the value that
    // belongs to no stencil test.
    glUniform1f(uiShapeClip_, 0.f);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.uiVertices.size() * sizeof(UiVertex)),
                 frame.uiVertices.data(), GL_STREAM_DRAW);
    // Goes into uiIbo_ through the vertex array bound above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.uiIndices.size() * sizeof(std::uint32_t)),
                 frame.uiIndices.data(), GL_STREAM_DRAW);
    UiStencil current;  // the state GL is in: no test
    for (const auto& cmd : frame.uiCommands) {
        // Skipped before any state is touched, so an empty command cannot cause a stencil switch.
        if (cmd.indexCount == 0) continue;
        if (cmd.scissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(cmd.scissor->x, cmd.scissor->y, cmd.scissor->width, cmd.scissor->height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Neighbouring commands with equal stencil settings share one switch.
        if (cmd.stencil != current) {
            ApplyStencil(cmd.stencil, current);
            current = cmd.stencil;
        }
        // The offset is in bytes: first index 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       Offset(cmd.firstIndex * sizeof(std::uint32_t)));
        ++drawCalls_;
    }
    glDisable(GL_SCISSOR_TEST);
    // Colour writes left off by a mask would stop the clear of the next frame.
    if (current.Active()) ApplyStencil(UiStencil{}, current);
    glBindVertexArray(0);
}

// `before` must be the state GL really holds, because the shape clip and the colour mask are sent
// only when they differ from it. The UI program has to be in use, since the clip is a uniform of
// it.
void GlRenderBackend::ApplyStencil(const UiStencil& s, const UiStencil& before) {
    if (!s.Active()) {
        glDisable(GL_STENCIL_TEST);
    } else {
        // The subtraction below maps the value 1 to GL_NEVER (0x200) and 8 to GL_ALWAYS (0x207).
        glEnable(GL_STENCIL_TEST);
        // Never..Always are GL_NEVER..GL_ALWAYS in order.
        const GLenum compare = GL_NEVER + (static_cast<GLenum>(s.compare) - 1);
        // Indexed by the numeric value of StencilOp, so the order must follow that enum; the mask
        // with 7 keeps the index inside the eight entries.
        static constexpr GLenum kOps[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                          GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
        glStencilFunc(compare, s.ref, s.readMask);
        // Only fragments that pass change the stencil; a failed test keeps the stored value.
        glStencilOp(GL_KEEP, GL_KEEP, kOps[static_cast<int>(s.pass) & 7]);
        glStencilMask(s.writeMask);
    }
    const bool writes = s.Active() && s.pass != StencilOp::Keep && s.writeMask != 0;
    const bool wrote = before.Active() && before.pass != StencilOp::Keep && before.writeMask != 0;
    // At 0.5 the shader discards fragments less than half covered, so a rounded mask has round
    // corners in the stencil too. GL would otherwise write it for the whole quad.
    if (writes != wrote) glUniform1f(uiShapeClip_, writes ? 0.5f : 0.f);
    // Without a stencil test colour is written whatever colorWrite says.
    const bool colour = !s.Active() || s.colorWrite;
    if (colour != (!before.Active() || before.colorWrite)) {
        const GLboolean on = colour ? GL_TRUE : GL_FALSE;
        glColorMask(on, on, on, on);
    }
}

}  // namespace engine
