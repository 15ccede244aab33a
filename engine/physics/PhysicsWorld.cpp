#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/camera/CameraSystem.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderTapSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WorldPoint.h"

namespace engine {

namespace {

constexpr long kLargeCellCount = 256;  // colliders covering more cells are tested by every query
constexpr float kMaxCell = 1.0e6f;
constexpr float kInf = std::numeric_limits<float>::infinity();

// `inverse` is 1 over the cell's edge: any monotonic rule serves, as long as the cells are filled
// and searched by the same one.
int CellOf(float v, float inverse) {
    const float c = v * inverse;
    if (c >= -kMaxCell && c <= kMaxCell) {
        // floor, without the call it takes where the target has no rounding instruction
        const int i = static_cast<int>(c);
        return c < static_cast<float>(i) ? i - 1 : i;
    }
    if (std::isnan(c)) return 0;  // a broken pose lands somewhere rather than nowhere
    return static_cast<int>(c > 0.f ? kMaxCell : -kMaxCell);
}

// Whether the ray passes through the box, grown a little, within maxDistance: a cheap and safe
// reject before a shape's own test (a shape's hit always lies in its box).
bool RayMeetsBox(const Bounds& box, const Ray& ray, float maxDistance) {
    float t0 = 0.f, t1 = maxDistance;
    for (int k = 0; k < 3; ++k) {
        const float slack = 1e-3f + 1e-4f * std::abs(box.extents[k]) + 1e-5f * std::abs(box.center[k]);
        const float lo = box.center[k] - box.extents[k] - slack, hi = box.center[k] + box.extents[k] + slack;
        const float o = ray.origin[k], d = ray.direction[k];
        if (std::abs(d) < 1e-12f) {
            if (o < lo || o > hi) return false;
            continue;
        }
        float a = (lo - o) / d, b = (hi - o) / d;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (!(t0 <= t1 + 1e-3f)) return false;
    }
    return true;
}

// The grid never holds many more cells than colliders.
long MaxCells(std::size_t colliders) {
    return std::max(4096L, 4L * static_cast<long>(colliders));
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
    for (auto& m : members_)
        if (m.collider) {
            m.collider->slot_ = -1;
            m.collider->world_ = nullptr;
            Transform& t = m.collider->transform();
            if (t.Watcher() == &movers_) t.Watch(nullptr, 0);
        }
}

PhysicsWorld& PhysicsWorld::Current() {
    return Host::Current().System<PhysicsWorld>();
}

void PhysicsWorld::OnFrame(FramePhase phase) {
    if (phase == FramePhase::Pointer) RunTriggers();
}

// ---- registration and the index -----------------------------------------------------------------

void PhysicsWorld::Place(std::size_t i, const WorldShape& shape) {
    bounds_[i] = shape.bounds;
    Hot& h = hot_[i];
    flags_[i] = static_cast<std::uint8_t>((flags_[i] & ~kCapsule) |
                                          (shape.kind == WorldShape::Kind::Capsule ? kCapsule : 0));
    if (shape.kind == WorldShape::Kind::Prism) {
        h.a = h.b = shape.bounds.center;
        h.radius = std::numeric_limits<float>::quiet_NaN();
    } else {
        h.a = shape.a;
        h.b = shape.b;
        h.radius = shape.radius;
    }
}

void PhysicsWorld::EnsureLayers() {
    if (layerChanges_ == SceneObject::LayerChanges()) return;
    layerChanges_ = SceneObject::LayerChanges();
    for (std::size_t i = 0; i < hot_.size(); ++i)
        if (!(flags_[i] & kDead))  // a dead one's object may be gone
            hot_[i].layerBit = LayerMask::Of(colliders_[i]->sceneObject().Layer()).value;
    CopyLayersToCells();
}

void PhysicsWorld::CopyLayersToCells() {
    for (CellItem& c : cellItems_) c.layerBit = hot_[c.item & kItemIndex].layerBit;
    TakeAsideLayers();
}

void PhysicsWorld::TakeAsideLayers() {
    asideLayers_ = 0;
    for (std::uint32_t i : aside_) asideLayers_ |= hot_[i].layerBit;
}

void PhysicsWorld::Append(Member& m, std::uint32_t slot) {
    const std::size_t i = hot_.size();
    slotHot_[slot] = static_cast<std::int32_t>(i);
    hot_.emplace_back();
    bounds_.emplace_back();
    colliders_.push_back(m.collider);
    flags_.push_back(0);
    Watch& w = watch_.emplace_back();
    w.transform = &m.collider->transform();
    memberOf_.push_back(slot);
    offsets_.emplace_back(0.f);
    stamps_.push_back(0);
    Refresh(i);
    ranges_.push_back(PlacementOf(bounds_[i]));
    hot_[i].layerBit = LayerMask::Of(m.collider->sceneObject().Layer()).value;
}

void PhysicsWorld::Register(Collider& c) {
    if (c.slot_ >= 0) return;
    int slot;
    if (!freeMembers_.empty()) {
        slot = freeMembers_.back();
        freeMembers_.pop_back();
    } else {
        slot = static_cast<int>(members_.size());
        members_.emplace_back();
        slotHot_.push_back(-1);
        slotNext_.push_back(kNoSlot);
    }
    Member& m = members_[static_cast<std::size_t>(slot)];
    m.collider = &c;
    m.order = nextOrder_++;
    Append(m, static_cast<std::uint32_t>(slot));
    c.slot_ = slot;
    c.world_ = this;
    ++live_;
    WatchTransform(static_cast<std::uint32_t>(slot));
}

void PhysicsWorld::WatchTransform(std::uint32_t slot) {
    Transform& t = members_[slot].collider->transform();
    slotNext_[slot] = kNoSlot;
    if (t.Watcher() == &movers_) {
        slotNext_[slot] = t.WatchTag();
    } else if (t.Watcher() != nullptr) {
        flags_[static_cast<std::size_t>(slotHot_[slot])] |= kPolled;
        ++polled_;
        return;
    }
    // First of the transform's colliders here; the watch starts anew, so the next change lists
    // this slot even where the transform was listed under another this round.
    t.Watch(&movers_, slot);
}

void PhysicsWorld::UnwatchTransform(std::uint32_t slot) {
    Transform& t = members_[slot].collider->transform();
    const std::uint32_t next = slotNext_[slot];
    slotNext_[slot] = kNoSlot;
    if (t.Watcher() != &movers_) return;
    if (t.WatchTag() == slot) {
        if (next == kNoSlot) {
            t.Watch(nullptr, 0);
            return;
        }
        t.Watch(&movers_, next);
        // A change listed under this slot now reaches the others through their own tag.
        movers_.changed.push_back(next);
        return;
    }
    for (std::uint32_t k = t.WatchTag(); k != kNoSlot; k = slotNext_[k])
        if (slotNext_[k] == slot) {
            slotNext_[k] = next;
            return;
        }
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.slot_ < 0) return;
    int slot = c.slot_;
    Member& m = members_[static_cast<std::size_t>(slot)];
    const std::size_t i = static_cast<std::size_t>(slotHot_[static_cast<std::size_t>(slot)]);
    if (flags_[i] & kPolled)
        --polled_;
    else
        UnwatchTransform(static_cast<std::uint32_t>(slot));
    // Queries check the entry's own layer after its cells' copies: 0 matches no mask.
    flags_[i] |= kDead;
    hot_[i].layerBit = 0;
    colliders_[i] = nullptr;
    ++dead_;
    m.collider = nullptr;
    slotHot_[static_cast<std::size_t>(slot)] = -1;
    freeMembers_.push_back(slot);
    c.slot_ = -1;
    c.world_ = nullptr;
    --live_;
    // Its pairs end here, silently: if it comes back (a pooled object, say), that is a new enter.
    std::uint64_t id = c.InstanceId();
    std::erase_if(pairs_, [id](const KeyedPair& p) { return p.key.first == id || p.key.second == id; });
}

void PhysicsWorld::SettingsChanged(Collider& c) {
    if (c.world_ != this || c.slot_ < 0) return;
    const std::int32_t at = slotHot_[static_cast<std::size_t>(c.slot_)];
    std::uint8_t& f = flags_[static_cast<std::size_t>(at)];
    // The trigger flag at once: the trigger pass reads it even after the frame's sync.
    f = static_cast<std::uint8_t>((f & ~kTrigger) | (c.isTrigger_ ? kTrigger : 0));
    if (f & kTouched) return;
    f |= kTouched;
    touched_.push_back(static_cast<std::uint32_t>(c.slot_));
}

void PhysicsWorld::Refresh(std::size_t i) {
    Watch& w = watch_[i];
    const Collider& c = *colliders_[i];
    std::uint8_t f = flags_[i] & static_cast<std::uint8_t>(~(kTrigger | kRound | kOrigin));
    if (c.isTrigger_) f |= kTrigger;
    if (c.form_ != Collider::Form::Other) f |= kRound;
    if (WorldPoint::IsOrigin(c.center_)) f |= kOrigin;
    flags_[i] = f;
    w.held = w.quick = false;
    Member& m = members_[memberOf_[i]];
    c.BuildShape(m.shape);
    w.version = w.transform->Version();  // taken after the pose was read (see Transform::Version)
    Place(i, m.shape);
}

void PhysicsWorld::Replace(std::size_t i) {
    Watch& w = watch_[i];
    const Collider& c = *colliders_[i];
    const Transform& t = *w.transform;
    const bool sphere = !(flags_[i] & kCapsule);
    RoundPose p;
    if (t.Parent()) {
        p = sphere ? static_cast<const SphereCollider&>(c).PlaceRound()
                   : static_cast<const CapsuleCollider&>(c).PlaceRound();
    } else {
        // A root's rotation and scale, as bits: the same as last time give the same radius and
        // reach, so only the centre is placed again.
        std::uint32_t now[7];
        std::memcpy(now, &t.LocalRotation(), 16);
        std::memcpy(now + 4, &t.LocalScale(), 12);
        std::uint32_t diff = w.held ? 0u : 1u;
        for (int k = 0; k < 7; ++k) diff |= now[k] ^ w.words[k];
        if (diff != 0) {
            std::memcpy(w.words, now, sizeof now);
            w.held = true;
            w.finite = WorldPoint::FiniteColumns(t.LocalRotation(), t.LocalScale());
            if (sphere) {
                w.radius = static_cast<const SphereCollider&>(c).RadiusAt(t.LocalScale());
            } else {
                w.reach =
                    static_cast<const CapsuleCollider&>(c).Reach(t.LocalScale(), t.LocalRotation(), w.radius);
            }
            w.upright = !(flags_[i] & kOrigin) && WorldPoint::UpOffset(t, c.center_, offsets_[i]);
            w.quick = w.finite && w.radius >= 0.f && ((flags_[i] & kOrigin) || w.upright);
        }
        // WorldPoint::Of with its rotation and scale tested once.
        const glm::vec3& at = t.LocalPosition();
        const bool plain = w.finite && WorldPoint::PlainPosition(at);
        const glm::vec3 mid = plain && (flags_[i] & kOrigin) ? at
                              : plain && w.upright           ? offsets_[i] + at
                                                             : WorldPoint::Of(t, c.center_);
        if (sphere)
            p = {mid, mid, w.radius};
        else
            p = {mid - w.reach, mid + w.reach, w.radius};
    }
    w.version = t.Version();  // taken after the pose was read (see Transform::Version)
    Hot& h = hot_[i];
    h.a = p.a;
    h.b = p.b;
    h.radius = p.radius;
    if (sphere) {
        bounds_[i] = shapes::SphereBounds(p.a, p.radius);
        // Queries read the member's shape where the radius is not >= 0.
        if (!(p.radius >= 0.f)) members_[memberOf_[i]].shape.SetSphere(p.a, p.radius);
    } else {
        bounds_[i] = shapes::CapsuleBounds(p.a, p.b, p.radius);
        if (!(p.radius >= 0.f)) members_[memberOf_[i]].shape.SetCapsule(p.a, p.b, p.radius);
    }
}

// Inline: most movers of a frame are root spheres and capsules that only moved.
[[gnu::always_inline]] inline bool PhysicsWorld::Translated(std::size_t i) {
    const std::uint8_t f = flags_[i];
    if (!(f & kRound)) return false;
    Watch& w = watch_[i];
    const Transform& t = *w.transform;
    if (t.Parent() || !w.quick) return false;
    if (std::memcmp(&t.LocalRotation(), w.words, 16) != 0 ||
        std::memcmp(&t.LocalScale(), w.words + 4, 12) != 0)
        return false;
    const glm::vec3& at = t.LocalPosition();
    if (!WorldPoint::PlainPosition(at)) return false;
    const glm::vec3 mid = (f & kOrigin) ? at : offsets_[i] + at;
    // What Replace gives for a held pose.
    w.version = t.Version();
    Hot& h = hot_[i];
    if (f & kCapsule) {
        h.a = mid - w.reach;
        h.b = mid + w.reach;
        bounds_[i] = shapes::CapsuleBounds(h.a, h.b, w.radius);
    } else {
        h.a = h.b = mid;
        bounds_[i] = shapes::SphereBounds(mid, w.radius);
    }
    h.radius = w.radius;
    return true;
}

void PhysicsWorld::Moved(std::size_t i) {
    if (flags_[i] & kRound)
        Replace(i);
    else
        Refresh(i);
}

const WorldShape& PhysicsWorld::CurrentShape(std::size_t i) {
    WorldShape& shape = members_[memberOf_[i]].shape;
    const Hot& h = hot_[i];
    if (h.radius >= 0.f) {
        if (flags_[i] & kCapsule)
            shape.SetCapsule(h.a, h.b, h.radius);
        else
            shape.SetSphere(h.a, h.radius);
    }
    return shape;
}

void PhysicsWorld::Compact() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < hot_.size(); ++r) {
        if (flags_[r] & kDead) continue;
        if (w != r) {
            hot_[w] = hot_[r];
            bounds_[w] = bounds_[r];
            colliders_[w] = colliders_[r];
            flags_[w] = flags_[r];
            watch_[w] = watch_[r];
            memberOf_[w] = memberOf_[r];
            offsets_[w] = offsets_[r];
            ranges_[w] = ranges_[r];
        }
        slotHot_[memberOf_[w]] = static_cast<std::int32_t>(w);
        ++w;
    }
    hot_.resize(w);
    bounds_.resize(w);
    colliders_.resize(w);
    flags_.resize(w);
    watch_.resize(w);
    memberOf_.resize(w);
    offsets_.resize(w);
    ranges_.resize(w);
    dead_ = 0;
}

// Builds again the shapes whose transform or settings changed and brings the cells up to date:
// in place when the changed colliders stayed in their cells or moved alone and those enabled
// since are a few one-cell ones; otherwise the dead entries are dropped (keeping registration
// order) and the cells filled again by a counting sort.
void PhysicsWorld::SyncTransforms() {
    syncedFrame_ = Time::FrameCount();
    // Entries that left stay in their cells, passed by every query, until they are many or the
    // cells are filled again anyway: a frame where a few colliders leave fills nothing.
    const bool refill = gridDirty_ || dead_ * 8 > synced_;
    // Where each collider built again now sits; the others stay where they were placed. One that
    // stayed in its cells is updated there at once; one that went to other cells of the grid
    // and covers a few of them moves there alone, while the cells passed in between stay few;
    // any other change of cells fills them all again. Colliders enabled since the last sync
    // join the cells after that (PlaceJoined).
    bool moved = refill || gw_ == 0;
    moves_.clear();
    std::size_t passed = 0;
    auto settle = [&](std::uint32_t i) {
        const CellRange now = PlacementOf(bounds_[i]);
        const CellRange was = ranges_[i];
        ranges_[i] = now;
        if (moved || i >= synced_) return;
        if (flags_[i] & kAside) {
            moved = true;
            return;
        }
        if (now == was) {
            UpdateInCells(i);
            return;
        }
        const bool inside = now.x0 >= gx0_ && now.x1 < gx0_ + gw_ && now.z0 >= gz0_ && now.z1 < gz0_ + gh_;
        if (!inside || Area(was) > kFewCells || Area(now) > kFewCells) {
            moved = true;
            return;
        }
        passed += CellSteps(was, now);
        moves_.push_back({i, was, now});
    };
    // The colliders whose settings changed, then those whose transform another watcher hears
    // of, then those of the transforms that listed themselves since the last sync (some may have
    // changed back, or left): those whose version moved on.
    for (std::uint32_t slot : touched_) {
        const std::int32_t at = slotHot_[slot];
        if (at < 0) continue;
        const std::size_t i = static_cast<std::size_t>(at);
        if (!(flags_[i] & kTouched)) continue;  // listed again after it left and came back
        flags_[i] &= static_cast<std::uint8_t>(~kTouched);
        Refresh(i);
        settle(static_cast<std::uint32_t>(i));
    }
    touched_.clear();
    if (polled_ > 0)
        for (std::size_t i = 0; i < hot_.size(); ++i)
            if ((flags_[i] & (kPolled | kDead)) == kPolled &&
                watch_[i].transform->Version() != watch_[i].version) {
                Moved(i);
                settle(static_cast<std::uint32_t>(i));
            }
    moved_.swap(movers_.changed);
    movers_.changed.clear();
    if (++movers_.epoch == 0) movers_.epoch = 1;
    for (std::uint32_t tag : moved_)
        for (std::uint32_t slot = tag; slot != kNoSlot; slot = slotNext_[slot]) {
            const std::int32_t at = slotHot_[slot];
            if (at < 0) break;
            const std::size_t i = static_cast<std::size_t>(at);
            if (watch_[i].transform->Version() == watch_[i].version) continue;
            if (!Translated(i)) Moved(i);
            if (!moved && i < synced_ && StayedInCell(i)) continue;
            settle(static_cast<std::uint32_t>(i));
        }
    // A step costs a few instructions; a fill some for every cell, more for every cell entry
    // and a few hundred for every collider.
    if (!moved && passed <= 8 * hot_.size() + cellStart_.size() + 2 * cellItems_.size() + 64) {
        for (const Move& m : moves_) {
            if (Area(m.was) == 1 && Area(m.now) == 1)
                MoveInCells(m.item, CellIndex(m.was.x0, m.was.z0), CellIndex(m.now.x0, m.now.z0));
            else
                Regrid(m.item, m.was, m.now);
        }
        for (const Move& m : moves_)
            if (Area(m.was) == 1 && Area(m.now) == 1) UpdateInCells(m.item);
        if (PlaceJoined()) return;
    }
    if (dead_ > 0) Compact();
    synced_ = hot_.size();
    stamps_.assign(synced_, 0);
    stamp_ = 0;
    BuildGrid();
    gridDirty_ = false;
}

bool PhysicsWorld::PlaceJoined() {
    const std::size_t total = hot_.size();
    if (total - synced_ > kFewJoined) return false;
    for (std::size_t i = synced_; i < total; ++i) {
        const CellRange& r = ranges_[i];
        if (!(flags_[i] & kDead) && (r.x0 != r.x1 || r.z0 != r.z1 || r.x0 < gx0_ || r.x0 >= gx0_ + gw_ ||
                                     r.z0 < gz0_ || r.z0 >= gz0_ + gh_))
            return false;
    }
    slots_.resize(total);
    for (std::size_t i = synced_; i < total; ++i) {
        if (flags_[i] & kDead) continue;  // left again before it was placed
        const CellRange& r = ranges_[i];
        // At the back of its cell, as a fill would place the newest entry.
        slots_[i] = InsertEntry(
            CellIndex(r.x0, r.z0),
            {bounds_[i], static_cast<std::uint32_t>(i) | kFirstColumn | kFirstRow, hot_[i].layerBit});
    }
    synced_ = total;
    return true;
}

// Inline: most movers of a frame stay in their cell.
[[gnu::always_inline]] inline bool PhysicsWorld::StayedInCell(std::size_t i) {
    const CellRange& was = ranges_[i];
    if (was.x0 != was.x1 || was.z0 != was.z1 || (flags_[i] & kAside)) return false;
    const Bounds& b = bounds_[i];
    // As PlacementOf places it.
    const float oneCell = reach_ * 1.0001f;
    if (!(b.extents.x <= oneCell && b.extents.z <= oneCell)) return false;
    // CellOf's floor, as a range: a centre beyond CellOf's clamp fails here and is settled.
    const float x = b.center.x * gridInverse_, z = b.center.z * gridInverse_;
    const float x0 = static_cast<float>(was.x0), z0 = static_cast<float>(was.z0);
    if (!(x >= x0 && x < x0 + 1.f && z >= z0 && z < z0 + 1.f)) return false;
    cellItems_[slots_[i]].bounds = b;
    return true;
}

void PhysicsWorld::UpdateInCells(std::size_t i) {
    const CellRange& r = ranges_[i];
    if (r.x0 == r.x1 && r.z0 == r.z1) {
        cellItems_[slots_[i]].bounds = bounds_[i];
        return;
    }
    for (int x = r.x0 - gx0_; x <= r.x1 - gx0_; ++x)
        for (int z = r.z0 - gz0_; z <= r.z1 - gz0_; ++z) {
            const std::size_t cell =
                static_cast<std::size_t>(x) * static_cast<std::size_t>(gh_) + static_cast<std::size_t>(z);
            for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                CellItem& item = cellItems_[k];
                if ((item.item & kItemIndex) == i) item.bounds = bounds_[i];
            }
        }
}

void PhysicsWorld::MoveInCells(std::uint32_t i, std::size_t from, std::size_t to) {
    slots_[i] = MoveEntry(slots_[i], from, to);
}

std::uint32_t PhysicsWorld::MoveEntry(std::uint32_t k, std::size_t from, std::size_t to) {
    std::uint32_t* start = cellStart_.data();
    CellItem* items = cellItems_.data();
    const CellItem moving = items[k];
    // Each cell on the way gives the entry at its far end to the hole at its near end, and the
    // hole passes on, until it is the first entry of the last cell.
    std::uint32_t hole = k;
    const auto fill = [&](std::uint32_t next) {
        if (next == hole) return;
        items[hole] = items[next];
        // The first entries of their colliders are found by slot.
        const std::uint32_t item = items[hole].item;
        if ((item & (kFirstColumn | kFirstRow)) == (kFirstColumn | kFirstRow))
            slots_[item & kItemIndex] = hole;
        hole = next;
    };
    if (from < to) {
        fill(start[from + 1] - 1);
        for (std::size_t c = from + 1;; ++c) {
            --start[c];
            if (c == to) break;
            fill(start[c + 1] - 1);
        }
    } else {
        fill(start[from]);
        for (std::size_t c = from;; --c) {
            ++start[c];
            if (c - 1 == to) break;
            fill(start[c - 1]);
        }
    }
    items[hole] = moving;
    return hole;
}

PhysicsWorld::CellChanges PhysicsWorld::ChangedCells(const CellRange& was, const CellRange& now) const {
    const auto within = [](const CellRange& r, int x, int z) {
        return x >= r.x0 && x <= r.x1 && z >= r.z0 && z <= r.z1;
    };
    CellChanges out;
    for (int x = was.x0; x <= was.x1; ++x)
        for (int z = was.z0; z <= was.z1; ++z)
            if (!within(now, x, z)) out.left[out.lefts++] = CellIndex(x, z);
    for (int x = now.x0; x <= now.x1; ++x)
        for (int z = now.z0; z <= now.z1; ++z)
            if (!within(was, x, z)) out.reached[out.reaches++] = CellIndex(x, z);
    return out;
}

std::size_t PhysicsWorld::CellSteps(const CellRange& was, const CellRange& now) const {
    if (Area(was) == 1 && Area(now) == 1) {  // the common move, of a one-cell collider
        const std::size_t from = CellIndex(was.x0, was.z0), to = CellIndex(now.x0, now.z0);
        return from < to ? to - from : from - to;
    }
    const CellChanges changes = ChangedCells(was, now);
    std::size_t steps = 0;
    for (std::size_t p = 0; p < std::min(changes.lefts, changes.reaches); ++p) {
        const std::size_t from = changes.left[p], to = changes.reached[p];
        steps += from < to ? to - from : from - to;
    }
    // An entry inserted or erased shifts the cells, slots and entries after it, a step for
    // several of them.
    const std::size_t shifts =
        std::max(changes.lefts, changes.reaches) - std::min(changes.lefts, changes.reaches);
    return steps + shifts * (cellStart_.size() + slots_.size() + cellItems_.size() / 4) / 8;
}

void PhysicsWorld::Regrid(std::uint32_t i, const CellRange& was, const CellRange& now) {
    const CellChanges changes = ChangedCells(was, now);
    for (std::size_t p = 0; p < std::max(changes.lefts, changes.reaches); ++p) {
        const std::uint32_t from = changes.left[p], to = changes.reached[p];
        if (p < changes.lefts && p < changes.reaches)
            MoveEntry(EntryIn(i, from), from, to);
        else if (p < changes.lefts)
            EraseEntry(EntryIn(i, from), from);
        else
            InsertEntry(to, {bounds_[i], i, hot_[i].layerBit});
    }
    // Its entries as a fill writes them: its bounds, and the marks of its first column and row.
    for (int x = now.x0; x <= now.x1; ++x)
        for (int z = now.z0; z <= now.z1; ++z) {
            const std::uint32_t k = EntryIn(i, CellIndex(x, z));
            CellItem& item = cellItems_[k];
            item.bounds = bounds_[i];
            item.item = i | (x == now.x0 ? kFirstColumn : 0u) | (z == now.z0 ? kFirstRow : 0u);
            if (x == now.x0 && z == now.z0) slots_[i] = k;
        }
}

std::uint32_t PhysicsWorld::InsertEntry(std::size_t cell, const CellItem& entry) {
    const std::uint32_t at = cellStart_[cell + 1];
    for (std::uint32_t& slot : slots_) slot += slot >= at ? 1u : 0u;
    cellItems_.insert(cellItems_.begin() + at, entry);
    for (std::size_t c = cell + 1; c < cellStart_.size(); ++c) ++cellStart_[c];
    return at;
}

void PhysicsWorld::EraseEntry(std::uint32_t k, std::size_t cell) {
    for (std::uint32_t& slot : slots_) slot -= slot > k ? 1u : 0u;
    cellItems_.erase(cellItems_.begin() + k);
    for (std::size_t c = cell + 1; c < cellStart_.size(); ++c) --cellStart_[c];
}

std::uint32_t PhysicsWorld::EntryIn(std::uint32_t i, std::size_t cell) const {
    std::uint32_t k = cellStart_[cell];
    while ((cellItems_[k].item & kItemIndex) != i) ++k;
    return k;
}

// Inline: every query asks it. The corners as Bounds::Min and Max give them, in x and z alone.
[[gnu::always_inline]] inline PhysicsWorld::CellRange PhysicsWorld::CellsOf(const Bounds& b) const {
    return {CellOf(b.center.x - b.extents.x, gridInverse_), CellOf(b.center.z - b.extents.z, gridInverse_),
            CellOf(b.center.x + b.extents.x, gridInverse_), CellOf(b.center.z + b.extents.z, gridInverse_)};
}

// Inline: a sync asks it of every mover.
[[gnu::always_inline]] inline PhysicsWorld::CellRange PhysicsWorld::PlacementOf(const Bounds& b) const {
    // A little over half a cell still counts, so that a collider of half a cell, whose box
    // rounds either way as it moves, keeps one cell (queries reach further than this).
    const float oneCell = reach_ * 1.0001f;
    if (b.extents.x <= oneCell && b.extents.z <= oneCell) {
        const int x = CellOf(b.center.x, gridInverse_), z = CellOf(b.center.z, gridInverse_);
        return {x, z, x, z};
    }
    return CellsOf(b);
}

bool PhysicsWorld::QueryCells(const Bounds& area, CellRange& q) const {
    if (gw_ == 0) return false;
    // Grown by the reach of the one-cell colliders, and a little more for rounding.
    const float scale = std::max(std::max(std::abs(area.center.x), std::abs(area.center.z)),
                                 std::max(std::abs(area.extents.x), std::abs(area.extents.z)));
    const float grow = reach_ * 1.001f + 1e-4f + 4e-6f * scale;
    Bounds wide{area.center, {area.extents.x + grow, area.extents.y, area.extents.z + grow}};
    q = CellsOf(wide);
    q.x0 = std::max(q.x0 - gx0_, 0), q.z0 = std::max(q.z0 - gz0_, 0);
    q.x1 = std::min(q.x1 - gx0_, gw_ - 1), q.z1 = std::min(q.z1 - gz0_, gh_ - 1);
    return q.x0 <= q.x1 && q.z0 <= q.z1;
}

void PhysicsWorld::BuildGrid() {
    const std::size_t n = synced_;
    aside_.clear();
    // The cells each collider sits in at the set cell size, and the area they occupy.
    long x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    // From the last fill's coarseness, so that a steady crowd places its colliders once.
    long factor = gridDirty_ ? 1 : gridFactor_;
    const long cap = MaxCells(n);
    for (int round = 0;; ++round) {
        gridCell_ = cellSize_ * static_cast<float>(factor);
        gridInverse_ = 1.f / gridCell_;
        reach_ = gridCell_ * 0.5f;
        x0 = z0 = 0, x1 = z1 = -1;
        // The placements taken since the last fill hold while its cells do.
        const bool placed = round == 0 && !gridDirty_ && factor == gridFactor_;
        for (std::size_t i = 0; i < n; ++i) {
            flags_[i] &= static_cast<std::uint8_t>(~kAside);
            if (!placed) ranges_[i] = PlacementOf(bounds_[i]);
            const CellRange& c = ranges_[i];
            if (static_cast<long>(c.x1 - c.x0 + 1) * static_cast<long>(c.z1 - c.z0 + 1) > kLargeCellCount) {
                flags_[i] |= kAside;
                continue;
            }
            if (x1 < x0) {
                x0 = c.x0, z0 = c.z0, x1 = c.x1, z1 = c.z1;
            } else {
                x0 = std::min<long>(x0, c.x0), z0 = std::min<long>(z0, c.z0);
                x1 = std::max<long>(x1, c.x1), z1 = std::max<long>(z1, c.z1);
            }
        }
        // Too wide an area for the cells: coarser cells, and every placement again at that size.
        long f = 1;
        while (x1 >= x0 && ((x1 - x0) / f + 1 > cap || (z1 - z0) / f + 1 > cap ||
                            ((x1 - x0) / f + 1) * ((z1 - z0) / f + 1) > cap))
            f *= 2;
        if (f == 1 && factor > 1 && round < 4 && x1 >= x0 &&
            (2 * (x1 - x0) + 4) * (2 * (z1 - z0) + 4) <= cap / 2) {
            factor /= 2;  // room for finer cells again
            continue;
        }
        if (f == 1 || factor >= (1L << 20) || round > 40) break;
        factor *= f;
    }
    gridFactor_ = factor;
    for (std::size_t i = 0; i < n; ++i)
        if (flags_[i] & kAside) aside_.push_back(static_cast<std::uint32_t>(i));
    TakeAsideLayers();
    gw_ = gh_ = 0;
    gx0_ = gz0_ = 0;
    if (x1 < x0) {
        cellStart_.assign(1, 0);
        cellItems_.clear();
        return;
    }
    // A ring of empty cells around the occupied ones: a collider stepping just out of them (and
    // back) moves alone rather than filling every cell again.
    --x0, --z0, ++x1, ++z1;
    gx0_ = static_cast<int>(x0), gz0_ = static_cast<int>(z0);
    gw_ = static_cast<int>(x1 - x0 + 1), gh_ = static_cast<int>(z1 - z0 + 1);
    // Counting sort: how many in each cell, where each cell starts, then the entries.
    const std::size_t cells = static_cast<std::size_t>(gw_) * static_cast<std::size_t>(gh_);
    cellStart_.assign(cells + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (flags_[i] & kAside) continue;
        const CellRange& c = ranges_[i];
        for (int x = c.x0 - gx0_; x <= c.x1 - gx0_; ++x)
            for (int z = c.z0 - gz0_; z <= c.z1 - gz0_; ++z)
                ++cellStart_[static_cast<std::size_t>(x) * static_cast<std::size_t>(gh_) +
                             static_cast<std::size_t>(z) + 1];
    }
    for (std::size_t k = 1; k <= cells; ++k) cellStart_[k] += cellStart_[k - 1];
    cellItems_.resize(cellStart_[cells]);
    slots_.resize(n);
    std::vector<std::uint32_t>& next = cursors_;
    next.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < n; ++i) {
        if (flags_[i] & kAside) continue;
        const CellRange& c = ranges_[i];
        const int cx = c.x0 - gx0_, cz = c.z0 - gz0_;
        const Bounds& b = bounds_[i];
        const std::uint32_t layerBit = hot_[i].layerBit;
        for (int x = cx; x <= c.x1 - gx0_; ++x)
            for (int z = cz; z <= c.z1 - gz0_; ++z) {
                const std::uint32_t slot = next[static_cast<std::size_t>(x) * static_cast<std::size_t>(gh_) +
                                                static_cast<std::size_t>(z)]++;
                if (x == cx && z == cz) slots_[i] = slot;
                CellItem& item = cellItems_[slot];
                item.bounds = b;
                item.item = static_cast<std::uint32_t>(i) | (x == cx ? kFirstColumn : 0u) |
                            (z == cz ? kFirstRow : 0u);
                item.layerBit = layerBit;
            }
    }
}

void PhysicsWorld::EnsureSynced() {
    if (autoSyncTransforms || syncedFrame_ != Time::FrameCount()) SyncTransforms();
}

void PhysicsWorld::SetCellSize(float size) {
    if (!(size > 0.f) || size == cellSize_) return;
    cellSize_ = size;
    gridDirty_ = true;
    SyncTransforms();
}

std::optional<ShapeHit> PhysicsWorld::RaycastEntry(std::size_t i, const Ray& ray, float maxDistance) const {
    const Hot& h = hot_[i];
    if (!(h.radius >= 0.f)) return shapes::Raycast(ShapeOf(i), ray, maxDistance);
    return shapes::RaycastRound(flags_[i] & kCapsule, h.a, h.b, h.radius, ray, maxDistance);
}

bool PhysicsWorld::Accepts(std::size_t i, LayerMask mask, QueryTriggers triggers) const {
    if (!(hot_[i].layerBit & mask.value)) return false;
    return triggers == QueryTriggers::Include || !colliders_[i]->isTrigger_;
}

template <class F>
void PhysicsWorld::ForEachCandidate(const Bounds& area, F&& visit) {
    const std::uint32_t total = static_cast<std::uint32_t>(hot_.size());
    CellRange q{};
    const bool some = QueryCells(area, q);
    const long cells = some ? static_cast<long>(q.x1 - q.x0 + 1) * static_cast<long>(q.z1 - q.z0 + 1) : 0;
    if (!indexEnabled_ || cells > static_cast<long>(synced_)) {
        for (std::uint32_t i = 0; i < total; ++i)
            if (!(flags_[i] & kDead)) visit(i);
        return;
    }
    for (int x = q.x0; cells > 0 && x <= q.x1; ++x) {
        const std::size_t column = static_cast<std::size_t>(x) * static_cast<std::size_t>(gh_);
        const CellItem* it = cellItems_.data() + cellStart_[column + static_cast<std::size_t>(q.z0)];
        const CellItem* firstRowEnd =
            cellItems_.data() + cellStart_[column + static_cast<std::size_t>(q.z0) + 1];
        const CellItem* end = cellItems_.data() + cellStart_[column + static_cast<std::size_t>(q.z1) + 1];
        for (; it != end; ++it) {
            // A collider in several cells is taken in the first of them the query covers.
            if (!((it->item & kFirstColumn) || x == q.x0) || !((it->item & kFirstRow) || it < firstRowEnd))
                continue;
            const std::uint32_t i = it->item & kItemIndex;
            if (!(flags_[i] & kDead)) visit(i);
        }
    }
    for (std::uint32_t i : aside_)
        if (!(flags_[i] & kDead)) visit(i);
    for (std::uint32_t i = static_cast<std::uint32_t>(synced_); i < total; ++i)
        if (!(flags_[i] & kDead)) visit(i);
}

// Visits the colliders of the cells the ray crosses and of their neighbours (a one-cell
// collider's box reaches into those), nearest cell first, until the ray leaves the occupied
// cells, passes maxDistance, or enters a cell beyond stopAt. Grid entries of no layer in `mask`
// are passed by on their cell's copy of the layer.
template <class F>
void PhysicsWorld::TraverseRay(const Ray& ray, float maxDistance, const float& stopAt, LayerMask mask,
                               F&& visit) {
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        stamp_ = 1;
    }
    auto once = [&](std::uint32_t i) {
        if (stamps_[i] == stamp_ || (flags_[i] & kDead)) return;
        stamps_[i] = stamp_;
        visit(i);
    };
    if (asideLayers_ & mask.value)
        for (std::uint32_t i : aside_) once(i);
    for (std::uint32_t i = static_cast<std::uint32_t>(synced_); i < hot_.size(); ++i) once(i);
    if (!indexEnabled_) {
        for (std::uint32_t i = 0; i < synced_; ++i) once(i);
        return;
    }
    if (gw_ == 0) return;
    if (ShortRayCells(ray, maxDistance, stopAt, mask, visit)) return;
    const float cs = gridCell_;
    const float o[2] = {ray.origin.x, ray.origin.z};
    const float d[2] = {ray.direction.x, ray.direction.z};
    // The occupied cells and a ring around them.
    const int g0[2] = {gx0_ - 1, gz0_ - 1}, g1[2] = {gx0_ + gw_, gz0_ + gh_};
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
        cell[k] = std::clamp(CellOf(p, gridInverse_), g0[k], g1[k]);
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
        const int x0 = std::max(cell[0] - 1 - gx0_, 0), x1 = std::min(cell[0] + 1 - gx0_, gw_ - 1);
        const int z0 = std::max(cell[1] - 1 - gz0_, 0), z1 = std::min(cell[1] + 1 - gz0_, gh_ - 1);
        for (int x = x0; x <= x1; ++x) {
            const std::size_t column = static_cast<std::size_t>(x) * static_cast<std::size_t>(gh_);
            const std::uint32_t end = cellStart_[column + static_cast<std::size_t>(z1) + 1];
            for (std::uint32_t k = cellStart_[column + static_cast<std::size_t>(z0)]; k < end; ++k)
                if (cellItems_[k].layerBit & mask.value) once(cellItems_[k].item & kItemIndex);
        }
        int k = tMax[0] < tMax[1] ? 0 : 1;
        float tNext = tMax[k];
        if (tNext > tExit || tNext > stopAt || !std::isfinite(tNext)) break;
        cell[k] += step[k];
        tMax[k] += tDelta[k];
        if (cell[k] < g0[k] || cell[k] > g1[k]) break;
    }
}

// A ray of a few cells visits the cells around its box, each collider once, instead of walking
// its cells with their neighbours. The box grows by more than the boxes' slack in RayMeetsBox,
// so every collider a visit could take sits in a cell visited.
template <class F>
bool PhysicsWorld::ShortRayCells(const Ray& ray, float maxDistance, const float& stopAt, LayerMask mask,
                                 F&& visit) {
    const glm::vec3 end = ray.origin + ray.direction * maxDistance;
    const glm::vec3 lo = glm::min(ray.origin, end), hi = glm::max(ray.origin, end);
    if (!(hi.x - lo.x <= 2.f * gridCell_ && hi.z - lo.z <= 2.f * gridCell_)) return false;
    const float scale =
        std::max(std::max(std::abs(lo.x), std::abs(lo.z)), std::max(std::abs(hi.x), std::abs(hi.z)));
    const float grow = 4e-3f + 2e-4f * gridCell_ + 4e-5f * scale;
    const Bounds area = Bounds::FromMinMax(lo - glm::vec3(grow), hi + glm::vec3(grow));
    CellRange q{};
    if (!QueryCells(area, q)) return true;
    // A box RayMeetsBox takes lies within its slack (a thousandth and a ten-thousandth of its
    // size) of the ray, so one this far from the ray's box is left out at once.
    auto nearRay = [&](const Bounds& b) {
        return std::abs(b.center.x - area.center.x) <= b.extents.x * 1.001f + area.extents.x &&
               std::abs(b.center.z - area.center.z) <= b.extents.z * 1.001f + area.extents.z;
    };
    for (int x = q.x0; x <= q.x1; ++x) {
        const std::size_t column = static_cast<std::size_t>(x) * static_cast<std::size_t>(gh_);
        const CellItem* it = cellItems_.data() + cellStart_[column + static_cast<std::size_t>(q.z0)];
        const CellItem* firstRowEnd =
            cellItems_.data() + cellStart_[column + static_cast<std::size_t>(q.z0) + 1];
        const CellItem* columnEnd =
            cellItems_.data() + cellStart_[column + static_cast<std::size_t>(q.z1) + 1];
        const std::uint32_t firstColumn = x == q.x0 ? kFirstColumn : 0u;
        for (; it != columnEnd; ++it) {
            if (!(it->layerBit & mask.value) || !nearRay(it->bounds)) continue;
            if (!((it->item | firstColumn) & kFirstColumn) || (!(it->item & kFirstRow) && it >= firstRowEnd))
                continue;
            const std::uint32_t i = it->item & kItemIndex;
            if (flags_[i] & kDead) continue;
            visit(i);
            if (stopAt < 0.f) return true;
        }
    }
    return true;
}

// ---- queries ---------------------------------------------------------------------------------

// Hot indices follow registration order, so sorting them orders the results.
template <class Test>
int PhysicsWorld::Collect(const Bounds& area, Collider** buffer, int bufferSize, LayerMask mask,
                          QueryTriggers triggers, Test&& test) {
    EnsureSynced();
    EnsureLayers();
    hits_.clear();
    auto take = [&](std::uint32_t i) {
        if (!test(hot_[i], i) || !Accepts(i, mask, triggers)) return;
        hits_.push_back(i);
    };
    auto consider = [&](std::uint32_t i) {
        if (!(hot_[i].layerBit & mask.value) || !bounds_[i].Intersects(area)) return;
        take(i);
    };
    CellRange q{};
    const bool some = QueryCells(area, q);
    const long cells = some ? static_cast<long>(q.x1 - q.x0 + 1) * static_cast<long>(q.z1 - q.z0 + 1) : 0;
    if (!indexEnabled_ || cells > static_cast<long>(synced_)) {
        // Every entry: the layer first, on the hot entry (0 once it left the world).
        const std::uint32_t total = static_cast<std::uint32_t>(hot_.size());
        for (std::uint32_t i = 0; i < total; ++i)
            if ((hot_[i].layerBit & mask.value) && !(flags_[i] & kDead) && bounds_[i].Intersects(area))
                take(i);
    } else {
        // The cells' own copies reject most candidates: another layer, a box apart, or a
        // collider already taken in an earlier cell.
        // The cells of a column lie in a row, so each column's are read in one sweep: an entry
        // not in the first row its collider covers is taken only in the query's first row.
        // Kept in locals: taking a hit may grow hits_, after which members are read again.
        const CellItem* const items = cellItems_.data();
        const std::uint32_t* const starts = cellStart_.data();
        const std::size_t rows = static_cast<std::size_t>(gh_);
        for (int x = q.x0; cells > 0 && x <= q.x1; ++x) {
            const std::uint32_t* column = starts + static_cast<std::size_t>(x) * rows;
            const CellItem* it = items + column[q.z0];
            const CellItem* firstRowEnd = items + column[q.z0 + 1];
            const CellItem* end = items + column[q.z1 + 1];
            const std::uint32_t firstColumn = x == q.x0 ? kFirstColumn : 0u;
            for (; it != end; ++it) {
                if (!(it->layerBit & mask.value) || !it->bounds.Intersects(area)) continue;
                if (!((it->item | firstColumn) & kFirstColumn) ||
                    (!(it->item & kFirstRow) && it >= firstRowEnd))
                    continue;
                take(it->item & kItemIndex);
            }
        }
        if (asideLayers_ & mask.value)
            for (std::uint32_t i : aside_)
                if (!(flags_[i] & kDead)) consider(i);
        for (std::uint32_t i = static_cast<std::uint32_t>(synced_); i < hot_.size(); ++i)
            if (!(flags_[i] & kDead)) consider(i);
    }
    if (hits_.size() > 1) std::sort(hits_.begin(), hits_.end());
    int n = std::min(bufferSize, static_cast<int>(hits_.size()));
    for (int i = 0; i < n; ++i) buffer[i] = colliders_[hits_[static_cast<std::size_t>(i)]];
    return n;
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, Collider** buffer, int bufferSize,
                                LayerMask mask, QueryTriggers triggers) {
    if (!buffer || bufferSize <= 0 || !(radius >= 0.f)) return 0;
    Bounds area{center, glm::vec3(radius)};
    return Collect(area, buffer, bufferSize, mask, triggers, [&](const Hot& h, std::uint32_t i) {
        if (!(h.radius >= 0.f)) return shapes::DistanceToPoint(ShapeOf(i), center) <= radius;
        const float d2 = shapes::PointSegmentDistanceSq(center, h.a, h.b);
        return std::sqrt(d2) - h.radius <= radius;
    });
}

int PhysicsWorld::OverlapCapsule(const glm::vec3& p0, const glm::vec3& p1, float radius, Collider** buffer,
                                 int bufferSize, LayerMask mask, QueryTriggers triggers) {
    if (!buffer || bufferSize <= 0 || !(radius >= 0.f)) return 0;
    Bounds area =
        Bounds::FromMinMax(glm::min(p0, p1) - glm::vec3(radius), glm::max(p0, p1) + glm::vec3(radius));
    return Collect(area, buffer, bufferSize, mask, triggers, [&](const Hot& h, std::uint32_t i) {
        if (!(h.radius >= 0.f)) return shapes::OverlapsCapsule(ShapeOf(i), p0, p1, radius);
        float reach = radius + h.radius;
        return shapes::SegmentSegmentDistanceSq(h.a, h.b, p0, p1) <= reach * reach;
    });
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

bool PhysicsWorld::BeginRay(const Ray& input, float maxDistance, Ray& ray) {
    float len = glm::length(input.direction);
    if (!(len > 0.f) || !(maxDistance >= 0.f)) return false;
    ray = Ray{input.origin, input.direction / len};
    EnsureSynced();
    EnsureLayers();
    return true;
}

bool PhysicsWorld::Raycast(const Ray& input, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) {
    Ray ray;
    if (!BeginRay(input, maxDistance, ray)) return false;
    float best = maxDistance;
    std::uint32_t bestIndex = 0;  // hot indices follow registration order
    bool found = false;
    ShapeHit bestHit;
    TraverseRay(ray, maxDistance, best, mask, [&](std::uint32_t i) {
        if (!Accepts(i, mask, triggers) || !RayMeetsBox(bounds_[i], ray, best)) return;
        auto h = RaycastEntry(i, ray, best);
        if (!h) return;
        if (found && (h->distance > best || (h->distance == best && i > bestIndex))) return;
        best = h->distance;
        bestIndex = i;
        found = true;
        bestHit = *h;
    });
    if (!found) return false;
    hit.collider = colliders_[bestIndex];
    hit.distance = bestHit.distance;
    hit.normal = bestHit.normal;
    hit.point = ray.GetPoint(bestHit.distance);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    RaycastAll(ray, maxDistance, out, mask, triggers);
    return out;
}

void PhysicsWorld::RaycastAll(const Ray& input, float maxDistance, std::vector<RaycastHit>& out,
                              LayerMask mask, QueryTriggers triggers) {
    out.clear();
    Ray ray;
    if (!BeginRay(input, maxDistance, ray)) return;
    std::vector<std::pair<std::uint64_t, RaycastHit>>& found = rayHits_;
    found.clear();
    TraverseRay(ray, maxDistance, maxDistance, mask, [&](std::uint32_t i) {
        if (!Accepts(i, mask, triggers) || !RayMeetsBox(bounds_[i], ray, maxDistance)) return;
        if (auto h = RaycastEntry(i, ray, maxDistance))
            found.push_back(
                {i, RaycastHit{colliders_[i], ray.GetPoint(h->distance), h->normal, h->distance}});
    });
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x.second.distance != y.second.distance ? x.second.distance < y.second.distance
                                                      : x.first < y.first;
    });
    for (auto& f : found) out.push_back(f.second);
}

bool PhysicsWorld::RaycastAny(const Ray& input, float maxDistance, const Transform* exclude, LayerMask mask,
                              QueryTriggers triggers) {
    Ray ray;
    if (!BeginRay(input, maxDistance, ray)) return false;
    bool found = false;
    float stopAt = maxDistance;  // below zero once found: the walk takes no further cell
    TraverseRay(ray, maxDistance, stopAt, mask, [&](std::uint32_t i) {
        // The excluded object's own colliders go first, on the transform the entry keeps.
        if (found || watch_[i].transform == exclude || !Accepts(i, mask, triggers) ||
            !RayMeetsBox(bounds_[i], ray, maxDistance))
            return;
        const Hot& h = hot_[i];
        const bool hit =
            h.radius >= 0.f ? shapes::RayHitsRound(flags_[i] & kCapsule, h.a, h.b, h.radius, ray, maxDistance)
                            : RaycastEntry(i, ray, maxDistance).has_value();
        if (!hit) return;
        if (exclude && colliders_[i]->transform().IsChildOf(*exclude)) return;
        found = true;
        stopAt = -1.f;
    });
    return found;
}

// ---- triggers ----------------------------------------------------------------------------------

void PhysicsWorld::RunTriggers() {
    if (live_ == 0 && pairs_.empty()) return;
    EnsureSynced();
    EnsureLayers();
    std::vector<Meeting>& met = meetings_;
    met.clear();
    for (std::uint32_t i = 0; i < hot_.size(); ++i) {
        if ((flags_[i] & (kDead | kTrigger)) != kTrigger) continue;
        Collider* tc = colliders_[i];
        const WorldShape& shape = CurrentShape(i);
        ForEachCandidate(shape.bounds, [&](std::uint32_t j) {
            if (j == i) return;
            Collider* oc = colliders_[j];
            if (&oc->sceneObject() == &tc->sceneObject()) return;
            if (!shapes::Overlap(shape, CurrentShape(j))) return;
            std::uint64_t a = tc->InstanceId(), b = oc->InstanceId();
            PairKey key = a < b ? PairKey{a, b} : PairKey{b, a};
            met.push_back({key, static_cast<std::uint32_t>(met.size()), tc, oc});
        });
    }
    // Each key keeps its first meeting: that one says which side hears first.
    std::sort(met.begin(), met.end(), [](const Meeting& x, const Meeting& y) {
        return x.key != y.key ? x.key < y.key : x.seq < y.seq;
    });
    current_.clear();
    for (const Meeting& m : met)
        if (current_.empty() || current_.back().key != m.key)
            current_.push_back({m.key, Pair{Ref<Collider>(m.a), Ref<Collider>(m.b)}});
    // Delivery may run a pass of its own (and Unregister edits pairs_), so it works on a list
    // taken out of the member, which keeps its storage when handed back.
    std::vector<std::pair<PairEvent, Pair>> events = std::move(events_);
    events.clear();
    // Exits in key order, then enters, then stays: one merge of the two sorted lists per kind.
    for (auto p = pairs_.begin(), q = current_.begin(); p != pairs_.end(); ++p) {
        while (q != current_.end() && q->key < p->key) ++q;
        if (q != current_.end() && q->key == p->key) continue;
        const Pair& pair = p->pair;
        bool gone = !pair.a || !pair.b || !pair.a->IsRegistered() || !pair.b->IsRegistered();
        if (!gone) events.push_back({PairEvent::Exit, pair});
    }
    for (int kind = 0; kind < 2; ++kind) {
        const bool stays = kind == 1;
        auto p = pairs_.begin();
        for (const KeyedPair& k : current_) {
            while (p != pairs_.end() && p->key < k.key) ++p;
            const bool was = p != pairs_.end() && p->key == k.key;
            if (was == stays) events.push_back({stays ? PairEvent::Stay : PairEvent::Enter, k.pair});
        }
    }
    pairs_.swap(current_);
    current_.clear();
    for (auto& [event, pair] : events) Deliver(event, pair);
    events.clear();
    if (events.capacity() >= events_.capacity()) events_ = std::move(events);
}

void PhysicsWorld::Deliver(PairEvent event, const Pair& pair) {
    const unsigned hook = event == PairEvent::Enter  ? Component::HookTriggerEnter
                          : event == PairEvent::Stay ? Component::HookTriggerStay
                                                     : Component::HookTriggerExit;
    auto notify = [this, event, hook](const Ref<Collider>& self, const Ref<Collider>& other) {
        if (!self || !other) return;
        // Only the components whose type has a handler of its own: the others' do nothing.
        const auto& components = self->sceneObject().Components();
        if (std::none_of(components.begin(), components.end(),
                         [hook](const auto& c) { return c->Hooks() & hook; }))
            return;
        // A callback may deliver again (through a pass of its own): the list is taken out of the
        // member and handed back, keeping its storage for the next notification.
        std::vector<Ref<Component>> targets = std::move(targets_);
        targets.clear();
        for (auto& c : components)
            if (c->Hooks() & hook) targets.emplace_back(c.get());
        for (auto& ref : targets) {
            if (!other) break;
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
        targets.clear();
        if (targets.capacity() >= targets_.capacity()) targets_ = std::move(targets);
    };
    notify(pair.a, pair.b);
    notify(pair.b, pair.a);
}

}  // namespace engine
