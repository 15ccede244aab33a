/*
 * A bar does nothing useful until the library lends it: Setup, UpdateValue and Return check that
 * state first and only log a warning otherwise. Setup fills in the values and places the bar at
 * once, after which the library's camera-phase sweep calls FollowWith. Visibility is worked out on
 * demand from the bar, its target and the library's switch.
 */
#include "engine/services/HealthBar.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/services/HealthBarLibrary.h"

namespace engine {

bool HealthBar::CheckLent(const char* what) const {
    if (lent_) return true;
    Log::Warning(fmt::format("HealthBar: {} on a bar that is not lent; ignored", what));
    return false;
}

void HealthBar::Setup(float max, float current, Ref<SceneObject> target, glm::vec3 offset, float scale) {
    if (!CheckLent("Setup")) return;
    max_ = max;
    target_ = std::move(target);
    offset_ = offset;
    scale_ = scale;
    transform().SetLocalScale(glm::vec3(scale));
    // Needs max_ already set: with a maximum of 100, a current value of 100 stays hidden and 99 is
    // displayed.
    UpdateValue(current, false);
    Follow();
}

void HealthBar::UpdateValue(float current, bool forceDisplay) {
    if (!CheckLent("UpdateValue")) return;
    current_ = current;
    displayed_ = forceDisplay || current_ < max_;
}

void HealthBar::Return() {
    if (!CheckLent("Return")) return;
    Host::Current().System<HealthBarLibrary>().Return(this);
}

float HealthBar::Fraction() const {
    if (max_ <= 0.f) return 0.f;
    return std::clamp(current_ / max_, 0.f, 1.f);
}

bool HealthBar::IsVisible() const {
    if (!lent_ || !displayed_ || !target_ || !sceneObject().ActiveInHierarchy()) return false;
    auto* lib = Host::Current().FindSystem<HealthBarLibrary>();
    return lib && lib->ShowAll();
}

void HealthBar::Follow() {
    auto* lib = Host::Current().FindSystem<HealthBarLibrary>();
    FollowWith(lib && lib->GetProjector() ? &lib->GetProjector() : nullptr);
}

void HealthBar::FollowWith(const std::function<std::optional<glm::vec2>(const glm::vec3&)>* projector) {
    SceneObject* t = target_.Get();
    // Without a target the last world and screen positions stay as they were.
    if (!t) return;
    worldPosition_ = t->transform().Position() + offset_;
    hasScreenPosition_ = false;
    if (projector) {
        if (auto p = (*projector)(worldPosition_)) {
            screenPosition_ = *p;
            hasScreenPosition_ = true;
        }
    }
}

}  // namespace engine
