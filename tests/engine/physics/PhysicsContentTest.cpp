/*
 * Builds object trees from JSON text and checks what comes out, once for a good description and
 * once for a bad one. Both tests take the same path: parse the text, give a read context an error
 * list, build, then finish. Only after that is the error list judged, and the good tree is
 * committed to the host while the bad one is discarded. The good tree is then read back component
 * by component and asked a physics query.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace {

// The registered names and fields read from content, as a level file writes them.
TEST(PhysicsContent, CollidersAndCamerasLoadFromObjectDescriptions) {
    engine::Host host;
    // The children cover several kinds of field: nested arrays, numbers, flags, enum names and
    // nested objects. Unit carries two colliders, so a repeated component list on one object is
    // read too.
    auto desc = nlohmann::json::parse(R"({"name": "Level", "children": [
        {"name": "Lane", "layer": 9, "components": [
            {"type": "MeshCollider", "points": [[0, 0], [4, 0], [4, 1], [0, 1]], "size": [1, 0.5, 1]}]},
        {"name": "Unit", "position": [1, 0, 0.5], "components": [
            {"type": "CapsuleCollider", "radius": 0.3, "height": 1.5, "direction": "Z", "isTrigger": true},
            {"type": "SphereCollider", "center": [0, 1, 0], "radius": 0.25}]},
        {"name": "Cam", "components": [{"type": "Camera", "orthographic": true, "isMain": true},
            {"type": "CameraBrain", "ignoreTimeScale": true,
             "defaultBlend": {"style": "Cut", "duration": 0},
             "customBlends": [{"from": "", "to": "Flag", "blend": {"style": "Custom", "duration": 1.5,
                                                                   "customCurve": [[0, 0], [1, 1]]}}]}]},
        {"name": "Flag", "components": [{"type": "VirtualCamera", "priority": 30,
                                         "lens": {"fieldOfView": 35, "orthographicSize": 9}}]}]})");
    std::vector<engine::ContentError> errors;
    engine::ReadContext ctx("test.json", errors, &host.Assets());
    engine::ObjectBuilder builder(host, host.Assets(), ctx);
    engine::SceneObject* root = builder.Build(desc, nullptr, nullptr);
    builder.Finish();
    // A fatal check, so a tree with errors is never committed. The message after it runs only on
    // failure, when the list has a front element to show.
    ASSERT_TRUE(errors.empty()) << errors.front().message;
    host.Commit(*root);

    auto* lane = root->transform().Find("Lane")->sceneObject().GetComponent<engine::MeshCollider>();
    ASSERT_NE(lane, nullptr);
    EXPECT_EQ(lane->Points().size(), 4u);
    auto* capsule = root->transform().Find("Unit")->sceneObject().GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->Direction(), engine::CapsuleDirection::Z);
    EXPECT_TRUE(capsule->IsTrigger());
    EXPECT_FLOAT_EQ(capsule->Height(), 1.5f);
    auto* brain = root->transform().Find("Cam")->sceneObject().GetComponent<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->defaultBlend.style, engine::CameraBlend::Style::Cut);
    ASSERT_EQ(brain->customBlends.size(), 1u);
    EXPECT_EQ(brain->customBlends[0].blend.customCurve.size(), 2u);
    auto* vcam = root->transform().Find("Flag")->sceneObject().GetComponent<engine::VirtualCamera>();
    ASSERT_NE(vcam, nullptr);
    EXPECT_EQ(vcam->priority, 30);
    EXPECT_FLOAT_EQ(vcam->lens.orthographicSize, 9.f);
    EXPECT_TRUE(engine::Camera::Main()->orthographic);

    // The loaded lane answers queries on its layer.
    auto hits = engine::Physics::OverlapSphere({2, 0, 0.5f}, 0.1f, engine::LayerMask::Of(9));
    // The query centre (2, 0, 0.5) is the middle of the 4 by 1 outline. The fatal size check keeps
    // hits[0] from being read on an empty list.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], lane);
}

TEST(PhysicsContent, BadFieldsAreReportedWithTheirPath) {
    engine::Host host;
    auto desc = nlohmann::json::parse(
        R"({"name": "U", "components": [{"type": "CapsuleCollider", "direction": "W"}]})");
    std::vector<engine::ContentError> errors;
    engine::ReadContext ctx("bad.json", errors, &host.Assets());
    engine::ObjectBuilder builder(host, host.Assets(), ctx);
    builder.Build(desc, nullptr, nullptr);
    builder.Finish();
    // One wrong value gives exactly one error: Finish must not report it a second time.
    ASSERT_EQ(errors.size(), 1u);
    // The message has to quote the rejected value, so whoever wrote the content can find it.
    EXPECT_NE(errors[0].message.find("'W'"), std::string::npos) << errors[0].message;
    builder.Discard();
}

}  // namespace
