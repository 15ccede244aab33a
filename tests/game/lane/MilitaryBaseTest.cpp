/*
 * Damages, heals and takes bases, then checks the state and the looks that follow: owner, health,
 * layer, health bar, material values, model scale and flag. Rules about numbers use plain bases
 * from the shared world fixture. Tests of looks use a dressed base and step a set number of frames
 * at 1/60 s, to sample each animation before, during and after its run.
 */
#include "game/lane/MilitaryBase.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/services/HealthBarLibrary.h"
#include "game/lane/Flag.h"
#include "game/lane/GameHelper.h"
#include "game/units/lane/LaneWorld.h"

namespace {

using Pathrift::Flag;
using Pathrift::GameHelper;
using Pathrift::MilitaryBase;
using Pathrift::UnitOwner;

class LaneBase : public lanetest::LaneWorldTest {
protected:
    // A base with a model, a renderer and a flag, as a level scene has it.
    MilitaryBase* DressedBase(UnitOwner owner) {
        // The object stays inactive until the owner, renderers, model and flag are wired up, so
        // the base and flag find them set when they become active.
        auto* object = engine::CreateObject("Dressed");
        object->SetActive(false);
        auto* model = engine::CreateObject("Model", object);
        auto* renderer = model->AddComponent<engine::MeshRenderer>();
        auto* flagObject = engine::CreateObject("Flag", object);
        auto* flagRenderer = flagObject->AddComponent<engine::MeshRenderer>();
        flag = flagObject->AddComponent<Flag>();
        flag->owner = owner;
        flag->renderers = {flagRenderer};
        auto* base = object->AddComponent<MilitaryBase>();
        base->owner = owner;
        base->modelTransform = model;
        base->renderers = {renderer};
        base->flag = flag;
        object->SetActive(true);
        return base;
    }
    // Reads how far the owner's look is filled in: 1 stands for the enemy side and 0 for the ally
    // side.
    static float Fill(engine::Renderer* r) {
        return r->GetMaterial().GetFloat(GameHelper::shaderOwnerFillPropertyID());
    }
    Flag* flag = nullptr;
};

}  // namespace

// Damage past zero is dropped at a taking. From 100, hits of 90 and 25 leave 10, then take the
// base and refill it to 100, not to 85. Reaching exactly 0 is also a taking, so two hits of 100
// change the side twice and end with the enemy again.
TEST_F(LaneBase, ATakingRaisesOnceChangesSideAndRefills) {
    struct Case {
        const char* name;
        std::vector<int> hits;
        int takings;
        UnitOwner owner;
        int health;
    };
    const std::vector<Case> cases = {
        {"10 left, hit for 25", {90, 25}, 1, UnitOwner::Ally, 100},
        {"two 60s in one frame", {60, 60}, 1, UnitOwner::Ally, 100},
        {"hit that leaves 1", {99}, 0, UnitOwner::Enemy, 1},
        {"taken and taken back", {100, 100}, 2, UnitOwner::Enemy, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* base = MakeBase("B", UnitOwner::Enemy, {0, 0, 50});
        Frames(1);
        base->StartSpawning();
        int takings = 0;
        base->OnTaken.Add(engine::DelegateKey::Explicit(this), [&] { ++takings; });
        for (int h : c.hits) base->TakeDamage(h);
        EXPECT_EQ(takings, c.takings);
        EXPECT_EQ(base->GetOwner(), c.owner);
        EXPECT_EQ(base->CurrentHealth(), c.health);
        EXPECT_EQ(base->sceneObject().Layer(), c.owner == UnitOwner::Ally ? 10 : 11);
        EXPECT_EQ(base->CanSpawn(), c.takings == 0);  // the first taking stops spawning for good
        // Removed at once, so the next case does not share the world with this base.
        engine::DestroyImmediate(&base->sceneObject());
    }
}

TEST_F(LaneBase, HealingCapsAtHealthWithoutTouchingTheBar) {
    auto* base = MakeBase("B", UnitOwner::Enemy, {0, 0, 50});
    Frames(1);
    base->TakeDamage(30);
    auto bars = host().System<engine::HealthBarLibrary>().LentBars();
    const engine::HealthBar* bar = nullptr;
    // The library lends bars to several objects, so the right one is found by its target.
    for (auto* b : bars)
        if (b->Target() == &base->sceneObject()) bar = b;
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->Current(), 70.f);
    // Health adds to what is left: 70 + 1000 is cut to the maximum of 100, while the bar keeps
    // showing 70 until something else updates it.
    base->Health(1000);
    EXPECT_EQ(base->CurrentHealth(), 100);
    EXPECT_FLOAT_EQ(bar->Current(), 70.f);
    EXPECT_FLOAT_EQ(base->RelativeHealth(), 1.f);
    engine::DestroyImmediate(&base->sceneObject());
    EXPECT_FALSE(bar->IsLent());  // given back with its base
}

TEST_F(LaneBase, OwnersLookOnBaseAndFlag) {
    auto* base = DressedBase(UnitOwner::Enemy);
    Frames(1);
    auto* baseRenderer = base->renderers.front().Get();
    auto* flagRenderer = flag->renderers.front().Get();
    EXPECT_FLOAT_EQ(Fill(baseRenderer), 1.f);
    EXPECT_FLOAT_EQ(Fill(flagRenderer), 1.f);
    base->TakeDamage(500);
    EXPECT_FLOAT_EQ(Fill(baseRenderer), 0.f);  // at once
    EXPECT_FLOAT_EQ(Fill(flagRenderer), 1.f);  // the flag eases over 0.4 s
    // 12 frames are 0.2 s, halfway through the flag's change; the 14 after them bring it to about
    // 0.43 s, past the end.
    Frames(12);
    EXPECT_GT(Fill(flagRenderer), 0.f);
    EXPECT_LT(Fill(flagRenderer), 1.f);
    Frames(14);
    EXPECT_FLOAT_EQ(Fill(flagRenderer), 0.f);
    // Enabled again, the flag shows its own editor side: SetOwner never changed it.
    flag->sceneObject().SetActive(false);
    flag->sceneObject().SetActive(true);
    EXPECT_FLOAT_EQ(Fill(flagRenderer), 1.f);
    EXPECT_EQ(flag->owner, UnitOwner::Enemy);
}

// The flash holds at 1 through frame 5 (0.08 s) and is fading by frame 9 (0.15 s). After 29
// frames, about 0.48 s, both the flash and the punch are over, and the model's scale must be
// exactly 1 again so that repeated hits do not change its size.
TEST_F(LaneBase, HitsFlashTheRenderersAndPunchTheModel) {
    auto* base = DressedBase(UnitOwner::Enemy);
    Frames(1);
    auto* renderer = base->renderers.front().Get();
    const int hit = GameHelper::enemyHitReactionShaderID();
    base->TakeDamage(5);
    EXPECT_FLOAT_EQ(renderer->GetMaterial().GetFloat(hit), 1.f);
    Frames(5);  // the flash waits 0.1 s
    EXPECT_FLOAT_EQ(renderer->GetMaterial().GetFloat(hit), 1.f);
    Frames(4);
    EXPECT_LT(renderer->GetMaterial().GetFloat(hit), 1.f);
    EXPECT_NE(base->modelTransform->transform().LocalScale(), glm::vec3(1.f));
    Frames(20);
    EXPECT_FLOAT_EQ(renderer->GetMaterial().GetFloat(hit), 0.f);
    EXPECT_EQ(base->modelTransform->transform().LocalScale(), glm::vec3(1.f));
}

TEST_F(LaneBase, FlagPopsInAndHidesWithAnOutBack) {
    auto* base = DressedBase(UnitOwner::Ally);
    (void)base;
    auto& t = flag->transform();
    EXPECT_EQ(t.LocalScale(), glm::vec3(0.f));
    bool overshot = false;
    // Looks after each single frame, because the scale passes 1 only briefly before it settles
    // there.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        overshot = overshot || t.LocalScale().x > 1.f;
    }
    EXPECT_TRUE(overshot);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.f);
    flag->Hide();
    Frames(20);
    // Compared with a tolerance because the easing may end a rounding error away from 0.
    EXPECT_NEAR(t.LocalScale().x, 0.f, 1e-6);
}
