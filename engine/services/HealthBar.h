#pragma once
#include <functional>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

// A floating health bar lent by HealthBarLibrary. It follows its target at an offset and shows
// current / max. It is shown while lent, while the library's show switch is on, while its target
// lives, and while the value is below the maximum or a display was forced.
class HealthBar : public Component {
public:
    void Setup(float max, float current, Ref<SceneObject> target, glm::vec3 offset, float scale);
    // A forced display keeps the bar shown even at full health.
    void UpdateValue(float current, bool forceDisplay = false);
    // Back to the library; the bar is hidden and may be lent again.
    void Return();

    float Max() const { return max_; }
    float Current() const { return current_; }
    float Fraction() const;  // current / max clamped to 0..1; 0 without a maximum
    SceneObject* Target() const { return target_.Get(); }
    glm::vec3 Offset() const { return offset_; }
    float Scale() const { return scale_; }
    bool IsLent() const { return lent_; }
    bool IsDisplayed() const { return displayed_; }
    bool IsVisible() const;
    // Where the bar floats, as of the last camera phase.
    glm::vec3 WorldPosition() const { return worldPosition_; }
    // Screen pixels from the library's projector; valid when HasScreenPosition.
    glm::vec2 ScreenPosition() const { return screenPosition_; }
    bool HasScreenPosition() const { return hasScreenPosition_; }

    // The library's follow step.
    void Follow();

private:
    friend class HealthBarLibrary;
    bool CheckLent(const char* what) const;
    // Follow with the library's projector (nullptr: none), as the library's sweep gives it.
    void FollowWith(const std::function<std::optional<glm::vec2>(const glm::vec3&)>* projector);

    float max_ = 0.f;
    float current_ = 0.f;
    Ref<SceneObject> target_;
    glm::vec3 offset_{0.f};
    float scale_ = 1.f;
    bool lent_ = false;
    bool displayed_ = false;
    glm::vec3 worldPosition_{0.f};
    glm::vec2 screenPosition_{0.f};
    bool hasScreenPosition_ = false;
};

}  // namespace engine
