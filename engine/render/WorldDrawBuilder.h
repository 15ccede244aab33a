#pragma once
#include <map>
#include <tuple>

#include "engine/render/FrameDrawList.h"
#include "engine/render/RenderWorld.h"

namespace engine {

class Camera;
class LineRenderer;
class Material;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;

// Turns the registered world renderers into the batches of one view: objects that share a
// mesh, a shading and a pass go into one batch; passes in drawing order (opaque, shadows,
// outlines, transparent), transparent instances far to near.
class WorldDrawBuilder {
public:
    WorldDrawBuilder(const RenderWorld& world, const RenderWorld::Settings& settings)
        : world_(world), settings_(settings) {}

    // Fills the view's camera, light and batches from the main camera; false without one.
    bool Build(const Camera* camera, float aspect, DrawView& view);

    // The colour a material draws with: its base colour, tinted by the owner's colour when it
    // has "_EnemyFill".
    static glm::vec4 MaterialColor(const Material* m, const RenderWorld::Settings& s);

private:
    MeshBatch& BatchFor(const Mesh* mesh, MeshShading shading, MeshPass pass);
    void AddMesh(const MeshRenderer& r);
    void AddSprite(const SpriteRenderer& r);
    void AddLine(const LineRenderer& r);
    void AddParticles(const ParticleSystem& p);
    void AddShadow(const glm::mat4& model, const Mesh& mesh);

    const RenderWorld& world_;
    const RenderWorld::Settings& settings_;
    DrawView* view_ = nullptr;
    glm::vec3 eye_{0.f};
    std::map<std::tuple<int, const Mesh*, int>, std::size_t> index_;
};

}  // namespace engine
