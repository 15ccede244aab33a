#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace Skirmora::Controller {

// Turns the player's touch or mouse into tap, hold and release notifications at screen
// positions (x, y, 0), ignoring presses that land on the UI. The mode (touch or mouse) is chosen
// once, when the handler first runs, from what the device reports.
class PlayerInputHandler : public engine::Component {
public:
    // Set by the platform front end when the device has a touch screen.
    static inline bool deviceSupportsTouch = false;

    engine::Event<> OnRelease;
    engine::Event<glm::vec3> OnHold;
    engine::Event<glm::vec3> OnTap;

    PlayerInputHandler();

    // Ends a mouse press from outside: a release now, and no more holds.
    void ForceStop();
    bool TouchSupported() const { return touchSupported; }
    bool Pressed() const { return pressed; }

    static void Describe(engine::Fields<PlayerInputHandler>&) {}

    void Update() override;

protected:
    void Start() override;

private:
    void UpdateTouch();
    void UpdateMouse();
    bool IsPointerOverUIObject() const;

    bool pressed = false;
    glm::vec3 tapPos{0.f};
    bool touchSupported = false;
};

}  // namespace Skirmora::Controller
