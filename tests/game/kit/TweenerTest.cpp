/*
 * Tests the tweeners, components that move a property through a list of entries, each with its own
 * origin, target, duration, curve and end callback. Most tests use a position tweener with two
 * entries on x and step the clock in exact eighths of a second, so a value can be compared at the
 * middle or the end of an entry. The rest cover the start, stop and pause rules, scaled and
 * unscaled time, the other property tweeners, and a tweener built from JSON content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/ReadContext.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTestHost.h"
#include "game/kit/CameraSizeTweener.h"
#include "game/kit/ColorTweener.h"
#include "game/kit/GridSpacingTweener.h"
#include "game/kit/LightTweener.h"
#include "game/kit/LineTweener.h"
#include "game/kit/PositionTweener.h"
#include "game/kit/RotationTweener.h"
#include "game/kit/ScaleTweener.h"

namespace {

// Steps of 1/8 s add up exactly, so an entry of 1 s takes 8 frames and ends on its 8th.
constexpr float kStep = 0.125f;

class TweenerTest : public gametest::GameTest {
protected:
    // Two entries on x: 0 → 10, then 10 → 20, 1 s each, linear; each end is recorded.
    PositionTweener* MakeTweener(bool active = true) {
        auto* o = engine::CreateObject("Mover");
        // An inactive object lets a test choose the play type before the component is first
        // enabled.
        if (!active) o->SetActive(false);
        auto* t = o->AddComponent<PositionTweener>();
        t->TweenDatas().resize(2);
        for (int i = 0; i < 2; ++i) {
            TransformTweenData& d = t->TweenDatas()[static_cast<std::size_t>(i)];
            d.origin = {10.f * static_cast<float>(i), 0.f, 0.f};
            d.target = {10.f * static_cast<float>(i + 1), 0.f, 0.f};
            // The index is captured by value, since the loop variable is gone when the callback
            // runs. The events show which entry ended and in what order.
            d.OnTweenEndAction().Add("record", [this, i] { events.push_back("end" + std::to_string(i)); });
        }
        return t;
    }
    static float X(const engine::Component& c) { return c.transform().LocalPosition().x; }
    void Step(int n = 1) { Frames(n, kStep); }
    // x at the middle of each of the next n entries.
    std::vector<float> MidPoints(const engine::Component& c, int n) {
        std::vector<float> xs;
        for (int i = 0; i < n; ++i) {
            // Four steps are 0.5 s, the middle of a 1 s entry. The four after the sample finish
            // it, so the next round starts on the following entry.
            Step(4);
            xs.push_back(X(c));
            Step(4);
        }
        return xs;
    }
    std::vector<std::string> events;
};

// Reversed play starts at the last entry and runs each from target to origin, so the middles are
// 15 and then 5, and x ends at 0.
TEST_F(TweenerTest, PlayTypesVisitTheEntriesInTheirOrder) {
    struct Case {
        const char* name;
        bool reversed;
        TweenLoopTypes loop;
        std::vector<float> mids;
        bool playingAfter;
    };
    // The expected list also sets how long a case runs, one entry per value. The extra values in
    // the cases without a loop show that x rests at the end: 20 forward, 0 reversed.
    const Case cases[] = {
        {"once", false, TweenLoopTypes::None, {5, 15, 20, 20}, false},
        {"reversed", true, TweenLoopTypes::None, {15, 5, 0, 0}, false},
        {"loop", false, TweenLoopTypes::Looping, {5, 15, 5, 15, 5}, true},
        {"reversed loop", true, TweenLoopTypes::Looping, {15, 5, 15, 5}, true},
        {"ping-pong", false, TweenLoopTypes::PingPong, {5, 15, 15, 5, 5, 15, 15, 5}, true},
        // The direction flag starts forward, so a reversed start runs reversed twice.
        {"reversed ping-pong", true, TweenLoopTypes::PingPong, {15, 5, 15, 5, 5, 15, 15, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PositionTweener* t = MakeTweener();
        int ended = 0;
        t->Play([&] { ++ended; }, c.reversed, c.loop);
        EXPECT_EQ(MidPoints(*t, static_cast<int>(c.mids.size())), c.mids);
        EXPECT_EQ(t->IsPlaying(), c.playingAfter);
        EXPECT_EQ(ended, c.loop == TweenLoopTypes::None ? 1 : 0);  // looping never ends
        // Removes the tweener before the next case, so a looping one does not keep running.
        engine::DestroyImmediate(&t->sceneObject());
    }
}

TEST_F(TweenerTest, EntryCallbacksFireAtTheirEndsAndThePlayActionOnceAtTheEnd) {
    PositionTweener* t = MakeTweener();
    t->Play([this] { events.push_back("done"); });
    // Seven steps are 0.875 s, just short of the first entry's end, so no callback may have run
    // yet.
    Step(7);
    EXPECT_TRUE(events.empty());
    Step(1);  // 1 s
    EXPECT_EQ(events, std::vector<std::string>{"end0"});
    EXPECT_FLOAT_EQ(X(*t), 10.f);
    Step(8);  // 2 s
    // The last entry's own callback comes before the action given to Play.
    EXPECT_EQ(events, (std::vector<std::string>{"end0", "end1", "done"}));
    EXPECT_FALSE(t->IsPlaying());
    Step(8);
    EXPECT_EQ(events.size(), 3u);

    // Looping fires every entry's callback on every pass.
    events.clear();
    t->Play([this] { events.push_back("done"); }, false, TweenLoopTypes::Looping);
    // 32 steps are 4 s, or two passes over two entries of 1 s.
    Step(32);
    EXPECT_EQ(events, (std::vector<std::string>{"end0", "end1", "end0", "end1"}));  // two passes, no "done"
}

TEST_F(TweenerTest, ADurationGivenToPlayIsSharedOutForGood) {
    PositionTweener* t = MakeTweener();
    // The 4 s are split over two equal entries, 2 s each. The new durations are written into the
    // entries themselves, so a later Play without a duration still uses them.
    t->Play([] {}, false, TweenLoopTypes::None, 4.f);
    EXPECT_FLOAT_EQ(t->TweenDatas()[0].duration, 2.f);
    EXPECT_FLOAT_EQ(t->TweenDatas()[1].duration, 2.f);
    Step(8);
    // One second is half of the first entry's 2 s, hence 5.
    EXPECT_FLOAT_EQ(X(*t), 5.f);
    t->Play();
    EXPECT_FLOAT_EQ(t->TweenDatas()[1].duration, 2.f);
}

TEST_F(TweenerTest, StartsByItselfStopsBackAtTheStartAndPausesInPlace) {
    PositionTweener* t = MakeTweener(false);
    // The play type has to be set while the object is inactive, because enabling it is what starts
    // the tween.
    t->playType = TweenPlayTypes::PlayOnEnable;
    t->sceneObject().SetActive(true);
    EXPECT_TRUE(t->IsPlaying());
    Step(4);
    EXPECT_FLOAT_EQ(X(*t), 5.f);
    t->sceneObject().SetActive(false);  // disabled: back to the first entry's start
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_FLOAT_EQ(X(*t), 0.f);
    // Enabling again starts from the beginning, so 0.5 s later x is at 5 once more.
    t->sceneObject().SetActive(true);
    Step(4);
    EXPECT_FLOAT_EQ(X(*t), 5.f);
    // Unlike disabling, a pause leaves x where it is.
    t->Pause();
    Step(4);
    EXPECT_FLOAT_EQ(X(*t), 5.f);
    // Jumps to the last entry's target, 20, not to the end of the entry that was paused.
    t->InterpolateToTarget();
    EXPECT_FLOAT_EQ(X(*t), 20.f);

    PositionTweener* onStart = MakeTweener();
    onStart->playType = TweenPlayTypes::PlayOnStart;
    // Play on start does not begin with the component's creation; it waits for the first frame.
    EXPECT_FALSE(onStart->IsPlaying());
    Step(1);  // the first run starts it
    EXPECT_TRUE(onStart->IsPlaying());
}

TEST_F(TweenerTest, UnscaledTweenersKeepMovingWhileTheGameIsPaused) {
    PositionTweener* scaled = MakeTweener();
    PositionTweener* unscaled = MakeTweener();
    unscaled->unscaled = true;
    scaled->Play();
    unscaled->Play();
    // At time scale 0 the game clock stands still while the unscaled one goes on. Four steps give
    // the unscaled tweener 0.5 s and the other nothing.
    engine::Time::SetTimeScale(0.f);
    Step(4);
    EXPECT_FLOAT_EQ(X(*scaled), 0.f);
    EXPECT_FLOAT_EQ(X(*unscaled), 5.f);
}

TEST_F(TweenerTest, OvershootingCurvesAreClampedToTheEndValues) {
    PositionTweener* t = MakeTweener();
    // The steep first key makes the curve rise above 1 before it settles at 1. Unclamped, x would
    // pass 10 on the way.
    t->TweenDatas()[0].curve = engine::AnimationCurve({{0.f, 0.f, 0.f, 6.f}, {1.f, 1.f, 0.f, 0.f}});
    t->Play();
    float highest = 0.f;
    for (int i = 0; i < 8; ++i) {
        Step();
        // Keeps the highest x over the whole entry, because the overshoot lies in the middle and
        // would not show at the end.
        highest = std::max(highest, X(*t));
    }
    EXPECT_FLOAT_EQ(highest, 10.f);  // the curve itself peaks above 1
    EXPECT_GT(t->TweenDatas()[0].curve.Evaluate(0.5f), 1.f);
}

TEST_F(TweenerTest, EachPropertyTweenerMovesItsProperty) {
    auto* o = engine::CreateObject("Props");
    auto* child = engine::CreateObject("Child", o);
    // The camera sits on the child while its tweener is added to the parent, so the tweener has to
    // look below its own object.
    auto* camera = child->AddComponent<engine::Camera>();
    auto* line = o->AddComponent<engine::LineRenderer>();
    auto* light = o->AddComponent<engine::Light>();
    auto* grid = o->AddComponent<engine::GridLayoutGroup>();

    auto* cam = o->AddComponent<CameraSizeTweener>();
    cam->TweenDatas().emplace_back(2.f, 6.f);
    auto* width = o->AddComponent<LineTweener>();
    width->TweenDatas().emplace_back(1.f, 3.f);
    auto* lamp = o->AddComponent<LightTweener>();
    lamp->TweenDatas().emplace_back(0.f, 2.f, engine::Color::Black(), engine::Color{1.f, 0.f, 1.f, 1.f});
    auto* spacing = o->AddComponent<GridSpacingTweener>();
    spacing->TweenDatas().emplace_back();
    // Spacing has two components, so the z of 99 must have no effect. The origin is left at its
    // default.
    spacing->TweenDatas()[0].target = {20.f, 40.f, 99.f};
    auto* spin = o->AddComponent<RotationTweener>();
    spin->SetRotations({0.f, 0.f, 0.f}, {0.f, 0.f, 90.f});
    auto* grow = child->AddComponent<ScaleTweener>();
    grow->TweenDatas().emplace_back();
    grow->TweenDatas()[0].origin = glm::vec3(1.f);
    grow->TweenDatas()[0].target = glm::vec3(3.f);
    // The tweeners derive from three instances of one template, by entry type, so a cast finds the
    // right base for each. Whatever fails the first two casts must be a transform tweener, as the
    // last cast is not checked.
    for (engine::Component* c : std::vector<engine::Component*>{cam, width, lamp, spacing, spin, grow})
        if (auto* p = dynamic_cast<Tweener<FloatTweenData>*>(c))
            p->Play();
        else if (auto* l = dynamic_cast<Tweener<LightTweenData>*>(c))
            l->Play();
        else
            dynamic_cast<Tweener<TransformTweenData>*>(c)->Play();
    // Half of the default 1 s, so each property stands midway: camera size between 2 and 6 is 4,
    // line width between 1 and 3 is 2, and the angle between 0 and 90 is 45.
    Step(4);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.f);
    EXPECT_FLOAT_EQ(line->widthMultiplier, 2.f);
    EXPECT_FLOAT_EQ(light->intensity, 1.f);
    EXPECT_EQ(light->color, (engine::Color{0.5f, 0.f, 0.5f, 1.f}));
    EXPECT_EQ(grid->Spacing(), glm::vec2(10.f, 20.f));
    EXPECT_NEAR(o->transform().LocalEulerAngles().z, 45.f, 1e-3f);
    EXPECT_EQ(child->transform().LocalScale(), glm::vec3(2.f));
}

TEST_F(TweenerTest, ColorTweenerPicksTheFirstColourableKindAndLogsWithoutOne) {
    auto* group = engine::CreateObject("Group");
    group->AddComponent<engine::CanvasGroup>();
    // The group and the image below it could both be coloured. The canvas group wins, although the
    // image is found as well.
    engine::CreateObject("Icon", group)->AddComponent<engine::Image>();
    auto* fader = group->AddComponent<ColorTweener>();
    // Only alpha differs, from 0 to 1, which gives 0.5 on the group at the middle.
    fader->SetColors(engine::Color{1, 0, 0, 0}, engine::Color{1, 0, 0, 1});
    fader->Play();
    Step(4);
    EXPECT_EQ(fader->m_VisualType, VisualComponentTypes::CanvasGroup);
    EXPECT_FLOAT_EQ(group->GetComponent<engine::CanvasGroup>()->Alpha(), 0.5f);
    EXPECT_EQ(fader->image->GetColor(), engine::Color::White());  // alpha only, on the group

    auto* label = engine::CreateObject("Label");
    auto* text = label->AddComponent<engine::Text>();
    auto* tint = label->AddComponent<ColorTweener>();
    tint->SetColors(engine::Color::Black(), engine::Color{1, 1, 0, 1});
    tint->Play();
    Step(4);
    EXPECT_EQ(tint->m_VisualType, VisualComponentTypes::Text);
    // Halfway from black to (1, 1, 0): red and green are 0.5 and blue stays 0. Both ends are
    // opaque, so alpha stays 1.
    EXPECT_EQ(text->GetColor(), (engine::Color{0.5f, 0.5f, 0.f, 1.f}));

    auto* bare = engine::CreateObject("Bare")->AddComponent<ColorTweener>();
    bare->SetColors(engine::Color::Black(), engine::Color::White());
    bare->Play();
    // The message is logged on every frame of the tween, so two frames give two entries.
    Step(2);
    EXPECT_EQ(CountLogged("Trying to tween color of an uncolored object."), 2);
    EXPECT_EQ(bare->m_VisualType, VisualComponentTypes::None);
}

TEST_F(TweenerTest, ContentWiresAnEntrysEndToAnAction) {
    // Banner scales from 0 to 1 in 0.5 s on unscaled time, and the end of its entry switches off
    // Flash, which is named by its path from the root.
    const auto desc = engine::Json::parse(R"({"name": "Root", "children": [
        {"name": "Flash", "components": [{"type": "Image"}]},
        {"name": "Banner", "components": [{"type": "ScaleTweener", "playType": "PlayOnStart", "unscaled": true,
          "tweenDatas": [{"duration": 0.5, "curve": "EaseInOut", "origin": [0, 0, 0], "target": [1, 1, 1],
                          "onTweenEndAction": [{"target": "Root/Flash", "action": "SceneObject.SetActive",
                                                "argument": false}]}]}]}]})");
    std::vector<engine::ContentError> errors;
    engine::ReadContext ctx("test.json", errors, &host().Assets());
    engine::ObjectBuilder builder(host(), host().Assets(), ctx);
    engine::SceneObject* root = builder.Build(desc, nullptr, nullptr);
    // Errors are checked after Finish, so problems reported at any stage of the build are
    // included.
    builder.Finish();
    // The message after the assertion is evaluated only when it fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front().pointer << ": " << errors.front().message;
    host().Commit(*root);
    engine::SceneObject* flash = &root->transform().Find("Flash")->sceneObject();
    engine::SceneObject* banner = &root->transform().Find("Banner")->sceneObject();
    // The game is paused before the first frame. Banner still moves, because the content marks it
    // as unscaled.
    engine::Time::SetTimeScale(0.f);
    Step(2);  // started in the first frame, 0.25 s in by the second
    // After 0.25 of 0.5 s the symmetric ease stands at its midpoint, 0.5.
    EXPECT_NEAR(banner->transform().LocalScale().x, 0.5f, 1e-5f);
    EXPECT_TRUE(flash->ActiveSelf());
    // Two more frames complete the 0.5 s, and the wired action runs as the entry ends.
    Step(2);
    EXPECT_EQ(banner->transform().LocalScale(), glm::vec3(1.f));
    EXPECT_FALSE(flash->ActiveSelf());
}

}  // namespace
