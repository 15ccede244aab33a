/*
 * Fills in world-placed spheres, capsules and prisms, and answers distance, overlap and ray
 * queries on them. Spheres and capsules share one form, a segment with a radius, so most of their
 * queries come down to distances from that segment. Queries of a point, capsule or ray against a
 * prism move into the prism's frame, where it is a 2D polygon in XZ and a height range in Y. Two
 * prisms are compared in world space instead, piece by piece along separating axes. Those pieces
 * come from what SetPrism caches, so a changed polygon needs SetPrism again before any query.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Compared with lengths, squared lengths and cross products alike, so it is not one fixed
// distance.
constexpr float kEpsilon = 1e-6f;
constexpr float kInf = std::numeric_limits<float>::infinity();

// Positive when b lies counter-clockwise of a: (1,0) and (0,1) give 1. The size grows with both
// lengths.
float Cross2(const glm::vec2& a, const glm::vec2& b) {
    return a.x * b.y - a.y * b.x;
}

float PointSegmentDistanceSq2(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
    glm::vec2 ab = b - a;
    float len = glm::dot(ab, ab);
    // The clamp keeps the nearest point between the ends. An edge of no length uses a, which
    // avoids a division by zero.
    float t = len > 0.f ? std::clamp(glm::dot(p - a, ab) / len, 0.f, 1.f) : 0.f;
    glm::vec2 d = p - (a + ab * t);
    return glm::dot(d, d);
}

bool SegmentsIntersect2(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& q1, const glm::vec2& q2) {
    glm::vec2 r = p2 - p1;
    glm::vec2 s = q2 - q1;
    float denom = Cross2(r, s);
    glm::vec2 qp = q1 - p1;
    if (std::abs(denom) < kEpsilon) {
        // Parallel: they meet only when collinear and overlapping.
        if (std::abs(Cross2(qp, r)) > kEpsilon) return false;
        float rr = glm::dot(r, r);
        if (rr < kEpsilon) return glm::dot(qp, qp) < kEpsilon;
        // The places of q1 and q2 along p, as fractions of its length. With p from 0 to 4 and q
        // from 6 to 3 these are 1.5 and 0.75; once swapped, 0.75..1.5 overlaps 0..1, so they meet.
        float t0 = glm::dot(qp, r) / rr;
        float t1 = t0 + glm::dot(s, r) / rr;
        if (t0 > t1) std::swap(t0, t1);
        return t1 >= 0.f && t0 <= 1.f;
    }
    // Solves p1 + r * t = q1 + s * u. Crossing both sides with s removes u, and crossing with r
    // removes t. Both must lie in 0..1 for the crossing to be on both segments.
    float t = Cross2(qp, s) / denom;
    float u = Cross2(qp, r) / denom;
    return t >= 0.f && t <= 1.f && u >= 0.f && u <= 1.f;
}

// The conjugate undoes the rotation only for a unit quaternion. Lengths are unchanged by the move,
// so local distances are world distances.
glm::vec3 ToLocal(const WorldShape& s, const glm::vec3& p) {
    return glm::conjugate(s.rotation) * (p - s.origin);
}

float PrismDistanceLocal(const WorldShape& s, const glm::vec3& q) {
    glm::vec2 xz{q.x, q.z};
    float dxz2 = 0.f;
    // Over or under the polygon the horizontal gap is zero; elsewhere it is the gap to the nearest
    // edge.
    if (!shapes::PointInPolygon(s.polygon, xz)) {
        dxz2 = kInf;
        std::size_t n = s.polygon.size();
        for (std::size_t i = 0; i < n; ++i)
            dxz2 = std::min(dxz2, PointSegmentDistanceSq2(xz, s.polygon[i], s.polygon[(i + 1) % n]));
    }
    // At most one of the differences is positive as y0 <= y1. For heights 0..2, a point at 5 gives
    // 3 and a point at 1 gives 0.
    float dy = std::max({s.y0 - q.y, q.y - s.y1, 0.f});
    return std::sqrt(dxz2 + dy * dy);
}

// Whether the local segment p0..p1 meets the prism.
bool SegmentTouchesPrismLocal(const WorldShape& s, const glm::vec3& p0, const glm::vec3& p1) {
    // ta..tb is the part of the segment within the height range. Going from y 4 to -4 through
    // heights 0..2, the planes are met at 0.5 and 0.25, which leaves 0.25..0.5.
    float ta = 0.f, tb = 1.f;
    float dy = p1.y - p0.y;
    if (std::abs(dy) < kEpsilon) {
        if (p0.y < s.y0 || p0.y > s.y1) return false;
    } else {
        float tA = (s.y0 - p0.y) / dy;
        float tB = (s.y1 - p0.y) / dy;
        if (tA > tB) std::swap(tA, tB);
        ta = std::max(ta, tA);
        tb = std::min(tb, tB);
        if (ta > tb) return false;
    }
    // What is left lies wholly between y0 and y1, so from here the question is purely 2D.
    glm::vec3 c0 = p0 + (p1 - p0) * ta;
    glm::vec3 c1 = p0 + (p1 - p0) * tb;
    glm::vec2 a{c0.x, c0.z}, b{c1.x, c1.z};
    // A piece wholly inside crosses no edge, so the ends are tested as well as the edges below. A
    // piece with both ends outside may still cut a corner, which the edges catch.
    if (shapes::PointInPolygon(s.polygon, a) || shapes::PointInPolygon(s.polygon, b)) return true;
    std::size_t n = s.polygon.size();
    for (std::size_t i = 0; i < n; ++i)
        if (SegmentsIntersect2(a, b, s.polygon[i], s.polygon[(i + 1) % n])) return true;
    return false;
}

float SegmentPrismDistanceLocal(const WorldShape& s, const glm::vec3& p0, const glm::vec3& p1) {
    if (SegmentTouchesPrismLocal(s, p0, p1)) return 0.f;
    // Apart: the nearest pair has an end of the segment or an edge of the prism in it.
    float best = std::min(PrismDistanceLocal(s, p0), PrismDistanceLocal(s, p1));
    // Compared in squares, so the loop needs no square root per edge.
    float best2 = best * best;
    std::size_t n = s.polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2& u = s.polygon[i];
        const glm::vec2& v = s.polygon[(i + 1) % n];
        // The bottom edge, the top edge and the upright at u. The upright at v is tested when the
        // next round takes v as its u.
        glm::vec3 bu{u.x, s.y0, u.y}, bv{v.x, s.y0, v.y}, tu{u.x, s.y1, u.y}, tv{v.x, s.y1, v.y};
        best2 = std::min({best2, shapes::SegmentSegmentDistanceSq(p0, p1, bu, bv),
                          shapes::SegmentSegmentDistanceSq(p0, p1, tu, tv),
                          shapes::SegmentSegmentDistanceSq(p0, p1, bu, tu)});
    }
    return std::sqrt(best2);
}

// A convex piece of a prism in world space, for the separating-axis test.
struct ConvexPiece {
    std::vector<glm::vec3> vertices;
    // Not normalized, and their sign depends on the winding. SeparatedOn only compares intervals
    // on the same axis, so neither matters.
    std::vector<glm::vec3> faceNormals;
    std::vector<glm::vec3> edges;
};

ConvexPiece MakePiece(const WorldShape& s, const std::vector<glm::vec2>& poly) {
    ConvexPiece p;
    glm::vec3 up = s.rotation * glm::vec3(0, 1, 0);
    // One vector serves both caps, and below it all upright edges, since parallel directions give
    // the same test.
    p.faceNormals.push_back(up);
    p.edges.push_back(up);
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2& u = poly[i];
        const glm::vec2& v = poly[(i + 1) % poly.size()];
        p.vertices.push_back(s.origin + s.rotation * glm::vec3(u.x, s.y0, u.y));
        p.vertices.push_back(s.origin + s.rotation * glm::vec3(u.x, s.y1, u.y));
        glm::vec3 e = s.rotation * glm::vec3(v.x - u.x, 0.f, v.y - u.y);
        p.edges.push_back(e);
        p.faceNormals.push_back(glm::cross(e, up));
    }
    return p;
}

// The separating-axis test holds only for convex bodies, so a concave prism is handed over as the
// triangles SetPrism cut it into.
std::vector<ConvexPiece> Pieces(const WorldShape& s) {
    std::vector<ConvexPiece> out;
    if (s.convex) {
        out.push_back(MakePiece(s, s.polygon));
    } else {
        for (const auto& t : s.triangles)
            out.push_back(MakePiece(
                s, {s.polygon[static_cast<std::size_t>(t[0])], s.polygon[static_cast<std::size_t>(t[1])],
                    s.polygon[static_cast<std::size_t>(t[2])]}));
    }
    return out;
}

bool SeparatedOn(const glm::vec3& axis, const ConvexPiece& x, const ConvexPiece& y) {
    // Crossing parallel edges gives an axis near zero, on which everything projects to about the
    // same value. It proves nothing, so it counts as not separating.
    if (glm::dot(axis, axis) < kEpsilon) return false;
    float xmin = kInf, xmax = -kInf, ymin = kInf, ymax = -kInf;
    for (const auto& v : x.vertices) {
        float d = glm::dot(v, axis);
        xmin = std::min(xmin, d);
        xmax = std::max(xmax, d);
    }
    for (const auto& v : y.vertices) {
        float d = glm::dot(v, axis);
        ymin = std::min(ymin, d);
        ymax = std::max(ymax, d);
    }
    // Strict, so touching intervals such as 0..1 and 1..2 are not apart and touching prisms
    // overlap.
    return xmax < ymin || ymax < xmin;
}

// One axis with a gap proves the pieces apart. For convex solids the face normals and the cross
// products of edge pairs are enough to find one if it exists. Two four-sided pieces need up to 5 +
// 5 + 25 = 35 axes.
bool PiecesOverlap(const ConvexPiece& x, const ConvexPiece& y) {
    for (const auto& n : x.faceNormals)
        if (SeparatedOn(n, x, y)) return false;
    for (const auto& n : y.faceNormals)
        if (SeparatedOn(n, x, y)) return false;
    for (const auto& ex : x.edges)
        for (const auto& ey : y.edges)
            if (SeparatedOn(glm::cross(ex, ey), x, y)) return false;
    return true;
}

bool PrismsOverlap(const WorldShape& x, const WorldShape& y) {
    auto px = Pieces(x);
    auto py = Pieces(y);
    for (const auto& a : px)
        for (const auto& b : py)
            if (PiecesOverlap(a, b)) return true;
    return false;
}

// Needs a direction of unit length, as the quadratic leaves out its leading factor. From x = -5
// along +x to a unit sphere at the origin, b is -5, cc is 24 and disc is 1, so t is 5 - 1 = 4.
std::optional<float> RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r) {
    glm::vec3 m = o - c;
    float b = glm::dot(m, d);
    float cc = glm::dot(m, m) - r * r;
    // The start is outside and the ray heads away from the centre, so no entry can lie ahead.
    if (cc > 0.f && b > 0.f) return std::nullopt;
    float disc = b * b - cc;
    if (disc < 0.f) return std::nullopt;
    float t = -b - std::sqrt(disc);
    // A start inside puts the entry behind the origin; it is reported as 0.
    return std::max(t, 0.f);
}

// The distance along the ray to where it enters the side of the capsule's cylinder; infinity
// where it does not.
float SideEntry(const glm::vec3& sa, const glm::vec3& sb, float radius, const Ray& ray) {
    const glm::vec3& o = ray.origin;
    const glm::vec3& d = ray.direction;
    glm::vec3 axis = sb - sa;
    float len = glm::length(axis);
    // Written as a negation so that a length that is not a number is turned away too.
    if (!(len > kEpsilon)) return kInf;
    glm::vec3 u = axis / len;
    // The ray's component perpendicular to the axis.
    glm::vec3 m = o - sa;
    // Without the parts along the axis, the cylinder becomes a circle and the ray a 2D line,
    // giving a plain quadratic in t.
    glm::vec3 dp = d - u * glm::dot(d, u);
    glm::vec3 mp = m - u * glm::dot(m, u);
    float qa = glm::dot(dp, dp);
    float qb = 2.f * glm::dot(dp, mp);
    float qc = glm::dot(mp, mp) - radius * radius;
    float disc = qb * qb - 4.f * qa * qc;
    // A ray along the axis has a qa near zero and cannot enter through the side; only the caps can
    // be hit.
    if (!(qa > kEpsilon && disc >= 0.f)) return kInf;
    float t = (-qb - std::sqrt(disc)) / (2.f * qa);
    if (!(t >= 0.f)) return kInf;
    float h = glm::dot(m + d * t, u);
    // h is the height along the axis. Beyond either end the surface belongs to a cap, which the
    // callers test on their own.
    return h >= 0.f && h <= len ? t : kInf;
}

// The distance along the ray to where it enters the capsule; infinity where it does not. The
// nearest of the caps' and the side's entries (one that is not a number counts as none).
float CapsuleEntry(const glm::vec3& sa, const glm::vec3& sb, float radius, const Ray& ray) {
    float best = kInf;
    for (const glm::vec3& c : {sa, sb})
        if (auto t = RaySphere(ray.origin, ray.direction, c, radius)) best = std::min(best, *t);
    // The order of arguments matters: std::min keeps its first argument when the second is not a
    // number.
    return std::min(best, SideEntry(sa, sb, radius, ray));
}

// Whether CapsuleEntry is finite and no more than maxDistance: whether any of its entries is,
// the side's (the likeliest) asked first.
bool CapsuleEnteredWithin(const glm::vec3& sa, const glm::vec3& sb, float radius, const Ray& ray,
                          float maxDistance) {
    // With an infinite maxDistance, a miss would pass the first comparison, hence the second.
    const auto within = [maxDistance](float t) { return t <= maxDistance && t != kInf; };
    if (within(SideEntry(sa, sb, radius, ray))) return true;
    for (const glm::vec3& c : {sa, sb})
        if (auto t = RaySphere(ray.origin, ray.direction, c, radius); t && within(*t)) return true;
    return false;
}

std::optional<ShapeHit> RaycastCapsule(const glm::vec3& sa, const glm::vec3& sb, float radius, const Ray& ray,
                                       float maxDistance) {
    const float best = CapsuleEntry(sa, sb, radius, ray);
    // Nothing entered stays infinite, which is no hit even for a ray without end.
    if (best == kInf || best > maxDistance) return std::nullopt;
    const glm::vec3& o = ray.origin;
    const glm::vec3& d = ray.direction;
    glm::vec3 p = o + d * best;
    glm::vec3 ab = sb - sa;
    float l2 = glm::dot(ab, ab);
    // The axis point nearest the hit is where the normal starts, which suits both the side and the
    // round ends.
    float t = l2 > 0.f ? std::clamp(glm::dot(p - sa, ab) / l2, 0.f, 1.f) : 0.f;
    glm::vec3 n = p - (sa + ab * t);
    float nl = glm::length(n);
    // With the hit on the axis itself, as with a zero radius, there is no outward direction, so
    // the normal faces back along the ray.
    return ShapeHit{best, nl > kEpsilon ? n / nl : -d};
}

std::optional<ShapeHit> RaycastPrism(const WorldShape& s, const Ray& ray, float maxDistance) {
    glm::vec3 o = ToLocal(s, ray.origin);
    // A direction is rotated but not moved. Its length stays the same, so t is also the world
    // distance.
    glm::vec3 d = glm::conjugate(s.rotation) * ray.direction;
    float best = kInf;
    glm::vec3 normal{0.f};
    if (std::abs(d.y) > kEpsilon) {
        for (float y : {s.y0, s.y1}) {
            float t = (y - o.y) / d.y;
            // Skips planes behind the start and those farther than the best so far.
            if (t < 0.f || t >= best) continue;
            glm::vec3 p = o + d * t;
            if (!shapes::PointInPolygon(s.polygon, {p.x, p.z})) continue;
            best = t;
            // y is copied from y1, so the exact comparison holds. A top met from above faces up;
            // other cap hits get a downward normal.
            normal = {0.f, y == s.y1 && d.y < 0.f ? 1.f : -1.f, 0.f};
        }
    }
    glm::vec2 o2{o.x, o.z}, d2{d.x, d.z};
    std::size_t n = s.polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        glm::vec2 a = s.polygon[i];
        glm::vec2 e = s.polygon[(i + 1) % n] - a;
        float denom = Cross2(d2, e);
        // Skips sides parallel to the ray, and so every side when the ray is vertical.
        if (std::abs(denom) < kEpsilon) continue;
        glm::vec2 ao = a - o2;
        float t = Cross2(ao, e) / denom;
        float u = Cross2(ao, d2) / denom;
        if (t < 0.f || t >= best || u < 0.f || u > 1.f) continue;
        float y = o.y + d.y * t;
        if (y < s.y0 || y > s.y1) continue;
        best = t;
        // Perpendicular to the edge, then turned against the ray, so the polygon's winding does
        // not matter.
        glm::vec2 perp{e.y, -e.x};
        if (glm::dot(perp, d2) > 0.f) perp = -perp;
        normal = glm::normalize(glm::vec3(perp.x, 0.f, perp.y));
    }
    if (best == kInf || best > maxDistance) return std::nullopt;
    return ShapeHit{best, s.rotation * normal};
}

}  // namespace

// ---- building ----------------------------------------------------------------------------------

void WorldShape::SetSphere(const glm::vec3& center, float r) {
    kind = Kind::Sphere;
    // Equal ends make the segment a point, so the capsule code serves spheres unchanged.
    a = b = center;
    radius = r;
    bounds = shapes::SphereBounds(center, r);
}

void WorldShape::SetCapsule(const glm::vec3& p0, const glm::vec3& p1, float r) {
    kind = Kind::Capsule;
    a = p0;
    b = p1;
    radius = r;
    bounds = shapes::CapsuleBounds(p0, p1, r);
}

void WorldShape::SetPrism(const glm::vec3& frameOrigin, const glm::quat& frameRotation, float bottom,
                          float top) {
    kind = Kind::Prism;
    origin = frameOrigin;
    rotation = frameRotation;
    // Keeps y0 <= y1, which the height tests rely on: a bottom of 3 and a top of -1 become -1 and
    // 3.
    y0 = std::min(bottom, top);
    y1 = std::max(bottom, top);
    convex = shapes::IsConvex(polygon);
    // Old triangles hold indices into an earlier polygon, so they must go even when the new one is
    // convex.
    triangles.clear();
    if (!convex) triangles = shapes::Triangulate(polygon);
    glm::vec3 lo(kInf), hi(-kInf);
    for (const auto& p : polygon)
        for (float y : {y0, y1}) {
            glm::vec3 w = origin + rotation * glm::vec3(p.x, y, p.y);
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
    // With no points, lo and hi would still be inverted infinities, so the box shrinks to the
    // origin.
    bounds = polygon.empty() ? Bounds{origin, glm::vec3(0.f)} : Bounds::FromMinMax(lo, hi);
}

// ---- queries -----------------------------------------------------------------------------------

namespace shapes {

float DistanceToPoint(const WorldShape& s, const glm::vec3& p) {
    if (s.kind == WorldShape::Kind::Prism) {
        // Fewer than three corners enclose nothing, and infinity keeps the shape out of reach of
        // any finite distance test.
        if (s.polygon.size() < 3) return kInf;
        return PrismDistanceLocal(s, ToLocal(s, p));
    }
    return std::sqrt(PointSegmentDistanceSq(p, s.a, s.b)) - s.radius;
}

bool OverlapsCapsule(const WorldShape& s, const glm::vec3& p0, const glm::vec3& p1, float r) {
    if (s.kind == WorldShape::Kind::Prism) {
        if (s.polygon.size() < 3) return false;
        // The capsule touches the prism when its core segment comes within r, so contact counts as
        // overlap.
        return SegmentPrismDistanceLocal(s, ToLocal(s, p0), ToLocal(s, p1)) <= r;
    }
    float reach = r + s.radius;
    // Compares squares to save a root: radii 1 and 2 reach 3, so the limit is 9. This needs a
    // reach that is not negative.
    return SegmentSegmentDistanceSq(s.a, s.b, p0, p1) <= reach * reach;
}

bool Overlap(const WorldShape& x, const WorldShape& y) {
    if (!x.bounds.Intersects(y.bounds)) return false;
    // Overlap is symmetric, so whichever shape is round is passed as the capsule. Past the next
    // line both are prisms.
    if (x.kind != WorldShape::Kind::Prism) return OverlapsCapsule(y, x.a, x.b, x.radius);
    if (y.kind != WorldShape::Kind::Prism) return OverlapsCapsule(x, y.a, y.b, y.radius);
    if (x.polygon.size() < 3 || y.polygon.size() < 3) return false;
    return PrismsOverlap(x, y);
}

std::optional<ShapeHit> Raycast(const WorldShape& s, const Ray& ray, float maxDistance) {
    if (s.kind != WorldShape::Kind::Prism)
        return RaycastRound(s.kind == WorldShape::Kind::Capsule, s.a, s.b, s.radius, ray, maxDistance);
    // The size test is still needed, as a polygon with too few corners gives an infinite distance
    // and passes the first one.
    if (DistanceToPoint(s, ray.origin) <= 0.f || s.polygon.size() < 3) return std::nullopt;
    return RaycastPrism(s, ray, maxDistance);
}

bool RayHitsRound(bool capsule, const glm::vec3& a, const glm::vec3& b, float radius, const Ray& ray,
                  float maxDistance) {
    // The same start-inside test as in RaycastRound; the two must agree, or a yes here could have
    // no hit there.
    if (std::sqrt(PointSegmentDistanceSq(ray.origin, a, b)) - radius <= 0.f) return false;
    if (capsule) return CapsuleEnteredWithin(a, b, radius, ray, maxDistance);
    auto t = RaySphere(ray.origin, ray.direction, a, radius);
    return t && !(*t > maxDistance);
}

std::optional<ShapeHit> RaycastRound(bool capsule, const glm::vec3& a, const glm::vec3& b, float radius,
                                     const Ray& ray, float maxDistance) {
    if (std::sqrt(PointSegmentDistanceSq(ray.origin, a, b)) - radius <= 0.f) return std::nullopt;
    if (capsule) return RaycastCapsule(a, b, radius, ray, maxDistance);
    auto t = RaySphere(ray.origin, ray.direction, a, radius);
    if (!t || *t > maxDistance) return std::nullopt;
    return ShapeHit{*t, glm::normalize(ray.GetPoint(*t) - a)};
}

bool PointInPolygon(const std::vector<glm::vec2>& poly, const glm::vec2& p) {
    bool inside = false;
    std::size_t n = poly.size();
    // j trails i by one, starting at the last corner, to walk the closing edge too. With no
    // points, n - 1 wraps round but the loop never runs.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const glm::vec2& a = poly[i];
        const glm::vec2& b = poly[j];
        // Counts edges crossed going towards +x; an odd count is inside. Using > for both ends
        // counts a shared corner once and rules out level edges before the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    if (inside) return true;
    // Points on an edge count as inside, so touching shapes overlap.
    for (std::size_t i = 0; i < n; ++i)
        if (PointSegmentDistanceSq2(p, poly[i], poly[(i + 1) % n]) < kEpsilon * kEpsilon) return true;
    return false;
}

bool IsConvex(const std::vector<glm::vec2>& poly) {
    std::size_t n = poly.size();
    if (n < 4) return true;
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        float c = Cross2(poly[(i + 1) % n] - poly[i], poly[(i + 2) % n] - poly[(i + 1) % n]);
        // A corner on a straight run has no turn and says nothing about convexity.
        if (std::abs(c) < kEpsilon) continue;
        int s = c > 0.f ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return true;
}

// Ear clipping of a simple polygon of either winding.
std::vector<std::array<int, 3>> Triangulate(const std::vector<glm::vec2>& poly) {
    std::vector<std::array<int, 3>> out;
    int n = static_cast<int>(poly.size());
    if (n < 3) return out;
    float area = 0.f;
    for (int i = 0; i < n; ++i)
        area += Cross2(poly[static_cast<std::size_t>(i)], poly[static_cast<std::size_t>((i + 1) % n)]);
    // The area sum is positive for a counter-clockwise polygon: the unit square gives 2.
    // Multiplying by orient lets the tests below treat both windings alike.
    float orient = area >= 0.f ? 1.f : -1.f;
    std::vector<int> idx(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) idx[static_cast<std::size_t>(i)] = i;
    auto at = [&](int i) -> const glm::vec2& { return poly[static_cast<std::size_t>(i)]; };
    int guard = 0;
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        std::size_t m = idx.size();
        for (std::size_t k = 0; k < m; ++k) {
            int ia = idx[(k + m - 1) % m], ib = idx[k], ic = idx[(k + 1) % m];
            const glm::vec2 &a = at(ia), &b = at(ib), &c = at(ic);
            if (Cross2(b - a, c - b) * orient <= kEpsilon) continue;  // reflex or flat corner
            bool empty = true;
            for (int j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                const glm::vec2& p = at(j);
                // A corner inside or on the border of the candidate triangle blocks it, as
                // clipping there could cut across the polygon.
                if (Cross2(b - a, p - a) * orient >= 0.f && Cross2(c - b, p - b) * orient >= 0.f &&
                    Cross2(a - c, p - c) * orient >= 0.f) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.push_back({ia, ib, ic});
            // Erasing shifts the later positions and makes m stale, so the scan starts over after
            // each ear.
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was found
    }
    // The last three corners form the final triangle, so n corners give n - 2 when all ears are
    // found: 4 for an L of 6.
    if (idx.size() == 3) out.push_back({idx[0], idx[1], idx[2]});
    return out;
}

}  // namespace shapes
}  // namespace engine
