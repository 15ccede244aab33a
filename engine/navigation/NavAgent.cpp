/*
 * Walks an agent along a list of corners and plans that list again once it no longer holds.
 * SetDestination and Update both go through Plan, which asks the surface under the agent for a
 * path; Update then advances next_ through corners_, and Arrive closes the walk. pathVersion_ and
 * lastPosition_ record the world and the place the path was made for, so code here that moves the
 * object must also write lastPosition_, or the next Update takes the move for an outside one and
 * searches again.
 */
#include "engine/navigation/NavAgent.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavSurface.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

namespace {
// Height is left out, so a change in y alone neither triggers a new search nor adds to the
// distance left.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
}  // namespace

bool NavAgent::SetDestination(const glm::vec3& destination) {
    if (!IsActiveAndEnabled()) {
        Log::Error(fmt::format("NavAgent '{}': SetDestination needs an enabled agent on an active object",
                               sceneObject().Name()));
        return false;
    }
    // Asked again for the same place while the path still holds (a target that stands still):
    // keep walking it rather than searching again.
    if (hasPath_ && glm::distance(destination, destination_) < 1e-3f &&
        pathVersion_ == sceneObject().GetHost().System<NavigationSystem>().Version() &&
        FlatDistance(transform().Position(), lastPosition_) <= 1e-3f)
        return true;
    destination_ = destination;
    arrivedRemaining_ = 0.f;
    if (Plan()) return true;
    // Plan stores the surface it looked up even when it fails, so null means there was none here,
    // and otherwise the search itself came back Invalid.
    if (!surface_)
        Log::Warning(fmt::format("NavAgent '{}' is not on a navigation surface", sceneObject().Name()));
    else
        Log::Warning(fmt::format("NavAgent '{}': surface '{}' has no room for an agent of radius {}",
                                 sceneObject().Name(), surface_->sceneObject().Name(), radius));
    return false;
}

bool NavAgent::Plan() {
    auto& system = sceneObject().GetHost().System<NavigationSystem>();
    glm::vec3 position = transform().Position();
    NavSurface* surface = system.SurfaceAt(position);
    surface_ = surface;
    NavPath path;
    if (surface) path = surface->FindPath(position, destination_, radius);
    pathVersion_ = system.Version();
    lastPosition_ = position;
    status_ = path.status;
    // Update plans only while hasPath_ is set, so after a failed search the agent stays put until
    // SetDestination is called again.
    if (path.status == NavPathStatus::Invalid) {
        hasPath_ = false;
        corners_.clear();
        velocity_ = glm::vec3(0.f);
        return false;
    }
    for (auto& c : path.corners) c.y += baseOffset;
    corners_ = std::move(path.corners);
    // Walking aims at corner 1, as corner 0 stands for the start of the path.
    next_ = 1;
    hasPath_ = true;
    return true;
}

void NavAgent::ResetPath() {
    hasPath_ = false;
    corners_.clear();
    status_ = NavPathStatus::Invalid;
    velocity_ = glm::vec3(0.f);
    currentSpeed_ = 0.f;
    arrivedRemaining_ = 0.f;
}

bool NavAgent::Warp(const glm::vec3& position) {
    ResetPath();
    NavSurface* surface = sceneObject().GetHost().System<NavigationSystem>().SurfaceAt(position);
    glm::vec3 p = position;
    // Without a surface the caller's height is kept as given.
    if (surface) p.y = surface->Height() + baseOffset;
    transform().SetPosition(p);
    lastPosition_ = p;
    return surface != nullptr;
}

void NavAgent::SetStopped(bool stopped) {
    stopped_ = stopped;
    if (stopped) {
        // Zeroing the speed makes a resumed agent accelerate from rest.
        velocity_ = glm::vec3(0.f);
        currentSpeed_ = 0.f;
    }
}

// Sums the flat legs from the object through the corners still ahead: from (0,0,0) with (3,0,4)
// and (3,0,10) left, that is 5 + 6 = 11.
float NavAgent::RemainingDistance() const {
    if (!hasPath_) return arrivedRemaining_;
    glm::vec3 at = transform().Position();
    float left = 0.f;
    for (std::size_t i = next_; i < corners_.size(); ++i) {
        left += FlatDistance(at, corners_[i]);
        at = corners_[i];
    }
    return left;
}

void NavAgent::OnDisable() {
    ResetPath();
}

// Leaves status_ and destination_ alone, so PathStatus still tells Complete from Partial after
// arrival.
void NavAgent::Arrive(float left) {
    hasPath_ = false;
    corners_.clear();
    arrivedRemaining_ = left;
    velocity_ = glm::vec3(0.f);
    currentSpeed_ = 0.f;
}

void NavAgent::Update() {
    if (!hasPath_) {
        velocity_ = glm::vec3(0.f);
        return;
    }
    glm::vec3 position = transform().Position();
    auto& system = sceneObject().GetHost().System<NavigationSystem>();
    // The world changed under the path, or something moved the agent off it: find it again.
    if (system.Version() != pathVersion_ || FlatDistance(position, lastPosition_) > 1e-3f) {
        if (!Plan()) return;
    }
    // Tested after the replanning above, so a stopped agent still keeps its path current.
    if (stopped_) return;
    float dt = Time::DeltaTime();
    // Rejects zero, as in paused time, because dt divides below.
    if (!(dt > 0.f)) {
        velocity_ = glm::vec3(0.f);
        return;
    }

    float left = RemainingDistance();
    float toGo = left - std::max(0.f, stoppingDistance);
    if (toGo <= 1e-4f) {
        Arrive(left);
        return;
    }
    float target = std::max(0.f, speed);
    if (acceleration > 0.f) {
        // The highest speed that can still brake to zero over toGo, from v² = 2·a·d. With
        // acceleration 8 and 0.25 units to go the cap is 2 units per second.
        if (autoBraking) target = std::min(target, std::sqrt(2.f * acceleration * toGo));
        if (currentSpeed_ < target)
            currentSpeed_ = std::min(target, currentSpeed_ + acceleration * dt);
        else
            currentSpeed_ = std::max(target, currentSpeed_ - acceleration * dt);
        // Braking must still get there: never creep slower than needed to finish this frame's remainder.
        if (autoBraking && currentSpeed_ * dt < 1e-4f && target > 0.f)
            currentSpeed_ = std::min(target, toGo / dt);
    } else {
        currentSpeed_ = target;
    }

    // Walk along the path itself, so the agent never cuts a corner the path goes around.
    float step = std::min(currentSpeed_ * dt, toGo);
    glm::vec3 start = position;
    glm::vec3 at = position;
    glm::vec3 heading(0.f);
    // One step may pass several corners: with a step of 0.5 and a corner 0.2 ahead, the remaining
    // 0.3 is spent on the following leg.
    while (step > 0.f && next_ < corners_.size()) {
        glm::vec3 to = corners_[next_];
        glm::vec3 leg = to - at;
        leg.y = 0.f;
        float len = glm::length(leg);
        // Also takes zero-length legs, so the divisions by len in the other branch never see zero.
        if (len <= step) {
            at = glm::vec3(to.x, at.y, to.z);
            step -= len;
            ++next_;
            if (len > 1e-6f) heading = leg / len;
        } else {
            at += leg / len * step;
            heading = leg / len;
            step = 0.f;
        }
    }
    if (!corners_.empty()) at.y = corners_.back().y;
    transform().SetPosition(at);
    lastPosition_ = at;
    velocity_ = (at - start) / dt;
    velocity_.y = 0.f;
    if (updateRotation && glm::length(heading) > 0.f) Turn(heading, dt);

    float after = RemainingDistance();
    // Checked again after moving, so HasPath turns false in the frame the agent gets there, not
    // one later.
    if (after - std::max(0.f, stoppingDistance) <= 1e-4f) Arrive(after);
}

void NavAgent::Turn(const glm::vec3& direction, float dt) {
    float targetYaw = std::atan2(direction.x, direction.z);
    glm::vec3 f = transform().Forward();
    float yaw = std::atan2(f.x, f.z);
    // Wraps the difference into half a turn either way, so going from 170 to -170 degrees turns by
    // +20 and not by -340.
    float diff = std::remainder(targetYaw - yaw, 2.f * glm::pi<float>());
    if (angularSpeed > 0.f) {
        float maxStep = glm::radians(angularSpeed) * dt;
        diff = std::clamp(diff, -maxStep, maxStep);
    }
    // Builds the rotation from yaw alone, which drops any pitch or roll the object had.
    transform().SetRotation(glm::angleAxis(yaw + diff, glm::vec3(0.f, 1.f, 0.f)));
}

}  // namespace engine
