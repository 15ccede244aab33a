#include "engine/spline/SplineFollower.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void SplineFollower::Awake() {
    percent_ = std::clamp(startPercent, 0.0, 1.0);
    if (spline) Rebuild();
}

void SplineFollower::SetSpline(Spline* newSpline) {
    spline = newSpline;
    warned_ = false;
    Rebuild();
}

void SplineFollower::Rebuild() {
    if (spline) spline->Rebuild();
    Place(percent_);
}

void SplineFollower::SetPercent(double percent) {
    Place(std::clamp(percent, 0.0, 1.0));
}

bool SplineFollower::Place(double percent) {
    percent_ = percent;
    atBeginning_ = percent_ <= 0.0;
    atEnd_ = percent_ >= 1.0;
    Spline* s = spline.Get();
    if (!s || s->PointCount() == 0) {
        if (!warned_) {
            warned_ = true;
            Log::Warning(
                fmt::format("SplineFollower '{}' has no spline with points to follow", sceneObject().Name()));
        }
        return false;
    }
    const std::uint64_t stamp = s->BuildStamp();
    if (s != evaluatedSpline_ || stamp != evaluatedStamp_ || percent_ != evaluatedPercent_) {
        result_ = s->Evaluate(percent_);
        applied_.valid = false;
        evaluatedSpline_ = s;
        evaluatedStamp_ = stamp;
        evaluatedPercent_ = percent_;
    }
    Apply();
    return true;
}

const SplineSample& SplineFollower::Move(double distance) {
    Spline* s = spline.Get();
    if (!s || s->PointCount() == 0) {
        Place(percent_);
        return result_;
    }
    double signedDistance = direction == SplineDirection::Forward ? distance : -distance;
    double length = s->Length();
    double next = percent_;
    if (length > 0.0)
        next = std::clamp(percent_ + signedDistance / length, 0.0, 1.0);
    else if (signedDistance != 0.0)
        next = signedDistance > 0.0 ? 1.0 : 0.0;  // a single point: both ends
    // Travelling exactly the distance left arrives, whatever the rounding of the length.
    if (next > 1.0 - 1e-9) next = 1.0;
    if (next < 1e-9) next = 0.0;

    bool wasAtBeginning = atBeginning_, wasAtEnd = atEnd_;
    Place(next);
    // Handlers run last so that they see the follower where it arrived (and may move it on).
    bool reachedBeginning = atBeginning_ && !wasAtBeginning;
    bool reachedEnd = atEnd_ && !wasAtEnd;
    if (reachedBeginning)
        onBeginningReached.Raise();
    else if (reachedEnd)
        onEndReached.Raise();
    return result_;
}

void SplineFollower::Update() {
    if (follow) Move(static_cast<double>(followSpeed) * Time::DeltaTime());
}

void SplineFollower::Apply() {
    Transform& t = transform();
    const Transform* parent = t.Parent();
    // A unit standing still places itself at the same point every frame.
    if (applied_.valid && applied_.direction == direction &&
        std::memcmp(&applied_.offset, &offset, sizeof offset) == 0 && applied_.position == applyPosition &&
        applied_.rotation == applyRotation && applied_.parent == parent && applied_.version == t.Version() &&
        (!parent || applied_.parentVersion == parent->Version()))
        return;
    bool backward = direction == SplineDirection::Backward;
    glm::quat facing = backward ? LookAlong(-result_.tangent) : result_.rotation;
    if (applyPosition) t.SetPosition(result_.position + facing * offset);
    if (applyRotation) t.SetRotation(facing);
    // Taken after the writes, which read the parent's world pose: a later change of it, or of
    // this transform, moves these versions.
    applied_ = {true,          direction, offset,      applyPosition,
                applyRotation, parent,    t.Version(), parent ? parent->Version() : 0};
}

}  // namespace engine
