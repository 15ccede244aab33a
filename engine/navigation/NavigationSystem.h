#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/HostSystem.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavFootprint.h"

namespace engine {

class NavSurface;
class NavObstacle;

// The host's navigation state: the enabled surfaces and obstacles. Its version changes whenever
// one is added, removed or moved, which tells surfaces to rebuild their grids and agents to find
// their paths again.
class NavigationSystem : public HostSystem {
public:
    static NavigationSystem& Get();

    void OnFrame(FramePhase phase) override;

    void Add(NavSurface& surface);
    void Remove(NavSurface& surface);
    void Add(NavObstacle& obstacle);
    void Remove(NavObstacle& obstacle);

    // Looks at every obstacle and surface pose; changes the version if any moved.
    void Refresh();
    std::uint64_t Version() const { return version_; }
    const std::vector<NavFootprint>& Footprints() const { return footprints_; }

    // The surface under the point (in XZ); of several, the one nearest in height.
    NavSurface* SurfaceAt(const glm::vec3& point) const;

private:
    std::vector<Ref<NavSurface>> surfaces_;
    std::vector<Ref<NavObstacle>> obstacles_;
    std::vector<NavFootprint> footprints_;
    std::vector<glm::vec4> surfaceShapes_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
