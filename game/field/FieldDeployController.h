#pragma once
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "game/field/PlayerInputHandler.h"
#include "game/kit/Singleton.h"

namespace Skirmora::Units {
class Unit;
class UnitData;
}  // namespace Skirmora::Units

namespace Skirmora::Controller {

// The player's hand in a field battle: a tap on the field deploys the selected kind where the
// finger lands, and a drag lays more of it along the finger's path, one every strokeSpacing,
// while the energy lasts. Deployment is refused off the level's navigation surface and inside
// an enemy-held base's zone. The player's energy refills at the field rate during a battle.
class FieldDeployController : public TARVENGameKit::Singleton<FieldDeployController> {
public:
    engine::Ref<PlayerInputHandler> inputHandler;
    float enemyZoneRadius = 9.f;  // no deployment this close to an enemy-held base
    float strokeSpacing = 1.6f;   // least distance between two units of one drag

    // Raised for every unit the player deploys.
    static inline engine::Event<Units::Unit*> OnDeployed;

    const Units::UnitData* Selected() const { return selected_; }
    void Select(const Units::UnitData* kind) { selected_ = kind; }

    // Where a screen point meets the ground of the level, through the main camera.
    static std::optional<glm::vec3> GroundPoint(glm::vec2 screen);
    // Why a unit cannot be deployed there now; empty when it can.
    std::string RefusalAt(const glm::vec3& point);
    // Deploys the selected kind at the point and pays for it; false when refused.
    bool DeployAt(const glm::vec3& point);

    static void Describe(engine::Fields<FieldDeployController>& f) {
        f.Add("inputHandler", &FieldDeployController::inputHandler)
            .Add("enemyZoneRadius", &FieldDeployController::enemyZoneRadius)
            .Add("strokeSpacing", &FieldDeployController::strokeSpacing);
    }

    static void ResetStatics() { OnDeployed.Clear(); }

    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Input_OnTap(glm::vec3 screen);
    void Input_OnHold(glm::vec3 screen);
    void Input_OnRelease();

    const Units::UnitData* selected_ = nullptr;
    bool stroke_ = false;  // a press that deployed is under way
    glm::vec3 lastDeploy_{0.f};
    float energyDue_ = 0.f;
    engine::ScopedConnection tap_, hold_, release_;
};

}  // namespace Skirmora::Controller
