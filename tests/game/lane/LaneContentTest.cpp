/*
 * Looks up lane components and state assets in the type registry by the names content uses, and
 * compares a new component's written fields with a table of expected values. For each component
 * the test adds one to a probe object, writes its fields to JSON through the registered field
 * table and checks only the entries the table lists. State assets are checked for being registered
 * and nothing more.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "game/GameTestHost.h"

namespace {

class LaneContent : public lanetest::LaneTest {};

}  // namespace

// Content can name every lane component; a fresh one carries its documented defaults.
TEST_F(LaneContent, EveryComponentIsRegisteredWithItsDefaults) {
    auto& registry = engine::TypeRegistry::Get();
    struct Case {
        const char* type;
        nlohmann::json defaults;  // a subset of the written fields
    };
    // An empty object on the right means there are no values to compare: the case still proves
    // that the name is registered and that the component can be added and written.
    const std::vector<Case> cases = {
        {"Pathrift.GameManager", {{"_selectedSplineIndex", 0}}},
        {"Pathrift.LevelManager", {{"loopLevelTreshold", 2}}},
        {"Pathrift.LevelObjectives",
         {{"moveSpeed", 4.0}, {"customLevelMoveSpeed", false}, {"isTutorialLevel", false}}},
        {"Pathrift.MilitaryBase", {{"health", 100}, {"healthBarOffset", {0.0, 5.0, 0.0}}}},
        {"Pathrift.Spawner", {{"spawnSequence", {{"targetEnergy", 50}, {"loopDelay", 5.0}}}}},
        {"Pathrift.SpawnCircle", {{"detectionRadius", 3.0}}},
        {"Pathrift.EnergySlider",
         {{"lerpSpeed", 0.8}, {"punchForce", 0.1}, {"energyColor", {0.0, 1.0, 0.0, 1.0}}}},
        {"Pathrift.Unit", {{"healthBarOffset", {0.0, 5.0, 0.0}}}},
        {"Pathrift.UnitProjectile", {{"moveSpeed", 8.0}, {"minDistanceToHit", 0.5}, {"grounded", false}}},
        {"Pathrift.Lane", nlohmann::json::object()},
        {"Pathrift.Flag", nlohmann::json::object()},
        {"Pathrift.CameraManager", nlohmann::json::object()},
        {"Pathrift.SpawnPoint", nlohmann::json::object()},
        {"Pathrift.SpawnController", nlohmann::json::object()},
        {"Pathrift.EnergyManager", nlohmann::json::object()},
        {"Pathrift.Cheatcode", nlohmann::json::object()},
        {"Pathrift.DestroyUnitOnCollision", nlohmann::json::object()},
        {"Pathrift.FiniteStateMachine", nlohmann::json::object()},
        {"TARVENGameKit.Trigger", {{"triggerOnce", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const auto* type = registry.FindComponent(c.type);
        // A missing type ends the whole test here, because the lines below dereference the entry.
        ASSERT_NE(type, nullptr);
        auto* object = engine::CreateObject("Probe");
        // Switched off before the component is added, and no frame is stepped, so the values read
        // are those of a new component that has not run yet.
        object->SetActive(false);
        auto* component = type->add(*object);
        const auto written = engine::WriteFields(type->cast(component), *type->fields);
        // The table is partial, so fields that are written but not listed here go unchecked.
        for (auto& [key, value] : c.defaults.items()) {
            ASSERT_TRUE(written.contains(key)) << key;
            if (value.is_object()) {
                for (auto& [k, v] : value.items()) EXPECT_EQ(written[key][k], v) << key << "." << k;
            } else if (value.is_array()) {
                // Elements are compared one by one as floats, up to the length of the expected
                // array.
                for (std::size_t i = 0; i < value.size(); ++i)
                    EXPECT_FLOAT_EQ(written[key][i].get<float>(), value[i].get<float>()) << key;
            } else if (value.is_number_float()) {
                // Compared as float because the table holds doubles: a float field set to 0.8
                // widens to about 0.80000001, which is not equal to the double 0.8.
                EXPECT_FLOAT_EQ(written[key].get<float>(), value.get<float>()) << key;
            } else {
                EXPECT_EQ(written[key], value) << key;
            }
        }
        engine::DestroyImmediate(object);
    }
    for (const char* asset : {"Pathrift.StateGoToObjective", "Pathrift.StateAttack", "Pathrift.StateWait",
                              "Pathrift.StateTargetAlive", "Pathrift.StateTargetInRange",
                              "Pathrift.StateTransitionAttack", "Pathrift.StateTransitionTargetFound"})
        EXPECT_NE(registry.FindAsset(asset), nullptr) << asset;
}
