#include "game/lane/MilitaryBase.h"

#include <algorithm>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "game/lane/GameHelper.h"
#include "game/lane/Lane.h"
#include "game/units/lane/UnitData.h"

namespace Pathrift {

void MilitaryBase::Awake() { currentHealth_ = health; }

void MilitaryBase::Start() { Recolor(); }

void MilitaryBase::Recolor() {
    sceneObject().SetLayer(owner == UnitOwner::Enemy ? GameHelper::EnemyLayer : GameHelper::AllyLayer);
}

glm::vec3 MilitaryBase::Position() const { return transform().Position(); }

float MilitaryBase::GetRadius() const { return 0.f; }

void MilitaryBase::FullHealth() { currentHealth_ = health; }

void MilitaryBase::SpawnUnit(const UnitData& unitData, Lane&) {
    if (!unitData.unitTemplate) return;
    auto* point = spawnPoint.Get();
    const glm::vec3 at = point ? point->transform().Position() : transform().Position();
    engine::Instantiate(*unitData.unitTemplate, at, glm::quat(1, 0, 0, 0), unitContainer.Get());
}

void MilitaryBase::TakeDamage(int amount) {
    currentHealth_ -= amount;
    if (currentHealth_ > 0) return;
    OnTaken.Raise();
    _canSpawn = false;
    ChangeOwner();
}

void MilitaryBase::ChangeOwner() {
    owner = owner == UnitOwner::Ally ? UnitOwner::Enemy : UnitOwner::Ally;
    Recolor();
    currentHealth_ = health;
}

void MilitaryBase::Health(int amount) { currentHealth_ = std::min(health, currentHealth_ + amount); }

}  // namespace Pathrift
