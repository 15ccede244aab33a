/*
 * Checks material properties from name to renderer: names map to ids, ids index float values, and
 * each renderer works on its own copy of a shared material. Two tests build materials or ids in
 * code, and two read the fixtures folder through the asset database. CreateObject takes no host,
 * yet each test that creates objects builds a host first.
 */
#include <gtest/gtest.h>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

engine::Host::Settings Fixtures() {
    return {PATHRIFT_TEST_FIXTURES, {}, 0};
}

}  // namespace

TEST(Material, PropertyIdsAreStablePerName) {
    // Both ids are taken before any host exists, so the name table cannot belong to one.
    int fill = engine::Material::PropertyToID("_EnemyFill");
    int hit = engine::Material::PropertyToID("_HitReactionFill");
    EXPECT_NE(fill, hit);
    {
        engine::Host host;  // a new host does not renumber
        EXPECT_EQ(engine::Material::PropertyToID("_EnemyFill"), fill);
    }
    EXPECT_EQ(engine::Material::PropertyName(hit), "_HitReactionFill");
    // An id that names nothing reads as an empty name.
    EXPECT_EQ(engine::Material::PropertyName(-1), "");
}

TEST(Material, EachRendererChangesOnlyItsOwnCopy) {
    engine::Host host;
    const int fill = engine::Material::PropertyToID("_EnemyFill");
    engine::Material shared;
    shared.SetFloat(fill, 0.5f);
    auto* a = engine::CreateObject("A")->AddComponent<engine::MeshRenderer>();
    auto* b = engine::CreateObject("B")->AddComponent<engine::MeshRenderer>();
    a->SetSharedMaterial(&shared);
    b->SetSharedMaterial(&shared);

    // Held by reference on purpose: the later checks need this copy to keep its address when the
    // shared material changes.
    engine::Material& own = a->GetMaterial();
    own.SetFloat(fill, 1.f);
    EXPECT_FLOAT_EQ(a->GetMaterial().GetFloat(fill), 1.f);
    // b's copy is first asked for after a's was written, so a write that leaked into the shared
    // material would show here as 1.
    EXPECT_FLOAT_EQ(b->GetMaterial().GetFloat(fill), 0.5f);
    EXPECT_FLOAT_EQ(shared.GetFloat(fill), 0.5f);
    EXPECT_NE(&a->GetMaterial(), &b->GetMaterial());

    // A new shared material refills the same copy, so anything animating it keeps working.
    engine::Material enemy;
    enemy.SetFloat(fill, 0.75f);
    a->SetSharedMaterial(&enemy);
    EXPECT_EQ(&a->GetMaterial(), &own);
    // The refill also drops the 1 written through own earlier; a renderer's changes do not survive
    // a new shared material.
    EXPECT_FLOAT_EQ(own.GetFloat(fill), 0.75f);
    EXPECT_FLOAT_EQ(engine::Material{}.GetFloat(fill), 0.f);  // unset reads 0
}

TEST(Material, LoadsNamedPropertiesFromContent) {
    engine::Host host(Fixtures());
    const auto* tpl = host.Assets().Load<engine::ObjectTemplate>("render/Unit");
    ASSERT_NE(tpl, nullptr);
    engine::SceneObject* unit = engine::Instantiate(*tpl);
    ASSERT_NE(unit, nullptr);
    auto* r = unit->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mesh, "Knight");
    ASSERT_NE(r->SharedMaterial(), nullptr);
    EXPECT_EQ(r->SharedMaterial()->shader, "Lit");
    EXPECT_FLOAT_EQ(r->GetMaterial().GetFloat(engine::Material::PropertyToID("_EnemyFill")), 0.25f);
    EXPECT_EQ(r->GetColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(unit->GetComponent<engine::Light>()->lightType, engine::LightType::Spot);
}

TEST(Material, BadPropertyValueFailsTheLoadWithItsPath) {
    engine::Host host(Fixtures());
    // Load takes no error list, so a failure shows only as null and in the log, which must start
    // empty for the last entry to be this one.
    engine::Log::Clear();
    EXPECT_EQ(host.Assets().Load<engine::Material>("render/BadFloats"), nullptr);
    ASSERT_GE(engine::Log::Count(engine::LogLevel::Error), 1);
    EXPECT_NE(engine::Log::Entries().back().text.find("_EnemyFill"), std::string::npos);
}
