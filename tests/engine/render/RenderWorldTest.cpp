/*
 * Builds small scenes in a Host and checks the draw list that RenderWorld makes of them: mesh
 * batches per view, and UI commands with their vertices and indices. The fixture supplies a main
 * camera and three materials; a test adds objects, calls Build or steps the host, then reads the
 * list. Colours, order, masks and projection are checked on that data, so no graphics device is
 * needed. One test drives UiDrawBuilder directly, without a host. The display size is shared state
 * outside the fixture, so the test that sets it also resets it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UiDrawBuilder.h"
#include "engine/services/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::MeshPass;

struct RenderWorldFixture : ::testing::Test {
    engine::Host host;
    engine::Camera* camera = nullptr;
    engine::Material lit, unlit, enemy;

    // The camera stands at (0, 10, -10) and pitches 45 degrees down, so its axis drops 10 while
    // advancing 10 and meets the origin, around which the tests place their objects.
    void SetUp() override {
        auto* cam = engine::CreateObject("Camera");
        cam->transform().SetPosition({0.f, 10.f, -10.f});
        cam->transform().SetEulerAngles({45.f, 0.f, 0.f});
        camera = cam->AddComponent<engine::Camera>();
        camera->isMain = true;
        lit.shader = "Lit";
        lit.SetColor(engine::Color{1.f, 1.f, 1.f, 1.f});
        lit.SetFloat(engine::Material::PropertyToID("_EnemyFill"), 0.f);
        unlit.shader = "Unlit";
        unlit.SetColor(engine::Color{0.2f, 0.4f, 0.6f, 1.f});
        // Copied once lit is filled in, so enemy takes over its shader and white colour. Setting
        // _EnemyFill to 1 on the copy leaves lit at 0.
        enemy = lit;
        enemy.SetFloat(engine::Material::PropertyToID("_EnemyFill"), 1.f);
        enemy.SetFloat(engine::Material::PropertyToID("_HitReactionFill"), 0.5f);
    }
    // Assigns no mesh, which makes the boxes eligible for the same batch. The material goes in by
    // address, so pass a fixture member and not a temporary.
    engine::MeshRenderer* Box(const char* name, const engine::Material& m, glm::vec3 at) {
        auto* o = engine::CreateObject(name);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(&m);
        return r;
    }
    const engine::FrameDrawList& Build() { return host.System<engine::RenderWorld>().Build(); }
    // Searches the first view only and returns the first batch that matches both pass and shading,
    // or null, so callers assert the pointer before using it. at(0) throws if the frame has no
    // view. The result points into the frame's own batch list.
    static const engine::MeshBatch* Find(const engine::FrameDrawList& f, MeshPass pass,
                                         engine::MeshShading s) {
        for (const auto& b : f.views.at(0).batches)
            if (b.pass == pass && b.shading == s) return &b;
        return nullptr;
    }
};

}  // namespace

TEST_F(RenderWorldFixture, ObjectsSharingMeshAndShadingShareOneBatch) {
    Box("A", lit, {0, 0, 0});
    Box("B", lit, {2, 0, 0});
    Box("C", enemy, {4, 0, 0});
    Box("D", unlit, {6, 0, 0})->castShadows = false;
    auto* hidden = Box("E", lit, {8, 0, 0});
    // E is disabled and F destroyed before the build. Either one leaking into the list would raise
    // the lit count from 3 to 5 at most.
    hidden->SetEnabled(false);
    auto* gone = Box("F", lit, {9, 0, 0});
    host.DestroyImmediate(&gone->sceneObject());

    const auto& frame = Build();
    ASSERT_EQ(frame.views.size(), 1u);
    const auto* litBatch = Find(frame, MeshPass::Opaque, engine::MeshShading::Lit);
    const auto* unlitBatch = Find(frame, MeshPass::Opaque, engine::MeshShading::Unlit);
    // Casters are looked up under Unlit although A, B and C use the Lit shader: the shadow pass
    // has one shading, so casters of different materials can merge.
    const auto* shadows = Find(frame, MeshPass::Shadow, engine::MeshShading::Unlit);
    ASSERT_TRUE(litBatch && unlitBatch && shadows);
    EXPECT_EQ(litBatch->instances.size(), 3u);  // A, B and the enemy C: colours are per instance
    EXPECT_EQ(unlitBatch->instances.size(), 1u);
    EXPECT_EQ(shadows->instances.size(), 3u);  // D casts none
    // A missing mesh draws as the unit box.
    EXPECT_EQ(litBatch->mesh, &engine::builtin_meshes::UnitBox());
    engine::NullRenderBackend null;
    null.Draw(frame);
    // One call per batch, not per instance: opaque lit, opaque unlit and shadow make 3 calls for 3
    // + 1 + 3 = 7 instances.
    EXPECT_EQ(null.LastDrawCalls(), 3);
}

// Both lit materials have the same white base colour, so the differing instance colours come from
// _EnemyFill: 0 selects allyColor, 1 selects enemyColor. Instances keep creation order, which is
// why index 0 is the ally.
TEST_F(RenderWorldFixture, OwnerColoursAndHitFlashComeFromTheMaterial) {
    Box("Ally", lit, {0, 0, 0});
    Box("Enemy", enemy, {2, 0, 0});
    Box("Plain", unlit, {4, 0, 0});
    const auto& settings = host.System<engine::RenderWorld>().GetSettings();
    const auto& frame = Build();
    const auto* litBatch = Find(frame, MeshPass::Opaque, engine::MeshShading::Lit);
    ASSERT_TRUE(litBatch);
    ASSERT_EQ(litBatch->instances.size(), 2u);
    EXPECT_EQ(glm::vec3(litBatch->instances[0].color), settings.allyColor);
    EXPECT_EQ(glm::vec3(litBatch->instances[1].color), settings.enemyColor);
    // The lit material never sets _HitReactionFill, and the missing property reads as no flash.
    EXPECT_FLOAT_EQ(litBatch->instances[0].hitFlash, 0.f);
    EXPECT_FLOAT_EQ(litBatch->instances[1].hitFlash, 0.5f);
    // Without "_EnemyFill" the base colour stays as it is.
    const auto* plain = Find(frame, MeshPass::Opaque, engine::MeshShading::Unlit);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->instances[0].color, glm::vec4(0.2f, 0.4f, 0.6f, 1.f));
}

// Near is created before Far, so plain creation order would fail here; the expected order has to
// come from sorting by distance to the camera.
TEST_F(RenderWorldFixture, TransparentDrawsAfterOpaqueFarToNear) {
    auto* near = engine::CreateObject("Near");
    near->transform().SetPosition({0, 0, -5});
    near->AddComponent<engine::SpriteRenderer>()->color = {1, 1, 1, 0.5f};
    auto* far = engine::CreateObject("Far");
    far->transform().SetPosition({0, 0, 20});
    far->AddComponent<engine::SpriteRenderer>()->color = {1, 0, 0, 0.5f};
    Box("Solid", lit, {0, 0, 0});
    const auto& batches = Build().views.at(0).batches;
    ASSERT_GE(batches.size(), 2u);
    // Compares neighbouring batches by the numeric order of MeshPass, so the enumerators must stay
    // declared in drawing order. Equal neighbours are fine.
    for (std::size_t i = 1; i < batches.size(); ++i) EXPECT_LE(batches[i - 1].pass, batches[i].pass);
    const auto& last = batches.back();
    ASSERT_EQ(last.pass, MeshPass::Transparent);
    // The two sprites share one batch, so the sorting has to hold for instances inside a batch and
    // not just between batches.
    ASSERT_EQ(last.instances.size(), 2u);
    EXPECT_EQ(last.instances[0].color.x, 1.f);  // the far red one first
    // Green is the channel that decides: white and red both have x = 1, but only the far red
    // sprite has y = 0.
    EXPECT_EQ(last.instances[0].color.y, 0.f);
}

// Projects points by hand with the view's matrices and expects the pixels that
// Camera::WorldToScreenPoint gives, so drawing and picking on screen agree.
TEST_F(RenderWorldFixture, ViewProjectsAsTheCameraDoes) {
    engine::Display::SetSize(540, 960);
    auto* sun = engine::CreateObject("Sun");
    // A pitch of 90 degrees turns the light's forward axis straight down, hence a direction with y
    // = -1.
    sun->transform().SetEulerAngles({90.f, 0.f, 0.f});
    auto* light = sun->AddComponent<engine::Light>();
    light->lightType = engine::LightType::Directional;
    light->intensity = 2.f;
    const auto& frame = Build();
    EXPECT_EQ(frame.width, 540);
    const auto& view = frame.views.at(0);
    EXPECT_NEAR(view.lightDirection.y, -1.f, 1e-5f);
    // Intensity is already multiplied into lightColor, and the result may exceed 1: it is 2 here,
    // not clamped.
    EXPECT_NEAR(view.lightColor.x, 2.f, 1e-5f);
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(3, 1, 5), glm::vec3(-4, 0, 12)}) {
        glm::vec4 clip = view.projection * view.view * glm::vec4(p, 1.f);
        // Dividing by w gives coordinates from -1 to 1; adding 1, halving and scaling by the
        // display turns them into pixels. The origin lies on the camera axis, so it lands at 0, 0
        // and becomes (270, 480).
        glm::vec2 pixel = (glm::vec2(clip) / clip.w + 1.f) * 0.5f * glm::vec2(540.f, 960.f);
        glm::vec3 expected = camera->WorldToScreenPoint(p);
        EXPECT_NEAR(pixel.x, expected.x, 0.05f);
        EXPECT_NEAR(pixel.y, expected.y, 0.05f);
        // Depth strictly between -1 and 1 means the point lies between the near and far planes,
        // with the depth range of OpenGL conventions.
        EXPECT_GT(clip.z / clip.w, -1.f);
        EXPECT_LT(clip.z / clip.w, 1.f);
    }
    // The size is static and would otherwise carry over into later tests, such as the canvas test,
    // which relies on a centre of (540, 960).
    engine::Display::Reset();
}

// Walks one canvas with a masked, half-transparent panel, a label inside it and a sibling after
// it, and checks that the mask and alpha apply to the panel's subtree and end there.
TEST_F(RenderWorldFixture, CanvasDrawsInOrderWithMasksAsScissorAndGroupAlpha) {
    auto* root = engine::CreateObject("Canvas");
    root->AddComponent<engine::Canvas>();
    auto* panel = engine::CreateObject("Panel", root);
    auto& panelRect = engine::RectTransform::Of(*panel);
    panelRect.SetSizeDelta({400.f, 200.f});
    auto* panelImage = panel->AddComponent<engine::Image>();
    panelImage->SetColor({0, 0, 1, 1});
    panelImage->SetCornerRadius(20.f);
    panel->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    // The mask clips the panel's children but not the panel's own image, so the first command
    // carries no scissor.
    panel->AddComponent<engine::RectMask>();
    auto* label = engine::CreateObject("Label", panel);
    engine::RectTransform::Of(*label).SetSizeDelta({1000.f, 100.f});  // wider than the mask
    auto* text = label->AddComponent<engine::Text>();
    text->SetText("Go");
    text->SetFontSize(60.f);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    auto* after = engine::CreateObject("After", root);
    after->AddComponent<engine::Image>()->SetColor({1, 0, 0, 1});

    const auto& frame = Build();
    // Panel (no scissor), the label inside the mask, then the sibling outside it again.
    ASSERT_EQ(frame.uiCommands.size(), 3u);
    EXPECT_FALSE(frame.uiCommands[0].scissor);
    ASSERT_TRUE(frame.uiCommands[1].scissor);
    // The panel is centred at (540, 960) and measures 400 by 200, so the scissor starts at 540 -
    // 200 = 340 and 960 - 100 = 860. The label's own width of 1000 plays no part.
    EXPECT_EQ(*frame.uiCommands[1].scissor, (engine::ScissorRect{340, 860, 400, 200}));
    EXPECT_FALSE(frame.uiCommands[2].scissor);
    // A glyph is a quad of two triangles, so 2 glyphs take 2 * 6 = 12 indices.
    EXPECT_EQ(frame.uiCommands[1].indexCount, 12u);  // two glyphs
    const auto& first = frame.uiVertices.front();
    // The image colour has alpha 1 and the group alpha is 0.5; the product is stored in the
    // vertices.
    EXPECT_FLOAT_EQ(first.color.w, 0.5f);
    EXPECT_FLOAT_EQ(first.radius, 20.f);
    EXPECT_EQ(first.halfSize, glm::vec2(200.f, 100.f));
    ASSERT_NE(frame.font, nullptr);
    // The glyphs sit centred in the label's rectangle.
    glm::vec2 lo(1e9f), hi(-1e9f);
    // Goes through the index buffer from the command's firstIndex, because the label's vertices
    // follow the panel's in one shared array. lo and hi start far out so that the first glyph
    // corner replaces both.
    for (std::uint32_t i = 0; i < frame.uiCommands[1].indexCount; ++i) {
        glm::vec2 p = frame.uiVertices[frame.uiIndices[frame.uiCommands[1].firstIndex + i]].position;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 540.f, 6.f);
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, 960.f, 12.f);
    // Vertices are appended in drawing order, so the last one belongs to After. It lies outside
    // the panel's group and keeps alpha 1.
    EXPECT_EQ(frame.uiVertices.back().color, glm::vec4(1, 0, 0, 1));
}

TEST_F(RenderWorldFixture, CapturingBuildsAfterTheFrame) {
    auto& world = host.System<engine::RenderWorld>();
    Box("A", lit, {0, 0, 0});
    // A step without capturing must leave the last frame empty, so hosts that draw nothing do not
    // pay for building the list.
    host.Step(1.f / 60.f);
    EXPECT_TRUE(world.LastFrame().views.empty());  // nobody asked
    world.SetCapturing(true);
    host.Step(1.f / 60.f);
    ASSERT_EQ(world.LastFrame().views.size(), 1u);
    EXPECT_EQ(world.LastFrame().InstanceCount(), 2u);  // the box and its shadow
}

// Checks two inputs that must add nothing: a rectangle with alpha 0 and text without a font. The
// visible rectangle gives 1 command and 6 indices, and both later calls leave the index count
// there.
TEST(UiDrawBuilder, FullyClippedQuadsAreDropped) {
    engine::FrameDrawList frame;
    engine::UiDrawBuilder ui(nullptr, frame, 0.0);
    ui.AddRect({0, 0}, {10, 10}, {1, 1, 1, 1});
    ui.AddRect({0, 0}, {10, 10}, {1, 1, 1, 0});  // invisible
    EXPECT_EQ(frame.uiCommands.size(), 1u);
    EXPECT_EQ(frame.uiIndices.size(), 6u);
    ui.AddText("no font", {0, 0, 100, 100}, 20.f, engine::TextAnchor::UpperLeft, {1, 1, 1, 1}, true);
    EXPECT_EQ(frame.uiIndices.size(), 6u);
}

// The list keeps arrival order: leaving closes the gap without reordering the rest, and coming
// back means joining at the end. Disabling, deactivating and destroying all count as leaving.
TEST_F(RenderWorldFixture, RenderersStayInTheOrderTheyCameAsOthersComeAndGo) {
    std::vector<engine::MeshRenderer*> boxes;
    for (int i = 0; i < 10; ++i)
        boxes.push_back(Box(std::to_string(i).c_str(), lit, {static_cast<float>(i), 0, 0}));
    // Joins the names of the live renderers in list order. Names are single digits, so the string
    // reads as a sequence; references whose Get returns null are skipped.
    const auto listed = [&] {
        std::string names;
        for (const auto& ref : host.System<engine::RenderWorld>().Renderers())
            if (const auto* r = ref.Get()) names += r->sceneObject().Name();
        return names;
    };
    for (int i : {1, 3, 5, 7}) boxes[static_cast<std::size_t>(i)]->SetEnabled(false);
    host.DestroyImmediate(&boxes[8]->sceneObject());
    // Of 0 to 9, the disabled 1, 3, 5, 7 and the destroyed 8 are gone.
    EXPECT_EQ(listed(), "02469");
    boxes[3]->SetEnabled(true);  // back at the end
    boxes[3]->SetEnabled(true);  // once
    boxes[0]->sceneObject().SetActive(false);
    // 3 joined the end once despite two calls, giving 024693, and then 0 left with its object.
    EXPECT_EQ(listed(), "24693");
    host.DestroyImmediate(&boxes[2]->sceneObject());
    boxes[1]->SetEnabled(true);
    boxes[0]->sceneObject().SetActive(true);
    // Removing 2 leaves 4693; enabling 1 and then reactivating 0 appends them in that order.
    EXPECT_EQ(listed(), "469310");
    const auto* batch = Find(Build(), MeshPass::Opaque, engine::MeshShading::Lit);
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->instances.size(), 6u);
}
