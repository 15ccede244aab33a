#pragma once
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/HostSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class HealthBar;
class SceneObject;

// Lends health-bar widgets from a pool and moves the lent ones after their targets once per
// frame, in the camera phase, after the cameras have moved. Widgets live under the container
// object (the UI's health-bar folder) when one is set, so hiding the folder hides them all.
class HealthBarLibrary : public HostSystem {
public:
    using ProjectFn = std::function<std::optional<glm::vec2>(const glm::vec3&)>;

    HealthBar& Lend();
    // Returning a bar that is not lent is ignored.
    void Return(HealthBar* bar);

    void SetShowAll(bool show) { showAll_ = show; }
    bool ShowAll() const { return showAll_; }

    // Parent of widgets created from now on, and of pooled ones when they are lent again.
    void SetContainer(SceneObject* container);
    SceneObject* Container() const { return container_.Get(); }
    // World to screen pixels (a camera's); nullopt for points behind it.
    void SetProjector(ProjectFn p) { projector_ = std::move(p); }
    const ProjectFn& GetProjector() const { return projector_; }

    std::vector<HealthBar*> LentBars() const;
    int LentCount() const;

    void OnFrame(FramePhase phase) override;
    int Order() const override { return 100; }

private:
    std::vector<Ref<HealthBar>> bars_;  // every widget made, lent or pooled
    std::vector<Ref<HealthBar>> free_;  // returned, most recent last
    Ref<SceneObject> container_;
    ProjectFn projector_;
    bool showAll_ = true;
};

}  // namespace engine
