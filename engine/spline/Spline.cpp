/*
 * Turns control points into cubic segments plus a table pairing arc length with a parameter u,
 * whose whole part picks the segment and whose fraction is the place within it. Evaluation runs
 * from percent to distance, through ParameterAt to u, and then to a sample; Project goes from a
 * world point back to percent. The table is built lazily: EnsureBuilt must run before ParameterAt,
 * PositionAtParameter or SampleAtParameter, which read the cached data without checking it.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Hermite form of a centripetal Catmull-Rom piece between p1 and p2. Knot intervals of
// coincident points fall back to their neighbours so repeated points do not divide by zero.
void CatmullRomTangents(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                        glm::vec3& m1, glm::vec3& m2) {
    // The fourth root of the squared distance is the square root of the distance: points 4 apart
    // get a knot interval of 2.
    float dt0 = std::pow(glm::dot(p1 - p0, p1 - p0), 0.25f);
    float dt1 = std::pow(glm::dot(p2 - p1, p2 - p1), 0.25f);
    float dt2 = std::pow(glm::dot(p3 - p2, p3 - p2), 0.25f);
    // The middle interval is settled first because the outer two fall back to it.
    if (dt1 < 1e-4f) dt1 = 1.f;
    if (dt0 < 1e-4f) dt0 = dt1;
    if (dt2 < 1e-4f) dt2 = dt1;
    glm::vec3 t1 = (p1 - p0) / dt0 - (p2 - p0) / (dt0 + dt1) + (p2 - p1) / dt1;
    glm::vec3 t2 = (p2 - p1) / dt1 - (p3 - p1) / (dt1 + dt2) + (p3 - p2) / dt2;
    // Multiplying by dt1 converts the tangents from knot time to the segment's own 0..1 range. For
    // points at 0, 1, 2 and 3 on a line, each tangent comes out as 1.
    m1 = t1 * dt1;
    m2 = t2 * dt1;
}

// Arc length of a piece between t0 and t1 (five-point Gauss-Legendre).
template <class Seg>
double PieceLength(const Seg& s, double t0, double t1) {
    static constexpr double kX[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                     0.9061798459386640};
    static constexpr double kW[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                     0.2369268850561891, 0.2369268850561891};
    // The nodes lie in -1..1, so they are mapped onto t0..t1 and the sum is scaled by half the
    // width. The weights add up to 2, so a constant speed of 6 over 0..1 gives 2 * 6 * 0.5 = 6.
    double half = 0.5 * (t1 - t0), mid = 0.5 * (t0 + t1), sum = 0.0;
    for (int i = 0; i < 5; ++i)
        sum += kW[i] * glm::length(glm::dvec3(s.Derivative(static_cast<float>(mid + half * kX[i]))));
    return sum * half;
}

}  // namespace

void Spline::SetPoints(std::vector<glm::vec3> newPoints) {
    points_ = std::move(newPoints);
    Rebuild();
}

void Spline::SetPoint(std::size_t index, const glm::vec3& point) {
    // An index out of range throws. The table is only marked stale, so several edits in a row cost
    // one build.
    points_.at(index) = point;
    built_ = false;
}

void Spline::Rebuild() {
    // The same points, mode and resolution give the same table: it is kept with its stamp, so
    // followers resting on the curve (every unit of a lane, when one more is spawned on it) need
    // not evaluate again. The points are compared as stored, bit for bit.
    if (built_ && builtMode_ == mode && builtSamples_ == samplesPerSegment &&
        builtPoints_.size() == points_.size() &&
        (points_.empty() ||
         std::memcmp(builtPoints_.data(), points_.data(), points_.size() * sizeof(glm::vec3)) == 0))
        return;
    Build();
}

void Spline::EnsureBuilt() const {
    // Points are not compared here: code that changes points_ has to clear built_ or call Rebuild.
    if (!built_ || builtMode_ != mode || builtSamples_ != samplesPerSegment) Build();
}

void Spline::Build() const {
    builtMode_ = mode;
    builtSamples_ = samplesPerSegment;
    builtPoints_ = points_;
    built_ = true;
    // fetch_add returns the count before the increment, hence the + 1 to get this build's own
    // number.
    stamp_ = builds_.fetch_add(1, std::memory_order_relaxed) + 1;
    segments_.clear();
    table_.clear();

    const std::size_t n = points_.size();
    if (n == 0) return;
    // A single point has no segments, only one table row, so the length is 0 and sampling returns
    // that point.
    if (n == 1) {
        table_.push_back({0.0, 0.0});
        return;
    }
    segments_.reserve(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const glm::vec3& p1 = points_[i];
        const glm::vec3& p2 = points_[i + 1];
        Segment s{};
        if (mode == SplineMode::Linear) {
            s = {p1, p2 - p1, glm::vec3(0.f), glm::vec3(0.f)};
        } else {
            // The ends continue straight through a mirrored neighbour.
            glm::vec3 p0 = i > 0 ? points_[i - 1] : 2.f * p1 - p2;
            glm::vec3 p3 = i + 2 < n ? points_[i + 2] : 2.f * p2 - p1;
            glm::vec3 m1, m2;
            CatmullRomTangents(p0, p1, p2, p3, m1, m2);
            // Coefficients of a cubic in t, constant term first. At t = 0 it gives p1, and at t =
            // 1 the tangent terms cancel and leave p2.
            s = {p1, m1, -3.f * p1 + 3.f * p2 - 2.f * m1 - m2, 2.f * p1 - 2.f * p2 + m1 + m2};
        }
        segments_.push_back(s);
    }

    // A straight piece has constant speed, so one row is exact. For curves the minimum of 1 avoids
    // dividing by zero below.
    const int perSegment = mode == SplineMode::Linear ? 1 : std::max(1, samplesPerSegment);
    table_.reserve(segments_.size() * static_cast<std::size_t>(perSegment) + 1);
    table_.push_back({0.0, 0.0});
    double distance = 0.0;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        for (int k = 1; k <= perSegment; ++k) {
            double t0 = static_cast<double>(k - 1) / perSegment, t1 = static_cast<double>(k) / perSegment;
            distance += PieceLength(segments_[i], t0, t1);
            // With 4 steps per segment, the third step of segment 2 is stored as u = 2.75.
            // Distances never decrease from row to row, which the binary search in ParameterAt
            // needs.
            table_.push_back({distance, static_cast<double>(i) + t1});
        }
    }
}

std::uint64_t Spline::BuildStamp() const {
    EnsureBuilt();
    return stamp_;
}

double Spline::Length() const {
    EnsureBuilt();
    return table_.empty() ? 0.0 : table_.back().distance;
}

double Spline::PercentToDistance(double percent) const {
    return std::clamp(percent, 0.0, 1.0) * Length();
}

double Spline::DistanceToPercent(double distance) const {
    double length = Length();
    // Written as a negation so that a NaN length returns 0 as well.
    if (!(length > 0.0)) return 0.0;
    return std::clamp(distance / length, 0.0, 1.0);
}

double Spline::ParameterAt(double distance) const {
    // The last entry at or before `distance`; zero-length pieces (repeated points) are skipped.
    auto it = std::upper_bound(table_.begin(), table_.end(), distance,
                               [](double d, const Sample& s) { return d < s.distance; });
    if (it == table_.end()) return table_.back().u;
    if (it == table_.begin()) return table_.front().u;
    const Sample& hi = *it;
    const Sample& lo = *(it - 1);
    double span = hi.distance - lo.distance;
    if (!(span > 0.0)) return lo.u;
    // Linear guess inside the table step, then Newton steps on the exact arc length.
    double f = (distance - lo.distance) / span;
    double u = lo.u + f * (hi.u - lo.u);
    // A row at u = 2.0 ends segment 1 and also starts segment 2. Rounding down picks segment 2,
    // the one that leads on to hi.
    std::size_t seg = SegmentOf(lo.u);
    double base = static_cast<double>(seg);
    double t0 = lo.u - base, t1 = std::min(hi.u - base, 1.0);
    double t = u - base;
    for (int i = 0; i < 3; ++i) {
        // err is how far the arc length up to t overshoots the target; dividing by speed turns it
        // into a parameter step. An overshoot of 0.2 at speed 4 moves t back by 0.05, and the
        // clamp keeps it inside this table step.
        double err = PieceLength(segments_[seg], t0, t) - (distance - lo.distance);
        double speed = glm::length(glm::dvec3(segments_[seg].Derivative(static_cast<float>(t))));
        if (!(speed > 1e-9)) break;
        const double next = std::clamp(t - err / speed, t0, t1);
        // A step that changes nothing would be taken again unchanged: t is where it stays.
        if (next == t) break;
        t = next;
    }
    return base + t;
}

std::size_t Spline::SegmentOf(double u) const {
    // The curve's end belongs to the last segment: with 3 segments, u = 3.0 gives index 2, and
    // callers clamp the fraction to 1. Segments must not be empty, or size() - 1 would wrap
    // around.
    return std::min(static_cast<std::size_t>(std::max(u, 0.0)), segments_.size() - 1);
}

glm::vec3 Spline::PositionAtParameter(double u) const {
    if (segments_.empty()) return points_[0];
    std::size_t seg = SegmentOf(u);
    return segments_[seg].Position(static_cast<float>(std::clamp(u - static_cast<double>(seg), 0.0, 1.0)));
}

SplineSample Spline::SampleAtParameter(double u, double distance) const {
    SplineSample out;
    out.distance = distance;
    double length = table_.back().distance;
    out.percent = length > 0.0 ? std::clamp(distance / length, 0.0, 1.0) : 0.0;
    if (segments_.empty()) {
        out.position = points_[0];
        return out;
    }
    std::size_t seg = SegmentOf(u);
    float t = static_cast<float>(std::clamp(u - static_cast<double>(seg), 0.0, 1.0));
    out.position = segments_[seg].Position(t);
    glm::vec3 tangent = segments_[seg].Derivative(t);
    // A curve with speed there (the common case) needs its length only once.
    bool moving = glm::length(tangent) > 1e-6f;
    if (!moving) {
        // A stationary point (repeated control points): take the direction of the curve nearby.
        double eps = std::max(1e-6, std::min(1e-3, length * 1e-4));
        double d0 = std::max(0.0, distance - eps), d1 = std::min(length, distance + eps);
        tangent = PositionAtParameter(ParameterAt(d1)) - PositionAtParameter(ParameterAt(d0));
        // If both nearby samples coincide, the line from first to last point decides. If that has
        // no length either, out.tangent keeps its initial value.
        if (!(glm::length(tangent) > 1e-9f)) tangent = points_.back() - points_.front();
        moving = glm::length(tangent) > 1e-9f;
    }
    if (moving) out.tangent = glm::normalize(tangent);
    out.rotation = LookAlong(out.tangent);
    return out;
}

SplineSample Spline::EvaluateAtDistance(double distance) const {
    EnsureBuilt();
    // Without points the spline collapses to the position of its own object.
    if (table_.empty()) {
        SplineSample out;
        out.position = transform().Position();
        return out;
    }
    distance = std::clamp(distance, 0.0, table_.back().distance);
    return SampleAtParameter(ParameterAt(distance), distance);
}

SplineSample Spline::Evaluate(double percent) const {
    return EvaluateAtDistance(PercentToDistance(percent));
}

double Spline::Project(const glm::vec3& point) const {
    EnsureBuilt();
    double length = Length();
    if (table_.size() < 2 || !(length > 0.0)) return 0.0;

    // Nearest point of the sampled polyline, then a golden-section search on the curve itself
    // around it.
    const glm::dvec3 q = point;
    double bestD2 = std::numeric_limits<double>::max();
    std::size_t bestIndex = 0;
    double bestDistance = 0.0;
    glm::dvec3 a = PositionAtParameter(table_[0].u);
    for (std::size_t i = 0; i + 1 < table_.size(); ++i) {
        glm::dvec3 b = PositionAtParameter(table_[i + 1].u);
        glm::dvec3 ab = b - a;
        double len2 = glm::dot(ab, ab);
        // f is the foot of the perpendicular from q, limited to the chord; a chord of zero length
        // uses its start.
        double f = len2 > 0.0 ? std::clamp(glm::dot(q - a, ab) / len2, 0.0, 1.0) : 0.0;
        glm::dvec3 c = a + f * ab;
        double d2 = glm::dot(q - c, q - c);
        if (d2 < bestD2) {
            bestD2 = d2;
            bestIndex = i;
            // The same fraction is applied to arc length: f = 0.3 between rows at distances 2 and
            // 12 gives 5.
            bestDistance = table_[i].distance + f * (table_[i + 1].distance - table_[i].distance);
        }
        a = b;
    }
    // The bracket extends one row beyond each end of the best chord, because the curve's nearest
    // point may lie just past it. A best chord from row 4 to 5 searches rows 3 to 6, cut off at
    // the table's ends.
    double lo = table_[bestIndex == 0 ? 0 : bestIndex - 1].distance;
    double hi = table_[std::min(bestIndex + 2, table_.size() - 1)].distance;
    auto cost = [&](double d) {
        glm::dvec3 p = PositionAtParameter(ParameterAt(d));
        return glm::dot(q - p, q - p);
    };
    // About 0.618, for which g * g = 1 - g. One of the two probes therefore lands where the next,
    // smaller bracket needs it, and each round costs a single new evaluation.
    const double g = 0.5 * (std::sqrt(5.0) - 1.0);
    double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    double f1 = cost(x1), f2 = cost(x2);
    for (int i = 0; i < 40 && hi - lo > 1e-9 * std::max(1.0, length); ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = cost(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = cost(x2);
        }
    }
    double refined = 0.5 * (lo + hi);
    if (cost(refined) > bestD2) refined = bestDistance;
    return std::clamp(refined / length, 0.0, 1.0);
}

}  // namespace engine
