#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/spline/SplineTypes.h"

namespace engine {

// A curve through control points given in world space (moving the spline's object does not move
// the curve). It is evaluated by arc length: percent 0 is the first point, 1 the last, and equal
// steps of percent cover equal distances along the curve.
//
// The arc-length table is rebuilt by Rebuild(); evaluation also notices changed points, modes or
// resolutions by itself, so a stale table is never used. The points change only through SetPoints
// and SetPoint, which mark the table stale: evaluation need not compare them.
class Spline : public Component {
public:
    SplineMode mode = SplineMode::CatmullRom;
    int samplesPerSegment = 24;  // resolution of the arc-length table, per pair of control points

    static void Describe(Fields<Spline>& f) {
        f.Add("points", &Spline::points_)
            .Add("mode", &Spline::mode)
            .Add("samplesPerSegment", &Spline::samplesPerSegment);
    }

    void SetPoints(std::vector<glm::vec3> newPoints);
    // Moves one point; the table is rebuilt when next evaluated.
    void SetPoint(std::size_t index, const glm::vec3& point);
    const std::vector<glm::vec3>& Points() const { return points_; }
    std::size_t PointCount() const { return points_.size(); }
    const glm::vec3& Point(std::size_t index) const { return points_.at(index); }

    // Re-reads the points (written directly by content, say) and rebuilds the table when they,
    // the mode or the resolution changed since it was built.
    void Rebuild();
    double Length() const;
    // A number that changes with every rebuild of the table (of any spline): equal stamps mean
    // equal answers to every evaluation.
    std::uint64_t BuildStamp() const;

    // percent is clamped to [0, 1]; distance to [0, Length()].
    SplineSample Evaluate(double percent) const;
    glm::vec3 EvaluatePosition(double percent) const { return Evaluate(percent).position; }
    SplineSample EvaluateAtDistance(double distance) const;
    glm::vec3 EvaluatePositionAtDistance(double distance) const {
        return EvaluateAtDistance(distance).position;
    }
    // Percent of the point of the curve nearest to `point`.
    double Project(const glm::vec3& point) const;
    double PercentToDistance(double percent) const;
    double DistanceToPercent(double distance) const;

    void Awake() override { Rebuild(); }

private:
    // One piece of the curve between two control points: a + b t + c t² + d t³, t in [0, 1].
    struct Segment {
        glm::vec3 a, b, c, d;
        glm::vec3 Position(float t) const { return a + t * (b + t * (c + t * d)); }
        glm::vec3 Derivative(float t) const { return b + t * (2.f * c + 3.f * t * d); }
    };
    // An entry of the arc-length table: distance from the beginning at curve parameter u
    // (segment index + local t).
    struct Sample {
        double distance;
        double u;
    };

    void EnsureBuilt() const;
    void Build() const;
    double ParameterAt(double distance) const;
    std::size_t SegmentOf(double u) const;
    glm::vec3 PositionAtParameter(double u) const;
    SplineSample SampleAtParameter(double u, double distance) const;

    std::vector<glm::vec3> points_;
    mutable std::vector<Segment> segments_;
    mutable std::vector<Sample> table_;
    mutable std::vector<glm::vec3> builtPoints_;  // what the table was built from
    mutable SplineMode builtMode_ = SplineMode::CatmullRom;
    mutable int builtSamples_ = 0;
    mutable bool built_ = false;  // false also after a change of the points
    mutable std::uint64_t stamp_ = 0;
    static inline std::atomic<std::uint64_t> builds_{0};  // games may run on several threads
};

}  // namespace engine
