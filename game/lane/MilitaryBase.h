#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/services/HealthBar.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/lane/Flag.h"
#include "game/units/lane/ITargetable.h"

namespace Pathrift {

class Lane;
class UnitData;

// An objective of a lane level. Units reaching the end of their lane damage it by their price;
// at zero health it is taken: it raises OnTaken, stops spawning for good, changes side and
// starts again at full health. It also spawns the units of its side.
class MilitaryBase : public engine::Component, public ITargetable {
public:
    UnitOwner owner = UnitOwner::Ally;
    int health = 100;
    engine::Ref<engine::SceneObject> spawnPoint;
    engine::Ref<engine::SceneObject> unitContainer;
    engine::Ref<engine::SceneObject> modelTransform;
    engine::Ref<Flag> flag;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    engine::Ref<engine::SphereCollider> hitbox;  // its radius is the base's target radius
    glm::vec3 healthBarOffset{0.f, 5.f, 0.f};

    engine::Event<> OnTaken;

    bool CanSpawn() const { return _canSpawn; }
    void StartSpawning() { _canSpawn = true; }
    void StopSpawning() { _canSpawn = false; }
    void FullHealth();
    float RelativeHealth() const { return static_cast<float>(currentHealth_) / static_cast<float>(health); }

    // Instantiates the unit's template at the spawn point and sends it along lane on this
    // base's current side. Does not look at CanSpawn: the callers decide.
    void SpawnUnit(const UnitData& unitData, Lane& lane);

    // ITargetable
    glm::vec3 Position() const override;
    glm::vec3 Center() const override { return Position(); }
    engine::SceneObject* SceneObject() const override { return &sceneObject(); }
    bool IsTargetable() const override { return true; }
    UnitOwner GetOwner() const override { return owner; }
    float GetRadius() const override;
    int CurrentHealth() const override { return currentHealth_; }
    void TakeDamage(int amount) override;
    void Health(int amount) override;
    bool IsDamageable() const override { return true; }
    bool IsFlying() const override { return false; }

    static void Describe(engine::Fields<MilitaryBase>& f) {
        f.Add("owner", &MilitaryBase::owner)
            .Add("health", &MilitaryBase::health)
            .Add("spawnPoint", &MilitaryBase::spawnPoint)
            .Add("unitContainer", &MilitaryBase::unitContainer)
            .Add("modelTransform", &MilitaryBase::modelTransform)
            .Add("flag", &MilitaryBase::flag)
            .Add("renderers", &MilitaryBase::renderers)
            .Add("hitbox", &MilitaryBase::hitbox)
            .Add("healthBarOffset", &MilitaryBase::healthBarOffset);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ChangeOwner();
    void Recolor();
    void ShowHealth(bool forceDisplay);
    void Punch(float amount, float duration);

    bool _canSpawn = false;
    int currentHealth_ = 100;
    engine::Ref<engine::HealthBar> _healthbar;
    engine::Sequence _hitFeedback;
    engine::Tween _hitAnimation;
};

}  // namespace Pathrift
