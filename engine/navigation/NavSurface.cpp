/*
 * Answers path and standing queries on a flat rectangle through a NavGrid built for the agent's
 * radius. Queries reach their grid through GridFor, which builds one on the first request for a
 * radius and reuses it until an obstacle, a surface or the cell size changes. World z becomes the
 * grid's y, and path corners return to 3D at the surface's height.
 */
#include "engine/navigation/NavSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

glm::vec2 NavSurface::Min() const {
    glm::vec3 p = transform().Position();
    return glm::vec2(p.x, p.z) - 0.5f * glm::abs(size);
}

glm::vec2 NavSurface::Max() const {
    glm::vec3 p = transform().Position();
    return glm::vec2(p.x, p.z) + 0.5f * glm::abs(size);
}

float NavSurface::Height() const {
    return transform().Position().y;
}

bool NavSurface::Contains(const glm::vec3& point) const {
    glm::vec2 lo = Min(), hi = Max();
    const float e = 1e-4f;
    // The margin keeps edge points inside despite rounding: with size 10 at the origin, x =
    // 5.00005 still counts.
    return point.x >= lo.x - e && point.x <= hi.x + e && point.z >= lo.y - e && point.z <= hi.y + e;
}

NavGrid& NavSurface::GridFor(float radius) {
    // Radii share grids by the centimetre, rounded up so the clearance is never less than asked.
    radius = std::ceil(std::max(0.f, radius) * 100.f - 1e-3f) / 100.f;
    auto& system = sceneObject().GetHost().System<NavigationSystem>();
    // Must run before Version is read, or an obstacle moved since the last refresh would leave an
    // outdated grid in use.
    system.Refresh();
    glm::vec4 shape(Min(), Max());
    if (gridsVersion_ != system.Version() || shape != gridsShape_ || cellSize != gridsCell_) {
        // Destroys the grids, so a reference from an earlier call must not be kept across this
        // one.
        grids_.clear();
        gridsVersion_ = system.Version();
        gridsShape_ = shape;
        gridsCell_ = cellSize;
    }
    // The rounded radius is the key: 0.5 stays 0.5, while 0.501 becomes 0.51. The 1e-3 taken off
    // before ceil keeps float noise from adding a centimetre.
    auto it = grids_.find(radius);
    if (it != grids_.end()) return *it->second;
    glm::vec2 lo = Min(), hi = Max();
    std::vector<NavFootprint> near;
    for (const NavFootprint& f : system.Footprints()) {
        // Grown by the radius, since an obstacle just off the surface can still block its edge.
        glm::vec2 fmin = f.Min() - glm::vec2(radius), fmax = f.Max() + glm::vec2(radius);
        if (fmax.x < lo.x || fmin.x > hi.x || fmax.y < lo.y || fmin.y > hi.y) continue;
        near.push_back(f);
    }
    auto grid = std::make_unique<NavGrid>(lo, hi, cellSize, radius, std::move(near));
    return *grids_.emplace(radius, std::move(grid)).first->second;
}

NavPath NavSurface::FindPath(const glm::vec3& from, const glm::vec3& to, float radius) {
    NavGrid::Result r = GridFor(radius).FindPath({from.x, from.z}, {to.x, to.z});
    NavPath path;
    path.status = r.status;
    float h = Height();
    path.corners.reserve(r.corners.size());
    for (const glm::vec2& c : r.corners) path.corners.emplace_back(c.x, h, c.y);
    return path;
}

bool NavSurface::IsWalkable(const glm::vec3& point, float radius) {
    return Contains(point) && GridFor(radius).IsWalkable({point.x, point.z});
}

void NavSurface::OnEnable() {
    sceneObject().GetHost().System<NavigationSystem>().Add(*this);
}
void NavSurface::OnDisable() {
    sceneObject().GetHost().System<NavigationSystem>().Remove(*this);
}

}  // namespace engine
