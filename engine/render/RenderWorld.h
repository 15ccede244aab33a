#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/HostSystem.h"
#include "engine/core/Ref.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/FrameDrawList.h"

namespace engine {

class Camera;
class Canvas;
class Light;
class ParticleSystem;
class Renderer;

// The seam between the scene and whatever draws it. Renderers, particle systems, lights,
// cameras and canvases register here while they are enabled on an active object (as colliders
// do with the physics world); after the frame's last phase, when capturing, the world turns
// what they hold into a FrameDrawList: the main camera's view of the world (its pose after the
// camera brain's blend), then the health bars and floating numbers, then the canvases. Back
// ends draw that list and never look at the scene.
class RenderWorld : public HostSystem {
public:
    struct Settings {
        glm::vec4 clearColor{0.42f, 0.56f, 0.36f, 1.f};  // shows as the ground where there is none
        glm::vec3 ambient{0.45f, 0.47f, 0.52f};
        // The owners' colours that "_EnemyFill" blends between (0 ally, 1 enemy): blue and
        // orange, which colour-blind players tell apart.
        glm::vec3 allyColor{0.30f, 0.56f, 1.00f};
        glm::vec3 enemyColor{1.00f, 0.55f, 0.16f};
        // Where blob shadows lie.
        float groundHeight = 0.f;
    };

    RenderWorld();

    void OnFrame(FramePhase phase) override;
    int Order() const override { return 1000; }

    // While on, every frame ends by building its draw list (front ends that draw each frame).
    void SetCapturing(bool on) { capturing_ = on; }
    bool Capturing() const { return capturing_; }
    // Builds the list for the scene as it is now, at the display's size.
    const FrameDrawList& Build();
    const FrameDrawList& LastFrame() const { return frame_; }

    Settings& GetSettings() { return settings_; }
    // The UI font; loaded on first use from the content's fonts/DejaVuSans.ttf, else from the
    // system's DejaVu folder. Null (after one logged error) when neither can be read.
    const FontAtlas* Font();

    void Add(Renderer& r);
    void Remove(Renderer& r);
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);
    void Add(Light& l);
    void Remove(Light& l);
    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(Canvas& c);
    void Remove(Canvas& c);

    // In the order they registered; an empty ref is a place left by one that went.
    const std::vector<Ref<Renderer>>& Renderers() const { return renderers_.refs; }
    const std::vector<Ref<ParticleSystem>>& Particles() const { return particles_.refs; }
    const std::vector<Ref<Light>>& Lights() const { return lights_.refs; }
    // The enabled camera marked main (the first of those), else the first enabled.
    Camera* MainCamera() const;
    // Enabled root canvases, bottom first: by sort order, equal ones in the order enabled.
    std::vector<Canvas*> RootCanvases() const;
    // The directional light that lights the world: the first enabled one.
    const Light* Sun() const;

    // Candidate font files, in the order they are tried.
    static std::vector<std::filesystem::path> FontPaths(const std::filesystem::path& contentRoot);

private:
    Settings settings_;
    bool capturing_ = false;
    FrameDrawList frame_;
    std::uint64_t id_;
    // Each listed one's place, so that registering and leaving search nothing (a wave of units
    // comes and goes in one frame); places left empty are swept once they are most of the list.
    template <class T>
    struct Listed {
        std::vector<Ref<T>> refs;
        std::unordered_map<const T*, std::size_t> at;
        std::size_t gaps = 0;
    };
    Listed<Renderer> renderers_;
    Listed<ParticleSystem> particles_;
    Listed<Light> lights_;
    Listed<Camera> cameras_;
    Listed<Canvas> canvases_;
    FontAtlas font_;
    bool fontTried_ = false;
};

}  // namespace engine
