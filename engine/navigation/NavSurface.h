#pragma once
#include <map>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/navigation/NavGrid.h"
#include "engine/navigation/NavigationTypes.h"

namespace engine {

// Flat walkable ground: a rectangle of `size` (world x by world z) centred on the object's
// position, at the object's height. The object's rotation and scale are not applied. Obstacles
// (NavObstacle) carve their footprints out of it.
class NavSurface : public Component {
public:
    glm::vec2 size{10.f, 10.f};
    float cellSize = 0.5f;  // path-finding resolution; passages narrower than about a cell may close

    static void Describe(Fields<NavSurface>& f) {
        f.Add("size", &NavSurface::size).Add("cellSize", &NavSurface::cellSize);
    }

    glm::vec2 Min() const;  // XZ corners
    glm::vec2 Max() const;
    float Height() const;
    bool Contains(const glm::vec3& point) const;  // in XZ, height ignored

    // A path for an agent of `radius` from `from` to `to` over this surface (see NavPathStatus).
    NavPath FindPath(const glm::vec3& from, const glm::vec3& to, float radius);
    // Whether an agent of `radius` can stand at the point.
    bool IsWalkable(const glm::vec3& point, float radius);

    void OnEnable() override;
    void OnDisable() override;

private:
    NavGrid& GridFor(float radius);

    std::map<float, std::unique_ptr<NavGrid>> grids_;  // one per agent radius, until obstacles change
    std::uint64_t gridsVersion_ = 0;
    glm::vec4 gridsShape_{0.f};  // min, max the grids were built for
    float gridsCell_ = 0.f;
};

}  // namespace engine
