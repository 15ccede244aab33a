/*
 * Checks which object a screen point hits and which events a pointer then sends. The first tests
 * query Raycast and RaycastEach directly on scenes of overlapping boxes. The others feed mouse or
 * finger input through a Host and compare the order of events that uitest::Recorder components
 * write to a shared log, or count button clicks. Logs are cleared between steps so that each
 * comparison covers one input alone. Expected positions follow from box sizes around the screen
 * centre, so moving or resizing a box means working its pointer offsets out again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/input/PointerBlock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

using engine::SceneObject;
using uitest::MakeBox;
using uitest::MakeCanvas;

namespace {

// The screen is the reference 1080 × 1920, so canvas units are pixels; the centre is (540, 960).
constexpr glm::vec2 kCenter{540, 960};

// Two overlapping boxes on one canvas. Cases take one of them out of play or add something above,
// and see which is hit at the centre.
struct Stack {
    SceneObject* canvas;
    SceneObject* back;   // full screen
    SceneObject* front;  // a later sibling over the centre
};

// Creation order matters: the front box is made second, which makes it the later sibling and so
// the one on top.
Stack MakeStack() {
    Stack s;
    s.canvas = MakeCanvas();
    s.back = MakeBox("Back", s.canvas, {0, 0}, {1080, 1920});
    s.front = MakeBox("Front", s.canvas, {0, 0}, {200, 200});
    return s;
}

// Turns a miss into a name as well, so hits and misses compare as strings and a failure prints
// something readable.
std::string NameOf(SceneObject* o) {
    return o ? o->Name() : "(none)";
}

}  // namespace

TEST(EventSystem, TopmostRaycastTarget) {
    struct Case {
        const char* name;
        std::function<void(Stack&)> setup;
        const char* expected;
    };
    const Case cases[] = {
        {"the later sibling is on top", [](Stack&) {}, "Front"},
        {"not a raycast target",
         [](Stack& s) { s.front->GetComponent<engine::Image>()->SetRaycastTarget(false); }, "Back"},
        {"inactive", [](Stack& s) { s.front->SetActive(false); }, "Back"},
        {"disabled graphic", [](Stack& s) { s.front->GetComponent<engine::Image>()->SetEnabled(false); },
         "Back"},
        {"group that does not block",
         [](Stack& s) { s.front->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false); }, "Back"},
        {"a child text on top of its parent",
         [](Stack& s) {
             // A child lies above its parent, so the label wins although the front box is hit at
             // the same point.
             auto* label = engine::CreateObject("Label", s.front);
             engine::RectTransform::Of(*label).SetSizeDelta({100, 50});
             label->AddComponent<engine::Text>();
         },
         "Label"},
        {"a child that ignores its parent's group",
         [](Stack& s) {
             // Switching off blocking on the front box would take its children out too. The
             // child's own group cuts that inheritance, so it is hit while its parent is not.
             s.front->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
             auto* child = MakeBox("Child", s.front, {0, 0}, {50, 50});
             child->AddComponent<engine::CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         "Child"},
        {"a canvas of higher sort order",
         [](Stack&) {
             MakeBox("Over", MakeCanvas("Top", 5), {0, 0}, {100, 100});
         },
         "Over"},
        {"a later canvas of the same sort order",
         [](Stack&) {
             // With equal sort orders, the canvas made later lies on top.
             MakeBox("Same", MakeCanvas("Second", 0), {0, 0}, {100, 100});
         },
         "Same"},
        {"a canvas of lower sort order",
         [](Stack&) {
             // Sort order outweighs creation: this canvas is the newest and still lies beneath.
             MakeBox("Under", MakeCanvas("Low", -1), {0, 0}, {100, 100});
         },
         "Front"},
        {"a group blocking the whole canvas",
         [](Stack& s) { s.canvas->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false); }, "(none)"},
    };
    for (const Case& c : cases) {
        engine::Host host;
        Stack s = MakeStack();
        c.setup(s);
        // No frame is stepped after the setup, so the raycast itself has to take the changes into
        // account.
        EXPECT_EQ(NameOf(engine::EventSystem::Current().Raycast(kCenter)), c.expected) << c.name;
    }
}

// Runs the same points through the batch query and the single one and demands the same object for
// each, over a scene with clipping, rotation, several canvases and empty space.
TEST(EventSystem, RaycastEachAnswersAsRaycastDoesPointByPoint) {
    engine::Host host;
    Stack s = MakeStack();
    // A masked panel whose child reaches out of it, a rotated box, and a second canvas on top.
    auto* masked = MakeBox("Masked", s.canvas, {-300, 400}, {300, 300});
    masked->AddComponent<engine::RectMask>();
    MakeBox("Outside", masked, {200, 0}, {300, 100});
    auto* turned = MakeBox("Turned", s.canvas, {300, -500}, {300, 100});
    turned->transform().SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0, 0, 1)));
    MakeBox("Over", MakeCanvas("Top", 5), {0, -200}, {400, 100});
    // The back box fills the screen, so with it in play no point on the screen would be a miss.
    s.back->GetComponent<engine::Image>()->SetRaycastTarget(false);

    // More points than one walk carries, some off the screen.
    std::vector<glm::vec2> points;
    // 22 rows of 13 points, 286 in all. x runs from -85 to 1115 and y from -50 to 2050, so the
    // grid passes all four screen edges.
    for (int y = -1; y <= 20; ++y)
        for (int x = -1; x <= 11; ++x) points.push_back({x * 100.f + 15.f, y * 100.f + 50.f});
    auto& es = engine::EventSystem::Current();
    const auto each = es.RaycastEach(points);
    ASSERT_EQ(each.size(), points.size());
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(NameOf(each[i]), NameOf(es.Raycast(points[i]))) << points[i].x << ", " << points[i].y;
        // Collects the distinct names hit. Both queries could agree by missing everywhere, so the
        // check after the loop makes sure the grid really met each kind of object.
        if (std::find(seen.begin(), seen.end(), NameOf(each[i])) == seen.end())
            seen.push_back(NameOf(each[i]));
    }
    for (const char* name : {"(none)", "Masked", "Outside", "Turned", "Over"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name << " is under some point";
    // Where the child reaches out of the masked panel, only a walk without the mask finds it.
    const glm::vec2 out = kCenter + glm::vec2(-300 + 250, 400);
    EXPECT_EQ(NameOf(es.RaycastEach({out, kCenter})[0]), "(none)");
    masked->GetComponent<engine::RectMask>()->SetEnabled(false);
    // The points are swapped compared with the call above, so the answer has to follow the order
    // of the input.
    EXPECT_EQ(NameOf(es.RaycastEach({kCenter, out})[1]), "Outside");
    EXPECT_TRUE(es.RaycastEach({}).empty());
}

// A click needs the press and the release on the same interactable button. The second button stays
// silent in each case, even when the release lands on it.
TEST(EventSystem, ButtonClicksOnPressAndReleaseOverTheSameButton) {
    struct Case {
        const char* name;
        glm::vec2 releaseAt;
        std::function<void(SceneObject& button)> setup;
        int clicks;
    };
    // The centre of the second button, whose left edge is 200 from the screen centre and thus
    // clear of the first button's right edge at 100.
    const glm::vec2 other = kCenter + glm::vec2(300, 0);
    const Case cases[] = {
        {"down and up on it", kCenter, [](SceneObject&) {}, 1},
        {"released over another button", other, [](SceneObject&) {}, 0},
        {"not interactable", kCenter,
         [](SceneObject& b) { b.GetComponent<engine::Button>()->SetInteractable(false); }, 0},
        {"in a group that is not interactable", kCenter,
         [](SceneObject& b) {
             // The group goes on the button's parent, so the button has to take the setting from
             // above it.
             b.transform().Parent()->sceneObject().AddComponent<engine::CanvasGroup>()->SetInteractable(
                 false);
         },
         0},
    };
    for (const Case& c : cases) {
        engine::Host host;
        auto* canvas = MakeCanvas();
        auto* button = MakeBox("Button", canvas, {0, 0}, {200, 100});
        auto* second = MakeBox("Second", canvas, {300, 0}, {200, 100});
        int clicks = 0, secondClicks = 0;
        button->AddComponent<engine::Button>()->onClick.Add(engine::DelegateKey::Explicit(&clicks),
                                                            [&] { ++clicks; });
        second->AddComponent<engine::Button>()->onClick.Add(engine::DelegateKey::Explicit(&secondClicks),
                                                            [&] { ++secondClicks; });
        c.setup(*button);
        uitest::Press(host, kCenter);
        EXPECT_EQ(clicks, 0) << c.name << ": nothing on the press alone";
        uitest::Release(host, c.releaseAt);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_EQ(secondClicks, 0) << c.name;
    }
}

// Entering a child does not exit its parent: the pointer counts as inside the hit object and its
// ancestors. Moving away exits from the innermost outwards before anything new is entered.
TEST(EventSystem, EnterAndExitFollowTheHierarchy) {
    engine::Host host;
    std::vector<std::string> log;
    auto* canvas = MakeCanvas();
    auto* a = MakeBox("A", canvas, {0, 0}, {400, 400});
    auto* inner = MakeBox("Inner", a, {0, 0}, {100, 100});
    auto* b = MakeBox("B", canvas, {400, 0}, {200, 200});
    for (auto* o : {a, inner, b}) o->AddComponent<uitest::Recorder>(&log);

    // Inside A, which reaches 200 from the centre, but beyond Inner, which reaches 50.
    uitest::MoveTo(host, kCenter + glm::vec2(150, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter"}));
    log.clear();
    uitest::MoveTo(host, kCenter);
    EXPECT_EQ(log, (std::vector<std::string>{"Inner:enter"})) << "A stays entered";
    log.clear();
    uitest::MoveTo(host, kCenter + glm::vec2(400, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"Inner:exit", "A:exit", "B:enter"}));
    log.clear();
    uitest::MoveTo(host, {10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"B:exit"}));
}

// The UI under a pointer is looked at again when the pointer moves, goes down or goes up; a
// still pointer keeps what it was over, and a press there finds what lies under it now.
TEST(EventSystem, AStillPointerKeepsWhatItWasOverUntilItActs) {
    engine::Host host;
    std::vector<std::string> log;
    auto* canvas = MakeCanvas();
    auto* a = MakeBox("A", canvas, {0, 0}, {200, 200});
    auto* b = MakeBox("B", canvas, {400, 0}, {200, 200});
    for (auto* o : {a, b}) o->AddComponent<uitest::Recorder>(&log);
    auto& es = engine::EventSystem::Current();
    uitest::MoveTo(host, kCenter);
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter"}));
    log.clear();
    // The boxes change places under a pointer that doesn't move, so what it was over and what lies
    // there now differ.
    engine::RectTransform::Of(*a).SetAnchoredPosition({-400, 0});
    engine::RectTransform::Of(*b).SetAnchoredPosition({0, 0});
    host.StepFrames(3);
    EXPECT_TRUE(log.empty()) << "no pointer activity: " << log.size() << " events";
    EXPECT_EQ(NameOf(es.Pointer().pointerCurrentRaycast.Get()), "A");
    EXPECT_EQ(NameOf(es.Raycast(kCenter)), "B") << "a direct query looks now";
    // The press looks again before it is delivered, so the exit and enter for the swap come first
    // and B, not A, gets the press.
    uitest::Press(host, kCenter);
    EXPECT_EQ(log, (std::vector<std::string>{"A:exit", "B:enter", "B:down", "B:potential"}));
    log.clear();
    uitest::Release(host, kCenter);
    EXPECT_EQ(log, (std::vector<std::string>{"B:up", "B:click"}));
}

// A lifted finger is nowhere, so its exit follows the click. A mouse stays where it was released,
// and the test above sees no exit there.
TEST(EventSystem, AFingerExitsWhenLifted) {
    engine::Host host;
    std::vector<std::string> log;
    auto* box = MakeBox("Box", MakeCanvas(), {0, 0}, {200, 200});
    box->AddComponent<uitest::Recorder>(&log);
    auto& es = engine::EventSystem::Current();
    engine::Input::Tap(kCenter);
    host.Step(1.f / 60.f);
    EXPECT_EQ(es.Pointer().pointerId, 0) << "the finger's id";
    EXPECT_TRUE(es.IsPointerOverGameObject(0));
    EXPECT_FALSE(es.IsPointerOverGameObject(1)) << "no such finger";
    // The tap is spread over frames, so the release, click and exit are expected only after these
    // steps.
    host.StepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Box:enter", "Box:down", "Box:potential", "Box:up", "Box:click",
                                             "Box:exit"}));
}

// Small moves while pressed are swallowed. Once the distance from the press exceeds the threshold,
// begin and the first drag arrive together in the same move.
TEST(EventSystem, DragBeginsPastTheThreshold) {
    engine::Host host;
    std::vector<std::string> log;
    auto* box = MakeBox("Box", MakeCanvas(), {0, 0}, {600, 600});
    box->AddComponent<uitest::Recorder>(&log);
    auto& es = engine::EventSystem::Current();
    // The offsets below are chosen to fall on either side of 10, so the test stops here if the
    // threshold is another.
    ASSERT_EQ(es.DragThreshold(), 10.f);

    uitest::Press(host, kCenter);
    EXPECT_EQ(log, (std::vector<std::string>{"Box:enter", "Box:down", "Box:potential"}));
    log.clear();
    uitest::MoveTo(host, kCenter + glm::vec2(6, 6));  // 8.5 px from the press
    EXPECT_TRUE(log.empty());
    uitest::MoveTo(host, kCenter + glm::vec2(8, 8));  // 11.3 px
    EXPECT_EQ(log, (std::vector<std::string>{"Box:begin", "Box:drag"}));
    EXPECT_TRUE(es.Pointer().dragging);
    // The press position stays where the pointer went down, not where the drag started.
    EXPECT_EQ(es.Pointer().pressPosition, kCenter);
    log.clear();
    uitest::MoveTo(host, kCenter + glm::vec2(50, 8));
    EXPECT_EQ(log, (std::vector<std::string>{"Box:drag"}));
    // Measured from the previous move, not from the press: 50 - 8 = 42 across and nothing up.
    EXPECT_EQ(es.Pointer().delta, glm::vec2(42, 0));
    log.clear();
    uitest::Release(host, kCenter + glm::vec2(50, 8));
    // The press and the drag went to the same object, so the release still clicks it.
    EXPECT_EQ(log, (std::vector<std::string>{"Box:up", "Box:click", "Box:end"}));
    EXPECT_EQ(es.Pointer().clickCount, 1);
    uitest::Press(host, kCenter);
    uitest::Release(host, kCenter);
    EXPECT_EQ(es.Pointer().clickCount, 2) << "a second click within 0.3 s";
}

// The button takes the press and the list takes the drag. The list therefore logs enter,
// potential, begin, drag and end, but no down, up or click.
TEST(EventSystem, ADragTakenByAParentEndsThePressWithoutAClick) {
    engine::Host host;
    std::vector<std::string> log;
    auto* list = MakeBox("List", MakeCanvas(), {0, 0}, {600, 600});
    list->AddComponent<uitest::Recorder>(&log);
    auto* button = MakeBox("Button", list, {0, 0}, {200, 100});
    int clicks = 0;
    auto* b = button->AddComponent<engine::Button>();
    b->onClick.Add(engine::DelegateKey::Explicit(&clicks), [&] { ++clicks; });

    uitest::Press(host, kCenter);
    EXPECT_TRUE(b->IsPressed());
    EXPECT_EQ(engine::EventSystem::Current().CurrentSelectedGameObject(), button);
    // Far enough to start a drag, yet still within the button, which reaches 50 up from its
    // centre. So the click is lost to the drag and not because the pointer left.
    uitest::MoveTo(host, kCenter + glm::vec2(0, 30));
    EXPECT_FALSE(b->IsPressed()) << "the drag released the button";
    uitest::Release(host, kCenter + glm::vec2(0, 30));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"List:enter", "List:potential", "List:begin", "List:drag",
                                             "List:end"}));
}

// The selection goes on the press, before any release. The full-screen box matters here: the
// second press does hit something, just nothing that can be selected.
TEST(EventSystem, PressingElsewhereClearsTheSelection) {
    engine::Host host;
    auto* canvas = MakeCanvas();
    MakeBox("Back", canvas, {0, 0}, {1080, 1920});
    auto* button = MakeBox("Button", canvas, {0, 0}, {200, 100});
    button->AddComponent<engine::Button>();
    auto& es = engine::EventSystem::Current();
    uitest::Press(host, kCenter);
    uitest::Release(host, kCenter);
    EXPECT_EQ(es.CurrentSelectedGameObject(), button);
    uitest::Press(host, {100, 100});
    EXPECT_EQ(es.CurrentSelectedGameObject(), nullptr);
}

// The query takes a point and needs no pointer or frame. Boxes whose image is no raycast target,
// or which have no image, count as empty space.
TEST(EventSystem, PointerBlockReportsOnlyRaycastTargets) {
    engine::Host host;
    EXPECT_FALSE(engine::PointerBlock::IsOverUI(kCenter)) << "no UI at all";
    auto* canvas = MakeCanvas();
    MakeBox("Target", canvas, {0, 0}, {200, 200});
    auto* decoration = MakeBox("Decoration", canvas, {400, 0}, {200, 200});
    decoration->GetComponent<engine::Image>()->SetRaycastTarget(false);
    MakeBox("Frame", canvas, {-400, 0}, {200, 200}, /*image=*/false);

    EXPECT_TRUE(engine::PointerBlock::IsOverUI(kCenter));
    EXPECT_FALSE(engine::PointerBlock::IsOverUI(kCenter + glm::vec2(400, 0)));
    EXPECT_FALSE(engine::PointerBlock::IsOverUI(kCenter - glm::vec2(400, 0)));
    EXPECT_FALSE(engine::PointerBlock::IsOverUI({10, 10}));

    // Asks the event system instead, which knows about the mouse only once a frame has processed
    // the move.
    engine::Input::MoveMouse(kCenter);
    host.Step(1.f / 60.f);
    EXPECT_TRUE(engine::EventSystem::Current().IsPointerOverGameObject());
}
