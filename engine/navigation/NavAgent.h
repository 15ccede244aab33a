#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavigationTypes.h"

namespace engine {

class NavSurface;

// Walks its object over the navigation surface under it toward a destination, along a path that
// keeps `radius` away from every obstacle. It moves in Update on scaled time, stays at the
// surface's height (plus baseOffset) and turns about the vertical axis toward where it walks.
//
// The path is found again by itself when an obstacle or surface changes or when something else
// moves the object. A disabled agent does not move and forgets its path.
class NavAgent : public Component {
public:
    float speed = 3.5f;          // world units per second
    float angularSpeed = 120.f;  // degrees per second; 0 or less turns at once
    float acceleration = 8.f;    // units per second²; 0 or less reaches full speed at once
    float radius = 0.5f;
    float stoppingDistance = 0.f;  // arrives this far (along the path) before the destination
    float baseOffset = 0.f;        // height of the object above the surface
    bool autoBraking = true;       // slow down so as to stop at the destination
    bool updateRotation = true;

    static void Describe(Fields<NavAgent>& f) {
        f.Add("speed", &NavAgent::speed)
            .Add("angularSpeed", &NavAgent::angularSpeed)
            .Add("acceleration", &NavAgent::acceleration)
            .Add("radius", &NavAgent::radius)
            .Add("stoppingDistance", &NavAgent::stoppingDistance)
            .Add("baseOffset", &NavAgent::baseOffset)
            .Add("autoBraking", &NavAgent::autoBraking)
            .Add("updateRotation", &NavAgent::updateRotation);
    }

    // Finds a path from where the agent stands. False, with no path, when the agent is not
    // enabled and active (an error is logged) or stands on no navigation surface. An out-of-reach
    // destination still gives a path, to the nearest reachable point (PathStatus Partial).
    bool SetDestination(const glm::vec3& destination);
    void ResetPath();
    // Puts the agent at `position` (on the surface under it), dropping its path. False if there
    // is no surface there; the object is moved anyway.
    bool Warp(const glm::vec3& position);

    bool IsStopped() const { return stopped_; }
    // A stopped agent keeps its path but does not move until resumed.
    void SetStopped(bool stopped);

    bool HasPath() const { return hasPath_; }
    NavPathStatus PathStatus() const { return status_; }
    const std::vector<glm::vec3>& Corners() const { return corners_; }
    const glm::vec3& Destination() const { return destination_; }
    // Distance still to walk along the path; once arrived, what was left (at most stoppingDistance).
    float RemainingDistance() const;
    glm::vec3 Velocity() const { return velocity_; }

    void OnDisable() override;
    void Update() override;

private:
    bool Plan();
    void Arrive(float left);
    void Turn(const glm::vec3& direction, float dt);

    Ref<NavSurface> surface_;  // the surface of the last path search
    bool stopped_ = false;
    bool hasPath_ = false;
    NavPathStatus status_ = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners_;
    std::size_t next_ = 0;  // the corner walked toward
    glm::vec3 destination_{0.f};
    float arrivedRemaining_ = 0.f;
    glm::vec3 velocity_{0.f};
    float currentSpeed_ = 0.f;
    std::uint64_t pathVersion_ = 0;
    glm::vec3 lastPosition_{0.f};
};

}  // namespace engine
