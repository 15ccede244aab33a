/*
 * Checks that a scene's root list keeps its order, and that SiblingIndex agrees with it, while
 * roots are destroyed, re-parented and added. Expected names are compared as a whole list, so a
 * gap, a leftover or a swap shows up. Both immediate and end-of-frame destruction are covered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace {
std::vector<std::string> RootNames(const engine::Scene& scene) {
    std::vector<std::string> names;
    for (const engine::SceneObject* o : scene.Roots()) names.push_back(o->Name());
    return names;
}
}  // namespace

TEST(SceneRoots, RemovalsKeepTheOrderOfTheOthersAndTheirIndices) {
    engine::Host host;
    std::vector<engine::SceneObject*> o;
    for (const char* n : {"a", "b", "c", "d", "e", "f"}) o.push_back(engine::CreateObject(n));
    engine::Scene& scene = *host.Scenes().ActiveScene();
    engine::DestroyImmediate(o[1]);
    engine::DestroyImmediate(o[5]);                   // the last one
    o[3]->transform().SetParent(&o[0]->transform());  // a root leaves by re-parenting
    // The roots are now a, c, e: b, d and f have left, so e moved from index 4 to 2.
    EXPECT_EQ(o[4]->transform().SiblingIndex(), 2);
    auto* g = engine::CreateObject("g");
    o[3]->transform().SetParent(nullptr);  // back at the end
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"a", "c", "e", "g", "d"}));
    EXPECT_EQ(g->transform().SiblingIndex(), 3);
    EXPECT_EQ(o[3]->transform().SiblingIndex(), 4);
}

TEST(SceneRoots, ManyRootsDestroyedTogetherLeaveTheRestInOrder) {
    engine::Host host;
    std::vector<engine::SceneObject*> o;
    for (int i = 0; i < 100; ++i) o.push_back(engine::CreateObject(std::to_string(i)));
    // Destroyed at the end of the frame, oldest first, while new roots keep coming.
    for (int i = 0; i < 100; ++i)
        if (i % 10 != 7) engine::Destroy(o[i]);
    host.Step(0.1f);
    // Each of these roots comes and goes at the end of the list, which must not disturb the ten
    // before it or the place of the one added next.
    for (int i = 0; i < 30; ++i) engine::DestroyImmediate(engine::CreateObject("tmp"));
    engine::CreateObject("new");
    EXPECT_EQ(RootNames(*host.Scenes().ActiveScene()),
              (std::vector<std::string>{"7", "17", "27", "37", "47", "57", "67", "77", "87", "97", "new"}));
    EXPECT_EQ(o[97]->transform().SiblingIndex(), 9);
}
