/*
 * Checks that renderer types answer the shared colour calls from their own storage, and that
 * LineRenderer handles local points, bad indices and tapering width.
 */
#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

// Goes through the base class, since a sprite keeps the colour in its own field while a mesh
// renderer keeps it in its material.
TEST(Renderer, ColourIsTheSpriteTintOrTheMaterialColour) {
    engine::Host host;
    auto* sprite = engine::CreateObject("S")->AddComponent<engine::SpriteRenderer>();
    auto* mesh = engine::CreateObject("M")->AddComponent<engine::MeshRenderer>();
    const engine::Color green{0, 1, 0, 1};
    for (engine::Renderer* r :
         {static_cast<engine::Renderer*>(sprite), static_cast<engine::Renderer*>(mesh)}) {
        r->SetColor(green);
        EXPECT_EQ(r->GetColor(), green);
    }
    EXPECT_EQ(sprite->color, green);
    EXPECT_FALSE(sprite->HasMaterialInstance());  // a tint needs no material copy
    EXPECT_EQ(mesh->GetMaterial().GetColor(engine::Material::MainColorID()), green);
}

TEST(Renderer, LinePointsInLocalSpaceAndBadIndex) {
    engine::Host host;
    auto* o = engine::CreateObject("Line");
    o->transform().SetPosition({10, 0, 0});
    auto* line = o->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = false;
    line->SetPositionCount(2);
    line->SetPosition(1, {0, 0, 2});
    engine::Log::Clear();
    // With a count of 2 the valid indices are 0 and 1; index 2 logs an error and does not grow the
    // line.
    line->SetPosition(2, {9, 9, 9});
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
    auto world = line->WorldPositions();
    ASSERT_EQ(world.size(), 2u);
    // Point 0 was never set and sits at the local origin, so it lands on the object's position.
    EXPECT_EQ(world[0], glm::vec3(10, 0, 0));
    EXPECT_EQ(world[1], glm::vec3(10, 0, 2));
    line->startWidth = 1.f;
    line->endWidth = 0.f;
    // Width runs linearly from start to end: 1 + (0 - 1) * 0.25 = 0.75.
    EXPECT_FLOAT_EQ(line->WidthAt(0.25f), 0.75f);
}
