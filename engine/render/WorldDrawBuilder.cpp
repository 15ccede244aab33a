/*
 * Build fills one DrawView: camera matrices and light first, then batches gathered from the
 * world's renderers and particle systems, then two sorts that fix the drawing order. The Add
 * functions turn one component into model matrices and colours, and BatchFor finds or makes the
 * batch each instance goes into. They share view_, index_ and eye_, which Build sets before it
 * calls them, so they work only inside a Build call. index_ holds positions in the batch vector,
 * so sorting has to wait until the last instance is in.
 */
#include "engine/render/WorldDrawBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/OutlineEffect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

glm::vec4 ToVec(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// An alpha just under one still counts as opaque: 0.9995 is opaque, 0.99 is transparent.
bool Transparent(const glm::vec4& c) {
    return c.w < 0.999f;
}

// The outline shown around an object: its own, or its parent's (a lane and its ribbon).
const OutlineEffect* OutlineOf(const SceneObject& o) {
    // A hidden outline of the object's own does not block the parent's. The search stops one level
    // up, so a grandparent's outline is not used.
    if (auto* e = o.GetComponent<OutlineEffect>(); e && e->IsVisible()) return e;
    if (const Transform* p = o.transform().Parent())
        if (auto* e = p->sceneObject().GetComponent<OutlineEffect>(); e && e->IsVisible()) return e;
    return nullptr;
}

// floor rounds down, so a negative x also gives a fraction counted upwards: -0.25 gives 0.75.
float Fract(float x) {
    return x - std::floor(x);
}

}  // namespace

glm::vec4 WorldDrawBuilder::MaterialColor(const Material* m, const RenderWorld::Settings& s) {
    // Without a material the mesh draws white and opaque.
    if (!m) return glm::vec4(1.f);
    glm::vec4 c = ToVec(m->GetColor());
    static const int enemyFill = Material::PropertyToID("_EnemyFill");
    if (m->HasFloat(enemyFill)) {
        // 0 picks the ally colour, 1 the enemy colour, and values between blend them. The tint
        // multiplies the base colour and leaves alpha alone: a base of (0.5, 0.5, 0.5) with an
        // enemy colour of (1, 0, 0) gives (0.5, 0, 0) at 1.
        float t = std::clamp(m->GetFloat(enemyFill), 0.f, 1.f);
        c = glm::vec4(glm::vec3(c) * glm::mix(s.allyColor, s.enemyColor, t), c.w);
    }
    return c;
}

// The reference holds only until the next call, because push_back may move the batches. Callers
// therefore add their instance in the same statement and do not keep it.
MeshBatch& WorldDrawBuilder::BatchFor(const Mesh* mesh, MeshShading shading, MeshPass pass) {
    // Meshes are told apart by address, so two equal meshes at different addresses get separate
    // batches.
    auto key = std::make_tuple(static_cast<int>(pass), mesh, static_cast<int>(shading));
    auto it = index_.find(key);
    if (it != index_.end()) return view_->batches[it->second];
    // Taken before the push, the size is the position the new batch is about to get.
    index_.emplace(key, view_->batches.size());
    view_->batches.push_back({mesh, shading, pass, {}});
    return view_->batches.back();
}

void WorldDrawBuilder::AddShadow(const glm::mat4& model, const Mesh& mesh) {
    // The mesh's footprint, centred under it on the ground.
    glm::vec3 lo = mesh.boundsMin, hi = mesh.boundsMax;
    glm::vec3 centre = glm::vec3(model * glm::vec4((lo + hi) * 0.5f, 1.f));
    // The length of a matrix column is the world scale of that axis, so this is the width in world
    // units whatever the rotation.
    float sx = glm::length(glm::vec3(model[0])) * (hi.x - lo.x);
    float sz = glm::length(glm::vec3(model[2])) * (hi.z - lo.z);
    // About the footprint: blended pixels are what a software rasteriser pays for.
    float size = std::max(sx, sz) * 1.05f + 0.1f;
    // The disc stays at ground level however high the object is. The 0.02 lift keeps it from lying
    // in the same plane as the ground and flickering against it.
    glm::mat4 m = glm::translate(glm::mat4(1.f), {centre.x, settings_.groundHeight + 0.02f, centre.z});
    m = glm::scale(m, {size, 1.f, size});
    BatchFor(&builtin_meshes::SoftDisc(), MeshShading::Unlit, MeshPass::Shadow)
        .instances.push_back({m, {0.f, 0.f, 0.f, 0.4f}, 0.f});
}

void WorldDrawBuilder::AddMesh(const MeshRenderer& r) {
    const Mesh* mesh = r.MeshAsset();
    // A missing or empty mesh is replaced by a box, so the object stays visible and the shadow and
    // outline below have bounds to work with.
    if (!mesh || mesh->indices.empty() || mesh->vertices.empty()) mesh = &builtin_meshes::UnitBox();
    const Material* material = r.DrawnMaterial();
    static const int hitFill = Material::PropertyToID("_HitReactionFill");
    glm::vec4 color = MaterialColor(material, settings_);
    float hit = material ? std::clamp(material->GetFloat(hitFill), 0.f, 1.f) : 0.f;
    MeshShading shading = material && material->shader == "Unlit" ? MeshShading::Unlit : MeshShading::Lit;
    glm::mat4 model = r.transform().LocalToWorldMatrix();
    BatchFor(mesh, shading, Transparent(color) ? MeshPass::Transparent : MeshPass::Opaque)
        .instances.push_back({model, color, hit});
    if (r.castShadows) AddShadow(model, *mesh);
    if (const OutlineEffect* outline = OutlineOf(r.sceneObject())) {
        // A copy grown around the mesh's centre, drawn behind it.
        glm::vec3 centre = (mesh->boundsMin + mesh->boundsMax) * 0.5f;
        // Width 1 gives 1.08 and width 2 or more gives 1.16. Only x and z grow; the height stays
        // the same.
        float grow = 1.f + 0.08f * std::clamp(outline->Width(), 0.f, 2.f);
        // Read from the right: move the centre to the origin, grow, move back, then place in the
        // world. Without the two moves, a mesh whose origin is not at its centre would get an
        // outline shifted to one side.
        glm::mat4 m = model * glm::translate(glm::mat4(1.f), centre) *
                      glm::scale(glm::mat4(1.f), glm::vec3(grow, 1.f, grow)) *
                      glm::translate(glm::mat4(1.f), -centre);
        BatchFor(mesh, MeshShading::Unlit, MeshPass::Outline)
            .instances.push_back({m, ToVec(outline->color), 0.f});
    }
}

void WorldDrawBuilder::AddSprite(const SpriteRenderer& r) {
    // Any sprite name other than the two below draws the plain quad.
    const Mesh* mesh = &builtin_meshes::Quad();
    if (r.sprite == "ring") mesh = &builtin_meshes::Ring();
    if (r.sprite == "circle") mesh = &builtin_meshes::Disc();
    glm::vec4 color = ToVec(r.color);
    // The flip is on the right of the object's matrix, so it mirrors the sprite along its own axes
    // before it is rotated and placed.
    glm::mat4 model = r.transform().LocalToWorldMatrix() *
                      glm::scale(glm::mat4(1.f), {r.flipX ? -1.f : 1.f, r.flipY ? -1.f : 1.f, 1.f});
    BatchFor(mesh, MeshShading::Unlit, Transparent(color) ? MeshPass::Transparent : MeshPass::Opaque)
        .instances.push_back({model, color, 0.f});
}

void WorldDrawBuilder::AddLine(const LineRenderer& r) {
    std::vector<glm::vec3> points = r.WorldPositions();
    if (points.size() < 2) return;
    // Repeating the first point closes the loop: three points give three segments instead of two.
    if (r.loop) points.push_back(points.front());
    const std::size_t segments = points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        glm::vec3 a = points[i], b = points[i + 1];
        glm::vec3 d = b - a;
        float length = glm::length(d);
        // Two points in the same place have no direction, and dividing by their length would give
        // NaN. The skipped segment still counts in t, so the others keep their colours and widths.
        if (length < 1e-6f) continue;
        // The middle of the segment, by count and not by distance: four segments sample 0.125,
        // 0.375, 0.625 and 0.875.
        float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        glm::vec3 dir = d / length;
        // Lines lie flat where they can: across them is horizontal.
        glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), dir);
        // For a vertical segment the cross product with the up axis vanishes and cannot be
        // normalised, so the x axis stands in.
        if (glm::length(side) < 1e-3f) side = glm::cross(glm::vec3(1, 0, 0), dir);
        side = glm::normalize(side);
        glm::vec3 up = glm::cross(dir, side);
        glm::mat4 m(1.f);
        // The columns are the quad's axes in the world: length along x, unit normal in y, width
        // along z, and the segment's midpoint as position.
        m[0] = glm::vec4(dir * length, 0.f);
        m[1] = glm::vec4(up, 0.f);
        m[2] = glm::vec4(side * r.WidthAt(t), 0.f);
        m[3] = glm::vec4((a + b) * 0.5f, 1.f);
        // The builtin flat quad is x along the segment and z across it.
        glm::vec4 color = ToVec(Color::Lerp(r.startColor, r.endColor, t));
        BatchFor(&builtin_meshes::FlatQuad(), MeshShading::Unlit,
                 Transparent(color) ? MeshPass::Transparent : MeshPass::Opaque)
            .instances.push_back({m, color, 0.f});
    }
}

// No spark is stored: each one is worked out from the time and its index, so the same time gives
// the same picture.
void WorldDrawBuilder::AddParticles(const ParticleSystem& p) {
    // The effect is kept headless as a timeline; a few sparks on that timeline show it.
    constexpr int kSparks = 10;
    const float life = std::clamp(p.startLifetime, 0.2f, 1.5f);
    const glm::vec3 origin = p.transform().Position();
    for (int i = 0; i < kSparks; ++i) {
        float phase = static_cast<float>(i) / kSparks;
        // The phases spread the sparks evenly over one life, and each starts again when its age
        // wraps. With life 1 and time 2.25, spark 5 has phase 0.5, age 0.75 and was born at 1.5.
        float age = Fract(phase + p.Time() / life);
        float born = p.Time() - age * life;
        // Sparks whose birth falls before the delay has passed are left out, so the effect fills
        // up gradually instead of starting with ten.
        if (born < p.startDelay) continue;
        // Without looping, births stop after the duration, while sparks born before it live out
        // their age.
        if (!p.loop && born > p.startDelay + p.duration) continue;
        if (!p.IsEmitting() && born > p.Time() - 1e-3f) continue;
        // The factor scatters neighbouring sparks around the circle: spark 1 points at 0.731 of a
        // turn, spark 2 at 0.462. The direction is the same in each cycle.
        float angle = 6.2831853f * Fract(phase * 7.31f);
        glm::vec3 dir(std::cos(angle), 0.f, std::sin(angle));
        glm::vec3 at = origin + dir * (age * 1.2f) + glm::vec3(0.f, 0.3f + age * 1.0f, 0.f);
        float size = 0.28f * (1.f - 0.7f * age);
        glm::mat4 m = glm::translate(glm::mat4(1.f), at) * glm::scale(glm::mat4(1.f), glm::vec3(size));
        // A new spark has alpha 1 but still goes into the transparent pass, so a spark does not
        // change batches as it fades.
        BatchFor(&builtin_meshes::UnitBox(), MeshShading::Unlit, MeshPass::Transparent)
            .instances.push_back({m, {1.f, 0.85f, 0.45f, 1.f - age}, 0.f});
    }
}

bool WorldDrawBuilder::Build(const Camera* camera, float aspect, DrawView& view) {
    // The view is left untouched when there is no camera.
    if (!camera) return false;
    view_ = &view;
    index_.clear();
    const Transform& t = camera->transform();
    eye_ = t.Position();
    // Only position and rotation enter the pose, so a scale on the camera object does not affect
    // the view.
    glm::mat4 pose = glm::translate(glm::mat4(1.f), eye_) * glm::mat4_cast(t.Rotation());
    view.view = glm::inverse(pose);
    // The camera looks down +Z: left-handed projections keep the screen as the camera maps it.
    if (camera->orthographic) {
        // The size is half the visible height: 5 with an aspect of 2 shows an area 20 wide and 10
        // high.
        float h = camera->orthographicSize;
        view.projection =
            glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, camera->nearClipPlane, camera->farClipPlane);
    } else {
        view.projection = glm::perspectiveLH_NO(glm::radians(camera->fieldOfView), aspect,
                                                camera->nearClipPlane, camera->farClipPlane);
    }
    view.clearColor = settings_.clearColor;
    view.ambient = settings_.ambient;
    if (const Light* sun = world_.Sun()) {
        view.lightDirection = glm::normalize(sun->transform().Forward());
        view.lightColor = glm::vec3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
    } else {
        view.lightDirection = glm::normalize(glm::vec3(0.3f, -1.f, 0.4f));
        view.lightColor = glm::vec3(0.6f);
    }

    for (const auto& ref : world_.Renderers()) {
        const Renderer* r = ref.Get();
        if (!r || r->IsDestroying() || !r->IsActiveAndEnabled()) continue;
        if (auto* m = dynamic_cast<const MeshRenderer*>(r))
            AddMesh(*m);
        else if (auto* s = dynamic_cast<const SpriteRenderer*>(r))
            AddSprite(*s);
        else if (auto* l = dynamic_cast<const LineRenderer*>(r))
            AddLine(*l);
    }
    for (const auto& ref : world_.Particles()) {
        const ParticleSystem* p = ref.Get();
        if (!p || p->IsDestroying() || !p->IsActiveAndEnabled() || !p->IsAlive()) continue;
        // Effects on the UI are drawn with the canvas.
        if (p->sceneObject().GetComponentInParent<RectTransform>()) continue;
        AddParticles(*p);
    }

    // This relies on the order of the MeshPass values. Being stable, it keeps batches of one pass
    // in the order they were first needed. From here on the positions in index_ no longer match.
    std::stable_sort(view.batches.begin(), view.batches.end(),
                     [](const MeshBatch& a, const MeshBatch& b) { return a.pass < b.pass; });
    for (auto& b : view.batches) {
        if (b.pass != MeshPass::Transparent) continue;
        std::stable_sort(b.instances.begin(), b.instances.end(),
                         [&](const MeshInstance& x, const MeshInstance& y) {
                             // Distance is measured to the instance's origin, not its nearest
                             // surface. The order holds within one batch; batches are not ordered
                             // among themselves by distance.
                             return glm::distance(glm::vec3(x.model[3]), eye_) >
                                    glm::distance(glm::vec3(y.model[3]), eye_);
                         });
    }
    view_ = nullptr;
    return true;
}

}  // namespace engine
