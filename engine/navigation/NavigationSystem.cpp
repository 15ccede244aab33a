/*
 * Holds the enabled surfaces and obstacles and reduces their poses to plain values that can be
 * compared. Refresh sets these against the last ones and raises the version on a difference, so a
 * holder of the old number can tell its results are stale. It runs in the AfterInput phase, on
 * every add and remove, and when a caller asks.
 */
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Host.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavSurface.h"

namespace engine {

NavigationSystem& NavigationSystem::Get() {
    return Host::Current().System<NavigationSystem>();
}

void NavigationSystem::OnFrame(FramePhase phase) {
    if (phase == FramePhase::AfterInput) Refresh();
}

// Compares by address, so adding an item twice leaves one entry.
template <class T>
static void AddOnce(std::vector<Ref<T>>& list, T& item) {
    for (auto& r : list)
        if (r.Get() == &item) return;
    list.emplace_back(&item);
}

// Drops empty refs along with the item.
template <class T>
static void RemoveItem(std::vector<Ref<T>>& list, T& item) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return !r || r.Get() == &item; }),
        list.end());
}

void NavigationSystem::Add(NavSurface& surface) {
    AddOnce(surfaces_, surface);
    Refresh();
}
void NavigationSystem::Remove(NavSurface& surface) {
    RemoveItem(surfaces_, surface);
    Refresh();
}
void NavigationSystem::Add(NavObstacle& obstacle) {
    AddOnce(obstacles_, obstacle);
    Refresh();
}
void NavigationSystem::Remove(NavObstacle& obstacle) {
    RemoveItem(obstacles_, obstacle);
    Refresh();
}

void NavigationSystem::Refresh() {
    // Empty refs go first, as the loops below dereference each entry without a check.
    obstacles_.erase(std::remove_if(obstacles_.begin(), obstacles_.end(), [](const auto& r) { return !r; }),
                     obstacles_.end());
    surfaces_.erase(std::remove_if(surfaces_.begin(), surfaces_.end(), [](const auto& r) { return !r; }),
                    surfaces_.end());
    std::vector<NavFootprint> footprints;
    footprints.reserve(obstacles_.size());
    for (auto& o : obstacles_) footprints.push_back(o->Footprint());
    std::vector<glm::vec4> shapes;
    shapes.reserve(surfaces_.size() * 2);
    for (auto& s : surfaces_) {
        // Two vectors per surface, corners then height and cell size, so a change in any of them
        // raises the version.
        shapes.emplace_back(s->Min(), s->Max());
        shapes.emplace_back(s->Height(), s->cellSize, 0.f, 0.f);
    }
    // The version rises by one however many moved; with nothing changed, the old lists stay.
    if (footprints != footprints_ || shapes != surfaceShapes_) {
        footprints_ = std::move(footprints);
        surfaceShapes_ = std::move(shapes);
        ++version_;
    }
}

NavSurface* NavigationSystem::SurfaceAt(const glm::vec3& point) const {
    NavSurface* best = nullptr;
    float bestHeight = 0.f;
    for (auto& r : surfaces_) {
        NavSurface* s = r.Get();
        if (!s || !s->Contains(point)) continue;
        float dh = std::abs(s->Height() - point.y);
        // The strict comparison keeps the earlier entry on a tie: for a point at y = 2, surfaces
        // at 0 and 4 give whichever was added first.
        if (!best || dh < bestHeight) {
            best = s;
            bestHeight = dh;
        }
    }
    return best;
}

}  // namespace engine
