#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/AssetDatabase.h"
#include "engine/core/ContentError.h"
#include "engine/core/Fields.h"
#include "engine/core/ReadContext.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTestHost.h"
#include "game/field/GameManager.h"
#include "game/field/SaveManager.h"
#include "game/units/field/Unit.h"
#include "game/units/field/UnitData.h"
#include "game/units/field/UnitFactory.h"

namespace fieldtest {

// A field game manager (the pools' parent and fill host) and unit kinds built in code on the
// fixture template templates/field/Soldier (a melee walker with a 0.5 radius).
class FieldWorldTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        auto* managers = engine::CreateObject("Managers");
        manager = managers->AddComponent<Skirmora::GameManager>();
    }

    void Frames(int n) { host().StepFrames(n, 1.f / 60.f); }
    int CountLogged(const std::string& text) const {
        int n = 0;
        for (const auto& e : engine::Log::Entries()) n += e.text == text ? 1 : 0;
        return n;
    }

    // A kind named name; fields override the defaults below as content writes them. Its card is
    // put in the save at level 1.
    Skirmora::Units::UnitData& Kind(const std::string& name,
                                    nlohmann::json fields = nlohmann::json::object()) {
        nlohmann::json j = {
            {"unitName", name},
            {"unitTemplate", "templates/field/Soldier"},
            {"movementSpeed", 0},
            {"attackRange", 1.5},
            {"allyUnitSettings",
             {{"type", "Skirmora.Units.UnitSettings"},
              {"unitOwner", "Ally"},
              {"oppositeSideLayerMask", {11}},
              {"turnSpeed", 1000},
              {"maxAttackAngle", 180},
              {"progressionData", {{"type", "Skirmora.Units.ProgressionData"}, {"statGrowth", 1}}}}},
            {"enemyUnitSettings",
             {{"type", "Skirmora.Units.UnitSettings"},
              {"unitOwner", "Enemy"},
              {"oppositeSideLayerMask", {10}},
              {"turnSpeed", 1000},
              {"maxAttackAngle", 180},
              {"progressionData", {{"type", "Skirmora.Units.ProgressionData"}, {"statGrowth", 1}}}}},
            {"allyUnitProgression", {{"baseHealth", 10}, {"baseDamage", 2}, {"baseAttackSpeed", 1}}},
            {"enemyUnitProgression", {{"baseHealth", 10}, {"baseDamage", 2}, {"baseAttackSpeed", 1}}}};
        for (auto& [key, value] : fields.items()) {
            if (value.is_object() && j.contains(key) && j[key].is_object())
                j[key].merge_patch(value);
            else
                j[key] = value;
        }
        auto data = std::make_unique<Skirmora::Units::UnitData>();
        std::vector<engine::ContentError> errors;
        engine::ReadContext ctx("test unit data", errors, &host().Assets());
        engine::ReadRecord(j, *data, ctx);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front().message);
        Skirmora::SaveManager::currentSave.unitSaveDatas[name].unitName = name;
        kinds.push_back(std::move(data));
        return *kinds.back();
    }

    // A unit of kind from its pool (made on first use), at a place, for a side; queries see it.
    Skirmora::Units::Unit* Spawn(const Skirmora::Units::UnitData& kind, Skirmora::UnitOwner side,
                                 glm::vec3 at, float yawDegrees = 0.f) {
        if (!Skirmora::Units::UnitFactory::FindPool(kind.unitName))
            Skirmora::Units::UnitFactory::AddPool(kind);
        auto* unit = Skirmora::Units::UnitFactory::Spawn(
            kind.unitName, at, glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)), side);
        if (unit && !thinking) unit->stateMachine->SetEnabled(false);
        engine::PhysicsWorld::Current().SyncTransforms();
        return unit;
    }

    Skirmora::GameManager* manager = nullptr;
    bool thinking = true;  // false: spawned units' state machines are switched off
    std::vector<std::unique_ptr<Skirmora::Units::UnitData>> kinds;
};

}  // namespace fieldtest
