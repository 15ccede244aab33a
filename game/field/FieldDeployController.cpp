/*
 * Turns the player's touches into paid unit spawns and refills the player's energy while a battle
 * runs. Input events arrive as screen points, GroundPoint projects them onto the level's ground,
 * RefusalAt checks the result, and DeployAt spawns, charges and raises OnDeployed. A tap that
 * deploys opens a stroke, holds add units to it, and release or disabling ends it. Selection and
 * energy are read again at each attempt, so a drag adds nothing once the energy is short.
 */
#include "game/field/FieldDeployController.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Ray.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavSurface.h"
#include "game/field/FieldLevel.h"
#include "game/field/FieldLevelManager.h"
#include "game/field/GameHelper.h"
#include "game/field/GameManager.h"
#include "game/field/MilitaryBase.h"
#include "game/kit/HapticManager.h"
#include "game/units/field/Unit.h"
#include "game/units/field/UnitData.h"
#include "game/units/field/UnitFactory.h"

namespace Skirmora::Controller {

namespace {

// Null before the first mission starts and after the level is over, so one test covers a missing
// manager, a missing level and an idle one.
Leveldesign::FieldLevel* BattleLevel() {
    auto* manager = Leveldesign::FieldLevelManager::Instance();
    return manager && manager->InBattle() ? manager->CurrentLevel() : nullptr;
}

// Units face the nearest enemy-held base, else straight ahead.
glm::quat FacingEnemy(Leveldesign::FieldLevel& level, const glm::vec3& from) {
    // Distances are compared flat, with height dropped. A base within 0.001 is skipped because its
    // direction could not be computed reliably; if no base qualifies, the +Z default stays.
    float best = std::numeric_limits<float>::max();
    glm::vec3 toward{0.f, 0.f, 1.f};
    for (auto* base : level.sceneObject().GetComponentsInChildren<Leveldesign::MilitaryBase>()) {
        if (base->owner != UnitOwner::Enemy) continue;
        glm::vec3 d = base->Position() - from;
        d.y = 0.f;
        const float len = glm::length(d);
        if (len > 1e-3f && len < best) {
            best = len;
            toward = d / len;
        }
    }
    return glm::quatLookAt(toward, glm::vec3(0.f, 1.f, 0.f));
}

}  // namespace

void FieldDeployController::OnEnable() {
    if (auto* input = inputHandler.Get()) {
        tap_ = input->OnTap.Add(this, &FieldDeployController::Input_OnTap);
        hold_ = input->OnHold.Add(this, &FieldDeployController::Input_OnHold);
        release_ = input->OnRelease.Add(this, &FieldDeployController::Input_OnRelease);
    }
}

void FieldDeployController::OnDisable() {
    tap_.Disconnect();
    hold_.Disconnect();
    release_.Disconnect();
    stroke_ = false;
}

void FieldDeployController::Update() {
    if (!BattleLevel()) {
        // Drops the fraction earned so far, so a new battle does not begin with a part of the last
        // one's energy.
        energyDue_ = 0.f;
        return;
    }
    // Scaled time: a paused battle earns nothing.
    energyDue_ += engine::Time::DeltaTime() * GameManager::ENERGY_PER_SECOND_PLAYER;
    if (energyDue_ >= 1.f) {
        const int whole = static_cast<int>(std::floor(energyDue_));
        // The fraction is carried over: 2.3 due pays out 2 and keeps 0.3, so the rate does not
        // depend on the frame length.
        energyDue_ -= static_cast<float>(whole);
        // At full energy the whole units are dropped rather than saved for later.
        if (GameManager::CurrentEnergy < GameManager::MaxEnergy) GameHelper::AddEnergy(whole);
    }
}

std::optional<glm::vec3> FieldDeployController::GroundPoint(glm::vec2 screen) {
    auto* camera = engine::Camera::Main();
    auto* level = Leveldesign::FieldLevelManager::Instance()
                      ? Leveldesign::FieldLevelManager::Instance()->CurrentLevel()
                      : nullptr;
    if (!camera || !level) return std::nullopt;
    const float ground = level->transform().Position().y;
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    // A ray almost level with the ground would divide by nearly zero and land extremely far away.
    if (std::abs(ray.direction.y) < 1e-5f) return std::nullopt;
    // Solves origin.y + t * direction.y = ground: from height 10 above ground 0 with direction.y
    // at -0.5, t is 20. A t of zero or less means the ground is not in front of the camera.
    const float t = (ground - ray.origin.y) / ray.direction.y;
    if (t <= 0.f) return std::nullopt;
    return ray.GetPoint(t);
}

std::string FieldDeployController::RefusalAt(const glm::vec3& point) {
    auto* level = BattleLevel();
    if (!level) return "no battle is under way";
    if (GameHelper::GameIsPause()) return "the game is paused";
    if (!selected_) return "no unit is selected";
    if (GameManager::CurrentEnergy < selected_->price) return "not enough energy";
    auto* surface = level->GetComponent<engine::NavSurface>();
    if (!surface || !surface->Contains(point) || !surface->IsWalkable(point, 0.5f)) return "off the field";
    for (auto* base : level->sceneObject().GetComponentsInChildren<Leveldesign::MilitaryBase>()) {
        if (base->owner != UnitOwner::Enemy) continue;
        glm::vec3 d = base->Position() - point;
        d.y = 0.f;
        if (glm::length(d) < enemyZoneRadius) return "inside an enemy base's zone";
    }
    return {};
}

bool FieldDeployController::DeployAt(const glm::vec3& point) {
    if (!RefusalAt(point).empty()) return false;
    auto* level = BattleLevel();
    const auto& kind = *selected_;
    // A selected kind that is not among the level's prepared kinds gets its pool here, at its
    // first deployment.
    if (!Units::UnitFactory::FindPool(kind.unitName)) Units::UnitFactory::AddPool(kind);
    auto* unit = Units::UnitFactory::Spawn(kind.unitName, point, FacingEnemy(*level, point), UnitOwner::Ally);
    if (!unit) return false;
    // Paid after the spawn has succeeded, so a failed spawn costs nothing.
    GameHelper::RemoveEnergy(kind.price);
    if (auto* haptics = HapticManager::Instance()) haptics->PlaySimpleHaptic();
    lastDeploy_ = point;
    OnDeployed.Raise(unit);
    return true;
}

void FieldDeployController::Input_OnTap(glm::vec3 screen) {
    stroke_ = false;
    if (auto at = GroundPoint({screen.x, screen.y})) stroke_ = DeployAt(*at);
}

// A drag goes on laying units only after a press that deployed.
void FieldDeployController::Input_OnHold(glm::vec3 screen) {
    if (!stroke_) return;
    auto at = GroundPoint({screen.x, screen.y});
    if (!at) return;
    // Spacing is measured from the last deployed unit, not from the last finger position: with
    // 1.6, a finger 1.5 away waits and one 1.7 away tries.
    glm::vec3 d = *at - lastDeploy_;
    d.y = 0.f;
    if (glm::length(d) < strokeSpacing) return;
    // The result is not needed: a refusal leaves stroke_ and lastDeploy_ as they were, so the same
    // drag can deploy again further along.
    DeployAt(*at);
}

void FieldDeployController::Input_OnRelease() {
    stroke_ = false;
}

}  // namespace Skirmora::Controller
