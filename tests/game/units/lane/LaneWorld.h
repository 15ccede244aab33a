/*
 * Builds the small world that the unit and projectile tests run in: two bases, a straight lane
 * between them, and helpers that define unit kinds, spawn them and move them. SetUp makes the
 * bases and the lane first. A test then turns JSON fields into a record with Kind, passes it to
 * Spawn, which goes through the base of the chosen side, and may shift the unit with Place. The
 * fixture owns the records, while the pointers it hands out to scene objects own nothing.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/AssetDatabase.h"
#include "engine/core/ContentError.h"
#include "engine/core/Fields.h"
#include "engine/core/Host.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/ReadContext.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/spline/Spline.h"
#include "game/GameTestHost.h"
#include "game/lane/Lane.h"
#include "game/lane/MilitaryBase.h"
#include "game/units/lane/Unit.h"

namespace lanetest {

// A lane along +Z from the origin with a base at each end, made in code, and unit kinds built on
// the fixture templates.
class LaneWorldTest : public LaneTest {
protected:
    static constexpr float kLaneLength = 20.f;

    void SetUp() override {
        LaneTest::SetUp();
        allyBase = MakeBase("AllyBase", Pathrift::UnitOwner::Ally, {0, 0, -2});
        enemyBase = MakeBase("EnemyBase", Pathrift::UnitOwner::Enemy, {0, 0, kLaneLength + 2});
        lane = MakeLane("Lane", {0, 0, 0}, {0, 0, kLaneLength});
        lane->SetBase(enemyBase);
        Frames(1);  // bases first run: health bars, layers
    }

    // The object stays inactive while its collider, owner, hitbox and container are wired up, so
    // it is activated only when complete. The container is a child object, and Spawn later looks
    // there for new units.
    Pathrift::MilitaryBase* MakeBase(const std::string& name, Pathrift::UnitOwner owner, glm::vec3 at,
                                     float radius = 1.f) {
        auto* object = engine::CreateObject(name);
        object->transform().SetPosition(at);
        object->SetActive(false);
        auto* hitbox = object->AddComponent<engine::SphereCollider>();
        hitbox->SetRadius(radius);
        auto* base = object->AddComponent<Pathrift::MilitaryBase>();
        base->owner = owner;
        base->hitbox = hitbox;
        base->unitContainer = engine::CreateObject(name + "Units", object);
        object->SetActive(true);
        return base;
    }
    Pathrift::Lane* MakeLane(const std::string& name, glm::vec3 from, glm::vec3 to) {
        auto* object = engine::CreateObject(name);
        object->SetActive(false);
        auto* spline = object->AddComponent<engine::Spline>();
        spline->mode = engine::SplineMode::Linear;
        spline->SetPoints({from, to});
        auto* l = object->AddComponent<Pathrift::Lane>();
        object->SetActive(true);
        return l;
    }
    // A kind of unit on a fixture template ("Soldier" walks and fights, "Waiter" stands still).
    // fields: more UnitData fields as content writes them.
    Pathrift::UnitData& Kind(const std::string& templateName = "Soldier",
                             nlohmann::json fields = nlohmann::json::object()) {
        // The number in the name is the count of kinds made so far across all templates: Soldier
        // first and Waiter second gives "Soldier0" and "Waiter1". It replaces a unitName passed in
        // fields, whereas a given unitTemplate is kept.
        auto data = std::make_unique<Pathrift::UnitData>();
        fields["unitName"] = templateName + std::to_string(kinds.size());
        if (!fields.contains("unitTemplate")) fields["unitTemplate"] = "templates/units/" + templateName;
        std::vector<engine::ContentError> errors;
        engine::ReadContext ctx("test unit data", errors, &host().Assets());
        engine::ReadRecord(fields, *data, ctx);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front().message);
        kinds.push_back(std::move(data));
        return *kinds.back();
    }
    // Uses the fixture's lane unless another is given. SpawnUnit's result is found by comparing
    // the container's child count before and after: no new child gives null, otherwise the last
    // child is the new unit.
    Pathrift::Unit* Spawn(const Pathrift::UnitData& kind, Pathrift::UnitOwner side,
                          Pathrift::Lane* on = nullptr) {
        auto* base = side == Pathrift::UnitOwner::Ally ? allyBase : enemyBase;
        auto* container = base->unitContainer.Get();
        const auto before = container->transform().ChildCount();
        base->owner = side;
        base->SpawnUnit(kind, on ? *on : *lane);
        if (container->transform().ChildCount() == before) return nullptr;
        return container->transform()
            .GetChild(container->transform().ChildCount() - 1)
            ->sceneObject()
            .GetComponent<Pathrift::Unit>();
    }
    // Places a unit at percent of its lane; queries see it at once.
    static void Place(Pathrift::Unit* unit, double percent) {
        unit->follower->SetPercent(percent);
        engine::PhysicsWorld::Current().SyncTransforms();
    }
    static float Z(const Pathrift::Unit* unit) { return unit->transform().Position().z; }

    Pathrift::MilitaryBase* allyBase = nullptr;
    Pathrift::MilitaryBase* enemyBase = nullptr;
    Pathrift::Lane* lane = nullptr;
    // Held by pointer so that references returned by Kind stay valid when the vector grows.
    std::vector<std::unique_ptr<Pathrift::UnitData>> kinds;
};

}  // namespace lanetest
