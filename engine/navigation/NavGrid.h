#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavFootprint.h"
#include "engine/navigation/NavigationTypes.h"

namespace engine {

// Path finding for one agent radius over a rectangle of ground (XZ plane; vec2 y is world z).
// A cell is walkable when its centre keeps the radius from every obstacle and from the border;
// A* over the 8-connected cells finds a route, and the route is then pulled straight wherever a
// leg can be checked clear against the exact obstacle shapes.
class NavGrid {
public:
    NavGrid(const glm::vec2& min, const glm::vec2& max, float cellSize, float radius,
            std::vector<NavFootprint> obstacles);

    struct Result {
        NavPathStatus status = NavPathStatus::Invalid;
        std::vector<glm::vec2> corners;  // the first is `from`
    };
    Result FindPath(const glm::vec2& from, const glm::vec2& to) const;

    // The segment keeps the radius from every obstacle and stays inside the border.
    bool IsClear(const glm::vec2& a, const glm::vec2& b) const;
    bool IsWalkable(const glm::vec2& p) const;
    float Radius() const { return radius_; }
    int WalkableCells() const { return walkableCount_; }

private:
    int Index(int i, int j) const { return j * nx_ + i; }
    glm::vec2 CellCenter(int index) const;
    glm::vec2 NodeOf(int index) const;
    const glm::vec2& Center(int index) const {
        return nodes_[static_cast<std::size_t>(index)];
    }  // a cell's node
    bool InsideBorder(const glm::vec2& p) const;
    bool StepClear(int from, int to, float length) const;
    // The walkable cell nearest p, preferring one p can walk to straight; -1 if none.
    int NearestCell(const glm::vec2& p, bool& straight) const;
    // A* from start to goal; if goal cannot be reached, the route ends at the reached cell nearest
    // to it and `reached` is false.
    std::vector<int> Search(int start, int goal, bool& reached) const;
    std::vector<glm::vec2> Pull(const std::vector<glm::vec2>& raw) const;

    glm::vec2 min_, max_;
    glm::vec2 innerMin_, innerMax_;  // the border moved in by the radius
    float cell_;
    float radius_;
    int nx_ = 0, nz_ = 0;
    std::vector<NavFootprint> obstacles_;
    std::vector<glm::vec2> nodes_;
    std::vector<float> clearance_;  // distance from each cell centre to the nearest obstacle
    std::vector<std::uint8_t> walkable_;
    int walkableCount_ = 0;

    // Search scratch, reused between queries.
    mutable std::vector<float> cost_;
    mutable std::vector<int> parent_;
    mutable std::vector<std::uint32_t> visit_;
    mutable std::vector<std::uint32_t> closed_;
    mutable std::uint32_t stamp_ = 0;
};

}  // namespace engine
