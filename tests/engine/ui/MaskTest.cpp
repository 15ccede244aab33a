#include "engine/ui/Mask.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Host.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StencilMaterial.h"
#include "tests/engine/ui/UiTestSupport.h"

using engine::SceneObject;
using engine::StencilCompare;
using engine::StencilOp;
using engine::UiStencil;
using uitest::MakeBox;
using uitest::MakeCanvas;

namespace {

constexpr glm::vec2 kCenter{540, 960};

// A graphic that draws only where the masks above it did not all write (a cover around a hole).
class OutsideImage : public engine::Image {
public:
    const engine::Material& MaterialForRendering() const override {
        material_ = engine::Image::MaterialForRendering();
        material_.SetFloat(engine::StencilMaterial::CompID(), static_cast<float>(StencilCompare::NotEqual));
        return material_;
    }

private:
    mutable engine::Material material_;
};

UiStencil StencilOf(const SceneObject* o) {
    return engine::StencilMaterial::Read(o->GetComponent<engine::Graphic>()->MaterialForRendering());
}

engine::Mask* AddMask(SceneObject* o, bool show) {
    auto* m = o->AddComponent<engine::Mask>();
    m->SetShowMaskGraphic(show);
    return m;
}

TEST(Mask, EachNestedMaskAddsItsBitToWhatItsChildrenTestFor) {
    engine::Host host;
    auto* canvas = MakeCanvas();
    auto* outer = MakeBox("Outer", canvas, {0, 0}, {600, 600});
    AddMask(outer, true);
    auto* inner = MakeBox("Inner", outer, {0, 0}, {300, 300});
    AddMask(inner, false);
    auto* third = MakeBox("Third", inner, {0, 0}, {200, 200});
    AddMask(third, true);
    auto* deep = MakeBox("Deep", third, {0, 0}, {100, 100});
    auto* plain = MakeBox("Plain", canvas, {0, 0}, {100, 100});
    auto* inOuter = MakeBox("InOuter", outer, {0, 0}, {100, 100});
    auto* cover = engine::CreateObject("Cover", inner);
    cover->AddComponent<OutsideImage>();

    EXPECT_EQ(engine::Mask::StencilDepth(*deep), 3);
    EXPECT_EQ(engine::Mask::StencilDepth(*inner), 1);  // its own mask not counted
    struct Case {
        const char* name;
        const SceneObject* object;
        UiStencil expected;
    };
    using C = StencilCompare;
    using O = StencilOp;
    const Case cases[] = {
        // compare, pass, ref, readMask, writeMask, colorWrite
        {"outside every mask", plain, {C::Always, O::Keep, 0, 0xFF, 0xFF, true}},
        {"outer mask writes bit 1", outer, {C::Always, O::Replace, 1, 0xFF, 0xFF, true}},
        {"child of the outer mask", inOuter, {C::Equal, O::Keep, 1, 1, 0, true}},
        {"inner (hidden) mask adds bit 2 inside bit 1", inner, {C::Equal, O::Replace, 3, 1, 3, false}},
        {"third mask adds bit 4 inside bits 1 and 2", third, {C::Equal, O::Replace, 7, 3, 7, true}},
        {"child of three masks", deep, {C::Equal, O::Keep, 7, 7, 0, true}},
        {"a not-equal child of two masks", cover, {C::NotEqual, O::Keep, 3, 3, 0, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(StencilOf(c.object), c.expected) << c.name;

    // A disabled mask, or one whose graphic is disabled, masks nothing.
    inner->GetComponent<engine::Mask>()->SetEnabled(false);
    EXPECT_EQ(StencilOf(deep).ref, 3);
    inner->GetComponent<engine::Mask>()->SetEnabled(true);
    outer->GetComponent<engine::Image>()->SetEnabled(false);
    EXPECT_EQ(StencilOf(deep).ref, 3);
    EXPECT_EQ(StencilOf(inner), (UiStencil{C::Always, O::Replace, 1, 0xFF, 0xFF, false}));
}

TEST(Mask, UnmaskingClearsOnlyTheMasksOwnBit) {
    EXPECT_EQ(engine::StencilMaterial::UnmaskState(0),
              (UiStencil{StencilCompare::Always, StencilOp::Zero, 1, 0xFF, 0xFF, false}));
    EXPECT_EQ(engine::StencilMaterial::UnmaskState(2),
              (UiStencil{StencilCompare::Equal, StencilOp::Replace, 3, 3, 7, false}));
    // The test the GPU makes, for hit tests: an outer bit set, the inner one not.
    const UiStencil child = engine::StencilMaterial::MaskedChildState(2);
    EXPECT_TRUE(child.Passes(3));
    EXPECT_FALSE(child.Passes(1));
    EXPECT_TRUE(child.Passes(0x83));  // bits of no enclosing mask are not read
}

// A hidden round mask over the screen's centre with a full-screen cover under it that draws
// outside it, then a later sibling: the mask writes (colour off), the cover tests, the mask
// clears its bit, and the sibling draws untested.
TEST(Mask, DrawListWritesTestsAndClearsTheStencilAroundTheMaskedChildren) {
    engine::Host host;
    auto* canvas = MakeCanvas();
    auto* hole = MakeBox("Hole", canvas, {0, 0}, {200, 200});
    hole->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});  // clear: its shape still counts
    hole->GetComponent<engine::Image>()->SetCornerRadius(100);
    AddMask(hole, false);
    auto* cover = MakeBox("Cover", hole, {0, 0}, {1080, 1920}, false);
    cover->AddComponent<OutsideImage>();
    MakeBox("After", canvas, {0, 0}, {50, 50});

    const auto& frame = host.System<engine::RenderWorld>().Build();
    ASSERT_EQ(frame.uiCommands.size(), 4u);
    const auto& write = frame.uiCommands[0];
    EXPECT_EQ(write.stencil.pass, StencilOp::Replace);
    EXPECT_FALSE(write.stencil.colorWrite);
    EXPECT_EQ(write.indexCount, 6u);
    EXPECT_EQ(frame.uiCommands[1].stencil.compare, StencilCompare::NotEqual);
    const auto& clear = frame.uiCommands[2];
    EXPECT_EQ(clear.stencil.pass, StencilOp::Zero);
    EXPECT_EQ(clear.firstIndex, write.firstIndex);  // the mask's own triangles again
    EXPECT_EQ(clear.indexCount, write.indexCount);
    EXPECT_FALSE(frame.uiCommands[3].stencil.Active());
    EXPECT_EQ(frame.DrawCalls(), 4);

    // Without the mask nothing is tested and no call is added.
    hole->GetComponent<engine::Mask>()->SetEnabled(false);
    const auto& plain = host.System<engine::RenderWorld>().Build();
    ASSERT_EQ(plain.uiCommands.size(), 1u);
    EXPECT_FALSE(plain.uiCommands[0].stencil.Active());
}

// Pointers go where things are drawn: through the hole to what lies behind, onto the cover
// around it; a plain child of a mask takes them only inside the mask.
TEST(Mask, PointersHitWhatTheStencilLetsDraw) {
    engine::Host host;
    auto* canvas = MakeCanvas();
    MakeBox("Behind", canvas, {0, 0}, {1080, 1920});
    auto* hole = MakeBox("Hole", canvas, {0, 0}, {200, 200});
    hole->GetComponent<engine::Image>()->SetCornerRadius(100);
    hole->GetComponent<engine::Image>()->SetRaycastTarget(false);
    AddMask(hole, false);
    auto* cover = MakeBox("Cover", hole, {0, 0}, {1080, 1920}, false);
    cover->AddComponent<OutsideImage>();
    auto* window = MakeBox("Window", canvas, {0, 500}, {200, 200});
    window->GetComponent<engine::Image>()->SetRaycastTarget(false);
    AddMask(window, true);
    MakeBox("Content", window, {0, 0}, {600, 600});

    auto& es = engine::EventSystem::Current();
    auto name = [&](glm::vec2 p) {
        SceneObject* o = es.Raycast(p);
        return o ? o->Name() : std::string("(none)");
    };
    EXPECT_EQ(name(kCenter), "Behind");
    EXPECT_EQ(name(kCenter + glm::vec2(95, 95)), "Cover");  // in the square, outside the round hole
    EXPECT_EQ(name(kCenter + glm::vec2(0, -300)), "Cover");
    EXPECT_EQ(name(kCenter + glm::vec2(0, 500)), "Content");
    EXPECT_EQ(name(kCenter + glm::vec2(250, 500)), "Cover");  // Content reaches here, its mask does not
}

}  // namespace
