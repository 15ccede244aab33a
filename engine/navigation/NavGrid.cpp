#include "engine/navigation/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kSlack = 1e-4f;  // tolerance of the clearance checks
constexpr double kMaxCells = 4.0 * 1024 * 1024;
}  // namespace

NavGrid::NavGrid(const glm::vec2& min, const glm::vec2& max, float cellSize, float radius,
                 std::vector<NavFootprint> obstacles)
    : min_(min),
      max_(max),
      innerMin_(min + glm::vec2(radius)),
      innerMax_(max - glm::vec2(radius)),
      cell_(cellSize > 1e-3f ? cellSize : 1e-3f),
      radius_(std::max(0.f, radius)),
      obstacles_(std::move(obstacles)) {
    glm::vec2 size = max_ - min_;
    if (!(size.x > 0.f) || !(size.y > 0.f)) return;
    // Keep the grid's memory bounded on very large grounds by coarsening it.
    const double area = static_cast<double>(size.x) * size.y;
    if (area / (static_cast<double>(cell_) * cell_) > kMaxCells) {
        cell_ = static_cast<float>(std::sqrt(area / kMaxCells)) * 1.01f;
        Log::Warning(
            fmt::format("navigation grid of {} x {} is too fine at this cell size; using cells of {:.3f}",
                        size.x, size.y, cell_));
    }
    nx_ = std::max(1, static_cast<int>(std::ceil(size.x / cell_)));
    nz_ = std::max(1, static_cast<int>(std::ceil(size.y / cell_)));
    const std::size_t count = static_cast<std::size_t>(nx_) * static_cast<std::size_t>(nz_);
    clearance_.assign(count, kInf);
    walkable_.assign(count, 0);
    nodes_.resize(count);
    for (std::size_t k = 0; k < count; ++k) nodes_[k] = NodeOf(static_cast<int>(k));

    // Cells farther than radius + one cell from an obstacle's bounds are far enough for any step,
    // so each obstacle only touches the cells near it.
    float reach = radius_ + cell_ * 1.5f;
    for (const NavFootprint& f : obstacles_) {
        glm::vec2 lo = f.Min() - glm::vec2(reach), hi = f.Max() + glm::vec2(reach);
        int i0 = std::max(0, static_cast<int>(std::floor((lo.x - min_.x) / cell_)));
        int j0 = std::max(0, static_cast<int>(std::floor((lo.y - min_.y) / cell_)));
        int i1 = std::min(nx_ - 1, static_cast<int>(std::floor((hi.x - min_.x) / cell_)));
        int j1 = std::min(nz_ - 1, static_cast<int>(std::floor((hi.y - min_.y) / cell_)));
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                float& c = clearance_[static_cast<std::size_t>(Index(i, j))];
                c = std::min(c, f.Distance(Center(Index(i, j))));
            }
    }
    const bool roomy = innerMin_.x <= innerMax_.x && innerMin_.y <= innerMax_.y;
    for (std::size_t k = 0; k < count; ++k) {
        int idx = static_cast<int>(k);
        glm::vec2 shift = glm::abs(CellCenter(idx) - nodes_[k]);
        bool ok =
            roomy && shift.x <= 0.5f * cell_ && shift.y <= 0.5f * cell_ && clearance_[k] >= radius_ + kSlack;
        walkable_[k] = ok ? 1 : 0;
        walkableCount_ += ok ? 1 : 0;
    }
    cost_.assign(count, kInf);
    parent_.assign(count, -1);
    visit_.assign(count, 0);
    closed_.assign(count, 0);
}

glm::vec2 NavGrid::CellCenter(int index) const {
    int i = index % nx_, j = index / nx_;
    return min_ + glm::vec2((static_cast<float>(i) + 0.5f) * cell_, (static_cast<float>(j) + 0.5f) * cell_);
}

glm::vec2 NavGrid::NodeOf(int index) const {
    // Cells along the border stand at the nearest point the radius allows, so ground narrower than
    // a cell still has walkable nodes.
    return glm::clamp(CellCenter(index), innerMin_, innerMax_);
}

bool NavGrid::InsideBorder(const glm::vec2& p) const {
    return p.x >= innerMin_.x - kSlack && p.x <= innerMax_.x + kSlack && p.y >= innerMin_.y - kSlack &&
           p.y <= innerMax_.y + kSlack;
}

bool NavGrid::IsWalkable(const glm::vec2& p) const {
    if (!InsideBorder(p)) return false;
    for (const NavFootprint& f : obstacles_)
        if (f.Distance(p) < radius_ - kSlack) return false;
    return true;
}

bool NavGrid::IsClear(const glm::vec2& a, const glm::vec2& b) const {
    // The border is convex: a leg between two points inside stays inside.
    if (!InsideBorder(a) || !InsideBorder(b)) return false;
    glm::vec2 lo = glm::min(a, b) - glm::vec2(radius_), hi = glm::max(a, b) + glm::vec2(radius_);
    for (const NavFootprint& f : obstacles_) {
        glm::vec2 fmin = f.Min(), fmax = f.Max();
        if (fmax.x < lo.x || fmin.x > hi.x || fmax.y < lo.y || fmin.y > hi.y) continue;
        if (f.SegmentDistance(a, b) < radius_ - kSlack) return false;
    }
    return true;
}

bool NavGrid::StepClear(int from, int to, float length) const {
    // (Border nodes may stand closer together than a cell, never farther.)
    // Distance to an obstacle changes at most as fast as one walks, so a step whose ends both keep
    // radius + half the step is clear without looking at the shapes.
    float need = radius_ + 0.5f * length;
    if (clearance_[static_cast<std::size_t>(from)] > need && clearance_[static_cast<std::size_t>(to)] > need)
        return true;
    return IsClear(Center(from), Center(to));
}

int NavGrid::NearestCell(const glm::vec2& p, bool& straight) const {
    straight = false;
    if (walkableCount_ == 0) return -1;
    int ci = std::clamp(static_cast<int>(std::floor((p.x - min_.x) / cell_)), 0, nx_ - 1);
    int cj = std::clamp(static_cast<int>(std::floor((p.y - min_.y) / cell_)), 0, nz_ - 1);
    // Distance from p to cells of ring k is at least (k - 1) cells (p may lie outside its cell
    // when it is off the grid, which the clamp above allows for by searching on).
    float bestStraight = kInf, bestAny = kInf;
    int straightCell = -1, anyCell = -1;
    int maxRing = std::max(nx_, nz_);
    int anyRing = -1;
    int extraRings = static_cast<int>(std::ceil(radius_ / cell_)) + 2;
    for (int k = 0; k <= maxRing; ++k) {
        float ringMin = (static_cast<float>(k) - 1.5f) * cell_;
        float offGrid = std::max({min_.x - p.x, p.x - max_.x, min_.y - p.y, p.y - max_.y, 0.f});
        ringMin = std::max(ringMin - offGrid, 0.f);
        if (straightCell >= 0 && ringMin * ringMin > bestStraight) break;
        if (straightCell < 0 && anyRing >= 0 && k > anyRing + extraRings) break;
        for (int j = cj - k; j <= cj + k; ++j) {
            if (j < 0 || j >= nz_) continue;
            bool edgeRow = j == cj - k || j == cj + k;
            for (int i = ci - k; i <= ci + k; i += (edgeRow || k == 0) ? 1 : 2 * k) {
                if (i < 0 || i >= nx_) continue;
                int idx = Index(i, j);
                if (!walkable_[static_cast<std::size_t>(idx)]) continue;
                glm::vec2 d = Center(idx) - p;
                float d2 = glm::dot(d, d);
                if (d2 < bestAny) {
                    bestAny = d2;
                    anyCell = idx;
                    if (anyRing < 0) anyRing = k;
                }
                if (d2 < bestStraight && IsClear(p, Center(idx))) {
                    bestStraight = d2;
                    straightCell = idx;
                }
            }
        }
    }
    straight = straightCell >= 0;
    return straight ? straightCell : anyCell;
}

std::vector<int> NavGrid::Search(int start, int goal, bool& reached) const {
    ++stamp_;
    if (stamp_ == 0) {  // wrapped: forget every old mark
        std::fill(visit_.begin(), visit_.end(), 0u);
        std::fill(closed_.begin(), closed_.end(), 0u);
        stamp_ = 1;
    }
    const glm::vec2 goalPos = Center(goal);
    // Octile distance, nudged up a little so that among equal routes the one nearer the goal is
    // taken first (far fewer cells opened on open ground).
    auto heuristic = [&](int idx) {
        glm::vec2 d = glm::abs(Center(idx) - goalPos);
        float lo = std::min(d.x, d.y), hi = std::max(d.x, d.y);
        return (hi + 0.41421356f * lo) * 1.001f;
    };
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    auto s = static_cast<std::size_t>(start);
    cost_[s] = 0.f;
    parent_[s] = -1;
    visit_[s] = stamp_;
    open.push({heuristic(start), start});
    int nearest = start;
    float nearestH = heuristic(start);
    reached = false;

    static constexpr int kDi[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr int kDj[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!open.empty()) {
        int current = open.top().second;
        open.pop();
        auto c = static_cast<std::size_t>(current);
        if (closed_[c] == stamp_) continue;
        closed_[c] = stamp_;
        float h = heuristic(current);
        if (h < nearestH) {
            nearestH = h;
            nearest = current;
        }
        if (current == goal) {
            reached = true;
            break;
        }
        int ci = current % nx_, cj = current / nx_;
        for (int k = 0; k < 8; ++k) {
            int ni = ci + kDi[k], nj = cj + kDj[k];
            if (ni < 0 || nj < 0 || ni >= nx_ || nj >= nz_) continue;
            int next = Index(ni, nj);
            auto n = static_cast<std::size_t>(next);
            if (!walkable_[n] || closed_[n] == stamp_) continue;
            float step = glm::length(Center(next) - Center(current));
            float g = cost_[c] + step;
            if (visit_[n] == stamp_ && g >= cost_[n]) continue;
            if (!StepClear(current, next, step)) continue;
            visit_[n] = stamp_;
            cost_[n] = g;
            parent_[n] = current;
            open.push({g + heuristic(next), next});
        }
    }
    std::vector<int> route;
    for (int at = reached ? goal : nearest; at >= 0; at = parent_[static_cast<std::size_t>(at)]) {
        route.push_back(at);
        if (at == start) break;
    }
    std::reverse(route.begin(), route.end());
    return route;
}

std::vector<glm::vec2> NavGrid::Pull(const std::vector<glm::vec2>& raw) const {
    // From each kept corner, go as far along the route as a straight leg stays clear. The route's
    // own steps are always kept, so a start inside an obstacle still walks out the way it found.
    std::vector<glm::vec2> out;
    if (raw.empty()) return out;
    out.push_back(raw.front());
    std::size_t anchor = 0;
    while (anchor + 1 < raw.size()) {
        std::size_t next = anchor + 1;
        while (next + 1 < raw.size() && IsClear(raw[anchor], raw[next + 1])) ++next;
        out.push_back(raw[next]);
        anchor = next;
    }
    return out;
}

NavGrid::Result NavGrid::FindPath(const glm::vec2& from, const glm::vec2& to) const {
    Result result;
    if (walkableCount_ == 0) return result;
    bool partial = false;
    glm::vec2 goal = glm::clamp(to, innerMin_, innerMax_);
    if (glm::length(goal - to) > kSlack) partial = true;

    if (IsClear(from, goal)) {
        result.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
        result.corners = {from, goal};
        return result;
    }
    bool startStraight = false, goalStraight = false;
    int start = NearestCell(from, startStraight);
    int end = NearestCell(goal, goalStraight);
    if (start < 0 || end < 0) return result;
    if (!goalStraight) partial = true;  // the destination itself is inside an obstacle

    bool reached = false;
    std::vector<int> route = Search(start, end, reached);
    if (!reached) partial = true;

    std::vector<glm::vec2> raw;
    raw.reserve(route.size() + 2);
    raw.push_back(from);
    for (int idx : route) raw.push_back(Center(idx));
    if (reached && goalStraight) raw.push_back(goal);
    // Drop repeats (the start may already stand on its cell centre).
    raw.erase(std::unique(raw.begin(), raw.end(),
                          [](const glm::vec2& a, const glm::vec2& b) { return glm::length(a - b) < 1e-5f; }),
              raw.end());
    if (raw.size() == 1) raw.push_back(raw.front());
    result.corners = Pull(raw);
    result.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return result;
}

}  // namespace engine
