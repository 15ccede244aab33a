#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineTypes.h"

namespace engine {

// Moves its object along a spline by distance, forward (toward percent 1) or backward, and tells
// when it arrives at either end. An arrival is raised once: resting at an end raises nothing more,
// and the event comes again only after the follower has left that end and travelled back to it.
// Placing the follower (SetPercent, Rebuild) is not an arrival.
//
// The object is placed at the spline point plus `offset`, given in the follower's own frame
// (x right, y up, z along the travel direction); its rotation looks along the travel direction.
class SplineFollower : public Component {
public:
    Ref<Spline> spline;
    bool follow = true;       // move by followSpeed every frame (scaled time)
    float followSpeed = 1.f;  // world units per second
    SplineDirection direction = SplineDirection::Forward;
    double startPercent = 0.0;  // where the follower is placed when it is created
    glm::vec3 offset{0.f};
    bool applyPosition = true;
    bool applyRotation = true;

    Event<> onBeginningReached;
    Event<> onEndReached;

    static void Describe(Fields<SplineFollower>& f) {
        f.Add("spline", &SplineFollower::spline)
            .Add("follow", &SplineFollower::follow)
            .Add("followSpeed", &SplineFollower::followSpeed)
            .Add("direction", &SplineFollower::direction)
            .Add("startPercent", &SplineFollower::startPercent)
            .Add("offset", &SplineFollower::offset)
            .Add("applyPosition", &SplineFollower::applyPosition)
            .Add("applyRotation", &SplineFollower::applyRotation);
    }

    void SetSpline(Spline* newSpline);
    // Re-reads the spline (its points may have changed) and places the object again at the same
    // percent.
    void Rebuild();
    void SetPercent(double percent);
    // Travels `distance` world units in `direction` (a negative distance goes the other way),
    // stopping at the ends. Returns where the follower is now.
    const SplineSample& Move(double distance);

    double Percent() const { return percent_; }
    const SplineSample& Result() const { return result_; }
    bool AtBeginning() const { return atBeginning_; }
    bool AtEnd() const { return atEnd_; }

    void Awake() override;
    void Update() override;

private:
    // Returns false when there is no spline with points to follow.
    bool Place(double percent);
    void Apply();

    double percent_ = 0.0;
    SplineSample result_;
    // What result_ was evaluated from: a unit standing still asks for the same point every frame.
    const Spline* evaluatedSpline_ = nullptr;
    std::uint64_t evaluatedStamp_ = 0;
    double evaluatedPercent_ = -1.0;
    // What Apply last wrote from, and the versions of the transform and its parent right after:
    // while all hold, writing again would change nothing.
    struct Applied {
        bool valid = false;
        SplineDirection direction = SplineDirection::Forward;
        glm::vec3 offset{0.f};
        bool position = false, rotation = false;
        const Transform* parent = nullptr;
        std::uint64_t version = 0, parentVersion = 0;
    } applied_;
    bool atBeginning_ = true;
    bool atEnd_ = false;
    bool warned_ = false;
};

}  // namespace engine
