#include <gtest/gtest.h>

#include <map>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

using engine::Color;
using engine::Ease;
using engine::Tween;
using engine::Tweens;

namespace {

constexpr float kDt = 0.125f;

// Stand-ins with the members the UI and render modules provide.
struct FakeRect : engine::Component {
    glm::vec2 size{100.f, 50.f}, anchored{0.f};
    glm::vec2 SizeDelta() const { return size; }
    void SetSizeDelta(glm::vec2 v) { size = v; }
    glm::vec2 AnchoredPosition() const { return anchored; }
    void SetAnchoredPosition(glm::vec2 v) { anchored = v; }
};
struct FakeImage : engine::Component {
    Color color{0.2f, 0.4f, 0.6f, 1.f};
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
};
struct FakeGroup {
    float alpha = 1.f;
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};
struct FakeMaterial {
    std::map<int, float> floats;
    // An id that was never set reads as 0, so a tween on it starts from 0 without a prior
    // SetFloat.
    float GetFloat(int id) const {
        auto it = floats.find(id);
        return it == floats.end() ? 0.f : it->second;
    }
    void SetFloat(int id, float v) { floats[id] = v; }
};

}  // namespace

TEST(TweenShortcuts, UiAndMaterialTargetsReachTheirEnds) {
    engine::Host host;
    auto* o = engine::CreateObject("ui");
    auto* rect = o->AddComponent<FakeRect>();
    auto* image = o->AddComponent<FakeImage>();
    FakeGroup group;
    FakeMaterial material;
    material.SetFloat(7, 1.f);
    Tweens::SizeDelta(*rect, {0.f, 0.f}, 0.25f).SetEase(Ease::Linear);
    Tweens::AnchorPos(*rect, {0.f, -200.f}, 0.25f).SetEase(Ease::Linear);
    Tweens::Fade(*image, 0.f, 0.25f).SetEase(Ease::Linear);
    Tweens::Fade(group, 0.5f, 0.25f).SetEase(Ease::Linear);
    Tweens::MaterialFloat(material, 7, 0.f, 0.25f).SetEase(Ease::Linear);
    // Halfway through 0.25 s a linear tween sits midway: 100 to 0 gives 50, 0 to -200 gives -100,
    // alpha 1 to 0.5 gives 0.75.
    host.Step(kDt);
    EXPECT_EQ(rect->size, glm::vec2(50.f, 25.f));
    EXPECT_EQ(rect->anchored, glm::vec2(0.f, -100.f));
    EXPECT_EQ(image->color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));  // a fade leaves the tint alone
    EXPECT_FLOAT_EQ(group.alpha, 0.75f);
    EXPECT_FLOAT_EQ(material.GetFloat(7), 0.5f);
    host.Step(kDt);
    EXPECT_EQ(rect->size, glm::vec2(0.f));
    EXPECT_EQ(image->color.a, 0.f);
    EXPECT_EQ(group.alpha, 0.5f);
    EXPECT_EQ(material.GetFloat(7), 0.f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(TweenShortcuts, ColorTweenBlendsEveryChannel) {
    engine::Host host;
    auto* image = engine::CreateObject("img")->AddComponent<FakeImage>();
    image->color = Color::White();
    Tweens::ColorTo(*image, Color{0.f, 0.5f, 1.f, 0.f}, 0.25f).SetEase(Ease::Linear);
    host.Step(kDt);
    // Midway from white: red (1 + 0) / 2 = 0.5, green (1 + 0.5) / 2 = 0.75, and blue stays at 1
    // because both ends agree.
    EXPECT_EQ(image->color, (Color{0.5f, 0.75f, 1.f, 0.5f}));
}

TEST(TweenShortcuts, DestroyedComponentOrLinkStopsTheTween) {
    engine::Host host;
    auto* o = engine::CreateObject("ui");
    auto* rect = o->AddComponent<FakeRect>();
    FakeMaterial material;
    auto* renderer = engine::CreateObject("renderer");
    bool called = false;
    Tween size = Tweens::SizeDelta(*rect, {0.f, 0.f}, 1.f).OnComplete([&] { called = true; });
    Tween fill =
        Tweens::MaterialFloat(material, 1, 1.f, 1.f).SetLink(*renderer).OnComplete([&] { called = true; });
    host.Step(kDt);
    // Removes the component alone; its object lives on and takes an image further down.
    engine::DestroyImmediate(rect);
    engine::DestroyImmediate(renderer);
    EXPECT_FALSE(size.IsActive());
    EXPECT_FALSE(fill.IsActive());
    // Read after the link died, so the later comparison shows that no further write reached the
    // material, which itself is still alive.
    float fillNow = material.GetFloat(1);
    // 1.25 s in all, longer than both 1 s tweens, so a survivor would have completed and set the
    // flag.
    host.StepFrames(10, kDt);
    EXPECT_FALSE(called);
    EXPECT_EQ(material.GetFloat(1), fillNow);
    // By-target operations know the component as the target.
    auto* image = o->AddComponent<FakeImage>();
    Tweens::Fade(*image, 0.f, 1.f);
    EXPECT_EQ(Tweens::Kill(*image), 1);
}

TEST(TweenShortcuts, TransformShortcuts) {
    engine::Host host;
    auto* parent = engine::CreateObject("p");
    parent->transform().SetLocalPosition({10.f, 0.f, 0.f});
    auto& t = engine::CreateObject("c", parent)->transform();
    t.SetLocalPosition({1.f, 2.f, 3.f});
    // The target is in world space: with the parent at x = 10, world x = 10 becomes local x = 0.
    Tweens::Move(t, {10.f, 10.f, 0.f}, 0.25f);
    host.StepFrames(2, kDt);
    EXPECT_EQ(t.Position(), glm::vec3(10.f, 10.f, 0.f));
    EXPECT_EQ(t.LocalPosition(), glm::vec3(0.f, 10.f, 0.f));

    Tweens::LocalMoveX(t, 4.f, 0.25f).SetEase(Ease::Linear);
    Tweens::LocalMoveZ(t, -2.f, 0.25f).SetEase(Ease::Linear);  // axes tweened together keep each other
    host.StepFrames(2, kDt);
    EXPECT_EQ(t.LocalPosition(), glm::vec3(4.f, 10.f, -2.f));

    Tweens::LocalRotate(t, {0.f, 60.f, 0.f}, 0.25f).SetEase(Ease::Linear);
    host.Step(kDt);
    EXPECT_NEAR(t.LocalEulerAngles().y, 30.f, 1e-3f);
    host.Step(kDt);
    EXPECT_NEAR(t.LocalEulerAngles().y, 60.f, 1e-3f);

    Tween grow = Tweens::Scale(t, 2.f, 0.25f).SetEase(Ease::OutBack, 3.f);
    host.Step(kDt);
    // A linear ease would stand at exactly 1.5 here, so a larger value shows the chosen ease at
    // work; the last step must still land on 2 exactly.
    EXPECT_GT(t.LocalScale().x, 1.5f);
    host.Step(kDt);
    EXPECT_EQ(t.LocalScale(), glm::vec3(2.f));
}
