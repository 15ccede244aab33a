#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/camera/CameraSystem.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderTapSystem.h"

namespace engine {

namespace {

constexpr long kLargeCellCount = 64;  // colliders covering more cells are tested by every query
constexpr float kMaxCell = 1.0e6f;
constexpr float kInf = std::numeric_limits<float>::infinity();

std::uint64_t CellKey(int x, int z) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

int CellOf(float v, float cellSize) {
    float c = v / cellSize;
    if (std::isnan(c)) return 0;  // a broken pose lands somewhere rather than nowhere
    return static_cast<int>(std::floor(std::clamp(c, -kMaxCell, kMaxCell)));
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    // Taps on colliders run with the world, one step earlier in the pointer phase, and look
    // through the cameras. Creating their systems here, with the world, keeps a system from
    // being added ahead of a running one in the middle of a phase.
    Host::Current().System<ColliderTapSystem>();
    Host::Current().System<CameraSystem>();
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& e : entries_)
        if (e.collider) e.collider->slot_ = -1;
}

PhysicsWorld& PhysicsWorld::Current() {
    return Host::Current().System<PhysicsWorld>();
}

void PhysicsWorld::OnFrame(FramePhase phase) {
    if (phase == FramePhase::Pointer) RunTriggers();
}

// ---- registration and the index -----------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
    if (c.slot_ >= 0) return;
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[static_cast<std::size_t>(slot)];
    e.collider = &c;
    e.order = nextOrder_++;
    e.x1 = -1;
    e.z1 = -1;
    e.large = false;
    c.slot_ = slot;
    ++live_;
    Place(slot);
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.slot_ < 0) return;
    int slot = c.slot_;
    RemoveCells(slot);
    entries_[static_cast<std::size_t>(slot)].collider = nullptr;
    freeSlots_.push_back(slot);
    c.slot_ = -1;
    --live_;
    // Its pairs end here, silently: if it comes back (a pooled object, say), that is a new enter.
    std::uint64_t id = c.InstanceId();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first == id || it->first.second == id)
            it = pairs_.erase(it);
        else
            ++it;
    }
}

void PhysicsWorld::SyncTransforms() {
    gx0_ = gz0_ = 0;
    gx1_ = gz1_ = -1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].collider) continue;
        Place(static_cast<int>(i));
        const Entry& e = entries_[i];
        if (e.large) continue;
        if (gx1_ < gx0_) {
            gx0_ = e.x0, gz0_ = e.z0, gx1_ = e.x1, gz1_ = e.z1;
        } else {
            gx0_ = std::min(gx0_, e.x0), gz0_ = std::min(gz0_, e.z0);
            gx1_ = std::max(gx1_, e.x1), gz1_ = std::max(gz1_, e.z1);
        }
    }
    syncedFrame_ = Time::FrameCount();
}

void PhysicsWorld::EnsureSynced() {
    if (autoSyncTransforms || syncedFrame_ != Time::FrameCount()) SyncTransforms();
}

void PhysicsWorld::SetCellSize(float size) {
    if (!(size > 0.f) || size == cellSize_) return;
    cellSize_ = size;
    cells_.clear();
    large_.clear();
    for (auto& e : entries_) {
        e.x1 = e.z1 = -1;
        e.x0 = e.z0 = 0;
        e.large = false;
    }
    SyncTransforms();
}

void PhysicsWorld::Place(int slot) {
    Entry& e = entries_[static_cast<std::size_t>(slot)];
    e.collider->BuildShape(e.shape);
    e.bounds = e.shape.bounds;
    glm::vec3 lo = e.bounds.Min(), hi = e.bounds.Max();
    int x0 = CellOf(lo.x, cellSize_), z0 = CellOf(lo.z, cellSize_);
    int x1 = CellOf(hi.x, cellSize_), z1 = CellOf(hi.z, cellSize_);
    bool large = static_cast<long>(x1 - x0 + 1) * static_cast<long>(z1 - z0 + 1) > kLargeCellCount;
    bool placed = e.large || e.x1 >= e.x0;
    if (placed && large == e.large && (large || (x0 == e.x0 && z0 == e.z0 && x1 == e.x1 && z1 == e.z1)))
        return;
    if (placed) RemoveCells(slot);
    e.x0 = x0, e.z0 = z0, e.x1 = x1, e.z1 = z1;
    e.large = large;
    InsertCells(slot);
}

void PhysicsWorld::InsertCells(int slot) {
    Entry& e = entries_[static_cast<std::size_t>(slot)];
    if (e.large) {
        large_.push_back(slot);
        return;
    }
    for (int x = e.x0; x <= e.x1; ++x)
        for (int z = e.z0; z <= e.z1; ++z) cells_[CellKey(x, z)].push_back(slot);
    if (gx1_ < gx0_) {
        gx0_ = e.x0, gz0_ = e.z0, gx1_ = e.x1, gz1_ = e.z1;
    } else {
        gx0_ = std::min(gx0_, e.x0), gz0_ = std::min(gz0_, e.z0);
        gx1_ = std::max(gx1_, e.x1), gz1_ = std::max(gz1_, e.z1);
    }
}

void PhysicsWorld::RemoveCells(int slot) {
    Entry& e = entries_[static_cast<std::size_t>(slot)];
    auto drop = [slot](std::vector<int>& list) {
        auto it = std::find(list.begin(), list.end(), slot);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (e.large) {
        drop(large_);
    } else {
        for (int x = e.x0; x <= e.x1; ++x)
            for (int z = e.z0; z <= e.z1; ++z) {
                auto it = cells_.find(CellKey(x, z));
                if (it == cells_.end()) continue;
                drop(it->second);
                if (it->second.empty()) cells_.erase(it);
            }
    }
    e.large = false;
    e.x1 = e.z1 = -1;
    e.x0 = e.z0 = 0;
}

bool PhysicsWorld::Accepts(const Entry& e, LayerMask mask, QueryTriggers triggers) const {
    if (!e.collider) return false;
    if (triggers == QueryTriggers::Ignore && e.collider->isTrigger) return false;
    return mask.Contains(e.collider->sceneObject().Layer());
}

template <class F>
void PhysicsWorld::ForEachCandidate(const Bounds& area, F&& visit) {
    if (++stamp_ == 0) {
        for (auto& e : entries_) e.stamp = 0;
        stamp_ = 1;
    }
    auto once = [&](int slot) {
        Entry& e = entries_[static_cast<std::size_t>(slot)];
        if (e.stamp == stamp_) return;
        e.stamp = stamp_;
        visit(slot);
    };
    glm::vec3 lo = area.Min(), hi = area.Max();
    int x0 = std::max(CellOf(lo.x, cellSize_), gx0_), z0 = std::max(CellOf(lo.z, cellSize_), gz0_);
    int x1 = std::min(CellOf(hi.x, cellSize_), gx1_), z1 = std::min(CellOf(hi.z, cellSize_), gz1_);
    long cells = x1 < x0 || z1 < z0 ? 0 : static_cast<long>(x1 - x0 + 1) * static_cast<long>(z1 - z0 + 1);
    if (!indexEnabled_ || cells > static_cast<long>(live_)) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].collider) once(static_cast<int>(i));
        return;
    }
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            auto it = cells_.find(CellKey(x, z));
            if (it == cells_.end()) continue;
            for (int slot : it->second) once(slot);
        }
    for (int slot : large_) once(slot);
}

// Visits the colliders of the cells the ray crosses, nearest cell first, until the ray leaves
// the occupied cells, passes maxDistance, or enters a cell beyond stopAt.
template <class F>
void PhysicsWorld::TraverseRay(const Ray& ray, float maxDistance, const float& stopAt, F&& visit) {
    if (++stamp_ == 0) {
        for (auto& e : entries_) e.stamp = 0;
        stamp_ = 1;
    }
    auto once = [&](int slot) {
        Entry& e = entries_[static_cast<std::size_t>(slot)];
        if (e.stamp == stamp_) return;
        e.stamp = stamp_;
        visit(slot);
    };
    for (int slot : large_) once(slot);
    if (!indexEnabled_) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].collider) once(static_cast<int>(i));
        return;
    }
    if (gx1_ < gx0_) return;
    const float cs = cellSize_;
    const float o[2] = {ray.origin.x, ray.origin.z};
    const float d[2] = {ray.direction.x, ray.direction.z};
    const int g0[2] = {gx0_, gz0_}, g1[2] = {gx1_, gz1_};
    float tEnter = 0.f, tExit = maxDistance;
    for (int k = 0; k < 2; ++k) {
        float lo = static_cast<float>(g0[k]) * cs, hi = static_cast<float>(g1[k] + 1) * cs;
        if (std::abs(d[k]) < 1e-9f) {
            if (o[k] < lo || o[k] > hi) return;
            continue;
        }
        float t1 = (lo - o[k]) / d[k], t2 = (hi - o[k]) / d[k];
        if (t1 > t2) std::swap(t1, t2);
        tEnter = std::max(tEnter, t1);
        tExit = std::min(tExit, t2);
    }
    if (tEnter > tExit) return;
    int cell[2], step[2];
    float tMax[2], tDelta[2];
    for (int k = 0; k < 2; ++k) {
        float p = o[k] + d[k] * tEnter;
        cell[k] = std::clamp(CellOf(p, cs), g0[k], g1[k]);
        if (std::abs(d[k]) < 1e-9f) {
            step[k] = 0;
            tMax[k] = kInf;
            tDelta[k] = kInf;
        } else {
            step[k] = d[k] > 0.f ? 1 : -1;
            float boundary = static_cast<float>(cell[k] + (d[k] > 0.f ? 1 : 0)) * cs;
            tMax[k] = (boundary - o[k]) / d[k];
            tDelta[k] = cs / std::abs(d[k]);
        }
    }
    for (;;) {
        auto it = cells_.find(CellKey(cell[0], cell[1]));
        if (it != cells_.end())
            for (int slot : it->second) once(slot);
        int k = tMax[0] < tMax[1] ? 0 : 1;
        float tNext = tMax[k];
        if (tNext > tExit || tNext > stopAt || !std::isfinite(tNext)) break;
        cell[k] += step[k];
        tMax[k] += tDelta[k];
        if (cell[k] < g0[k] || cell[k] > g1[k]) break;
    }
}

// ---- queries ---------------------------------------------------------------------------------

template <class Test>
int PhysicsWorld::Collect(const Bounds& area, Collider** buffer, int bufferSize, LayerMask mask,
                          QueryTriggers triggers, Test&& test) {
    EnsureSynced();
    scratch_.clear();
    ForEachCandidate(area, [&](int slot) {
        const Entry& e = entries_[static_cast<std::size_t>(slot)];
        if (!e.bounds.Intersects(area) || !Accepts(e, mask, triggers) || !test(e.shape)) return;
        scratch_.emplace_back(e.order, e.collider);
    });
    std::sort(scratch_.begin(), scratch_.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    int n = std::min(bufferSize, static_cast<int>(scratch_.size()));
    for (int i = 0; i < n; ++i) buffer[i] = scratch_[static_cast<std::size_t>(i)].second;
    return n;
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, Collider** buffer, int bufferSize,
                                LayerMask mask, QueryTriggers triggers) {
    if (!buffer || bufferSize <= 0 || !(radius >= 0.f)) return 0;
    Bounds area{center, glm::vec3(radius)};
    return Collect(area, buffer, bufferSize, mask, triggers,
                   [&](const WorldShape& s) { return shapes::DistanceToPoint(s, center) <= radius; });
}

int PhysicsWorld::OverlapCapsule(const glm::vec3& p0, const glm::vec3& p1, float radius, Collider** buffer,
                                 int bufferSize, LayerMask mask, QueryTriggers triggers) {
    if (!buffer || bufferSize <= 0 || !(radius >= 0.f)) return 0;
    Bounds area =
        Bounds::FromMinMax(glm::min(p0, p1) - glm::vec3(radius), glm::max(p0, p1) + glm::vec3(radius));
    return Collect(area, buffer, bufferSize, mask, triggers,
                   [&](const WorldShape& s) { return shapes::OverlapsCapsule(s, p0, p1, radius); });
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> out(live_);
    out.resize(static_cast<std::size_t>(
        OverlapSphere(center, radius, out.data(), static_cast<int>(out.size()), mask, triggers)));
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(const glm::vec3& p0, const glm::vec3& p1, float radius,
                                                    LayerMask mask, QueryTriggers triggers) {
    std::vector<Collider*> out(live_);
    out.resize(static_cast<std::size_t>(
        OverlapCapsule(p0, p1, radius, out.data(), static_cast<int>(out.size()), mask, triggers)));
    return out;
}

bool PhysicsWorld::Raycast(const Ray& input, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) {
    float len = glm::length(input.direction);
    if (!(len > 0.f) || !(maxDistance >= 0.f)) return false;
    Ray ray{input.origin, input.direction / len};
    EnsureSynced();
    float best = maxDistance;
    std::uint64_t bestOrder = 0;
    const Entry* bestEntry = nullptr;
    ShapeHit bestHit;
    TraverseRay(ray, maxDistance, best, [&](int slot) {
        const Entry& e = entries_[static_cast<std::size_t>(slot)];
        if (!Accepts(e, mask, triggers)) return;
        auto h = shapes::Raycast(e.shape, ray, best);
        if (!h) return;
        if (bestEntry && (h->distance > best || (h->distance == best && e.order > bestOrder))) return;
        best = h->distance;
        bestOrder = e.order;
        bestEntry = &e;
        bestHit = *h;
    });
    if (!bestEntry) return false;
    hit.collider = bestEntry->collider;
    hit.distance = bestHit.distance;
    hit.normal = bestHit.normal;
    hit.point = ray.GetPoint(bestHit.distance);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& input, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    float len = glm::length(input.direction);
    if (!(len > 0.f) || !(maxDistance >= 0.f)) return out;
    Ray ray{input.origin, input.direction / len};
    EnsureSynced();
    std::vector<std::pair<std::uint64_t, RaycastHit>> found;
    TraverseRay(ray, maxDistance, maxDistance, [&](int slot) {
        const Entry& e = entries_[static_cast<std::size_t>(slot)];
        if (!Accepts(e, mask, triggers)) return;
        if (auto h = shapes::Raycast(e.shape, ray, maxDistance))
            found.push_back(
                {e.order, RaycastHit{e.collider, ray.GetPoint(h->distance), h->normal, h->distance}});
    });
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x.second.distance != y.second.distance ? x.second.distance < y.second.distance
                                                      : x.first < y.first;
    });
    for (auto& f : found) out.push_back(f.second);
    return out;
}

// ---- triggers ----------------------------------------------------------------------------------

void PhysicsWorld::RunTriggers() {
    if (live_ == 0 && pairs_.empty()) return;
    EnsureSynced();
    std::map<PairKey, Pair> current;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& t = entries_[i];
        if (!t.collider || !t.collider->isTrigger) continue;
        Collider* tc = t.collider;
        const WorldShape& shape = t.shape;
        ForEachCandidate(shape.bounds, [&](int slot) {
            if (static_cast<std::size_t>(slot) == i) return;
            const Entry& o = entries_[static_cast<std::size_t>(slot)];
            if (!o.collider || &o.collider->sceneObject() == &tc->sceneObject()) return;
            if (!shapes::Overlap(shape, o.shape)) return;
            std::uint64_t a = tc->InstanceId(), b = o.collider->InstanceId();
            PairKey key = a < b ? PairKey{a, b} : PairKey{b, a};
            if (current.count(key)) return;
            current.emplace(key, Pair{Ref<Collider>(tc), Ref<Collider>(o.collider)});
        });
    }
    std::vector<std::pair<PairEvent, Pair>> events;
    for (auto& [key, pair] : pairs_) {
        if (current.count(key)) continue;
        bool gone = !pair.a || !pair.b || !pair.a->IsRegistered() || !pair.b->IsRegistered();
        if (!gone) events.push_back({PairEvent::Exit, pair});
    }
    for (auto& [key, pair] : current)
        if (!pairs_.count(key)) events.push_back({PairEvent::Enter, pair});
    for (auto& [key, pair] : current)
        if (pairs_.count(key)) events.push_back({PairEvent::Stay, pair});
    pairs_ = std::move(current);
    for (auto& [event, pair] : events) Deliver(event, pair);
}

void PhysicsWorld::Deliver(PairEvent event, const Pair& pair) {
    auto notify = [event](const Ref<Collider>& self, const Ref<Collider>& other) {
        if (!self || !other) return;
        std::vector<Ref<Component>> targets;
        for (auto& c : self->sceneObject().Components()) targets.emplace_back(c.get());
        for (auto& ref : targets) {
            if (!other) return;
            Component* c = ref.Get();
            if (!c || !c->IsActiveAndEnabled() || c->IsDestroying()) continue;
            switch (event) {
                case PairEvent::Enter:
                    c->OnTriggerEnter(*other);
                    break;
                case PairEvent::Stay:
                    c->OnTriggerStay(*other);
                    break;
                case PairEvent::Exit:
                    c->OnTriggerExit(*other);
                    break;
            }
        }
    };
    notify(pair.a, pair.b);
    notify(pair.b, pair.a);
}

}  // namespace engine
