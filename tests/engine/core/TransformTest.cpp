#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"

namespace {
void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z;
}
}  // namespace

TEST(Transform, ParentingComposesPositionRotationAndScale) {
    engine::Host host;
    auto* parent = engine::CreateObject("parent");
    auto* child = engine::CreateObject("child", parent);
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({0, 0, 1});
    // Local +z of a parent turned 90° about y points to world +x; the parent's scale doubles it.
    ExpectNear(child->transform().Position(), {12, 0, 0});
    ExpectNear(child->transform().Forward(), {1, 0, 0});
    ExpectNear(child->transform().LossyScale(), {2, 2, 2});

    child->transform().SetPosition({10, 0, 0});
    ExpectNear(child->transform().LocalPosition(), {0, 0, 0});
}

TEST(Transform, ReparentingKeepsWorldPoseAndOrder) {
    engine::Host host;
    auto* a = engine::CreateObject("a");
    auto* b = engine::CreateObject("b");
    auto* c = engine::CreateObject("c");
    a->transform().SetPosition({1, 2, 3});
    b->transform().SetPosition({5, 0, 0});
    c->transform().SetPosition({0, 1, 0});
    c->transform().SetParent(&b->transform());
    a->transform().SetParent(&b->transform());
    ExpectNear(a->transform().Position(), {1, 2, 3});
    ExpectNear(a->transform().LocalPosition(), {-4, 2, 3});
    ASSERT_EQ(b->transform().ChildCount(), 2u);
    EXPECT_EQ(&b->transform().GetChild(0)->sceneObject(), c);
    EXPECT_EQ(b->transform().Find("a"), &a->transform());
    // A parent cannot become its own descendant's child.
    b->transform().SetParent(&a->transform());
    EXPECT_EQ(b->transform().Parent(), nullptr);
    a->transform().SetParent(nullptr);
    EXPECT_EQ(a->GetScene(), b->GetScene());
    ExpectNear(a->transform().Position(), {1, 2, 3});
}
