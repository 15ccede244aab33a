/*
 * Drives scroll views, sliders, layout groups and styled text through a real Host and checks the
 * geometry, values and callbacks that come out. Pointer tests build a small canvas, send press,
 * move and release through the uitest helpers, then read anchored positions or recorded callbacks.
 * The layout tests work on scene state instead: they set up a group, step frames or call Rebuild,
 * and compare child rectangles with hand-computed numbers or with a second, explicit layout. The
 * Host is constructed before the objects it steps, and loops that build a scene construct a new
 * one for each case so that cases start from the same setup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StyledText.h"
#include "tests/engine/ui/UiTestSupport.h"

using engine::RectTransform;
using uitest::MakeBox;
using uitest::MakeCanvas;

namespace {

// Where canvas position {0, 0} lands on the screen. Tests add offsets to it with y pointing up,
// and those offsets are used interchangeably with canvas units.
constexpr glm::vec2 kCenter{540, 960};

// A 400 × 400 viewport at the screen centre with 1200 units of content hanging from its top.
struct ScrollView {
    engine::ScrollRect* scroll;
    RectTransform* content;
};

// Content of 1200 in a 400 view leaves 1200 - 400 = 800 units of travel. Anchored y is therefore 0
// with the top showing and 800 with the bottom showing, and the tests below take their expected
// numbers from that range.
ScrollView MakeScrollView(engine::ScrollRect::MovementType movement) {
    auto* view = MakeBox("View", MakeCanvas(), {0, 0}, {400, 400});
    view->AddComponent<engine::RectMask>();
    auto* content = engine::CreateObject("Content", view);
    auto& crt = RectTransform::Of(*content);
    // Both anchors sit on the view's top edge, from its left to its right corner. The size delta's
    // x of 0 then means as wide as the view, while its y of 1200 is the full height, since the
    // anchors span no height.
    crt.SetAnchors({0, 1}, {1, 1});
    crt.SetPivot({0.5f, 1});
    crt.SetSizeDelta({0, 1200});
    crt.SetAnchoredPosition({0, 0});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetContent(&crt);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(movement);
    // Without inertia no leftover speed moves the content after a drag, so the tests can expect
    // exact positions.
    scroll->SetInertia(false);
    return {scroll, &crt};
}

}  // namespace

// Follows one drag from the top to past the bottom. The normalized position runs against the
// anchored y: it is 1 - y / 800, so 1 at the top and 0 at the bottom.
TEST(ScrollRect, DragMovesTheContentAndTheNormalizedPosition) {
    engine::Host host;
    ScrollView v = MakeScrollView(engine::ScrollRect::MovementType::Clamped);
    std::vector<glm::vec2> changes;
    v.scroll->onValueChanged.Add(engine::DelegateKey::Explicit(&changes),
                                 [&](glm::vec2 p) { changes.push_back(p); });
    EXPECT_FLOAT_EQ(v.scroll->VerticalNormalizedPosition(), 1.f) << "the top of the content is shown";

    uitest::Press(host, kCenter);
    uitest::MoveTo(host, kCenter + glm::vec2(0, 20));  // past the threshold: the drag starts here
    // The content follows the pointer from where the drag began, not from the press: 320 - 20 =
    // 300. The 40 units sideways are dropped because horizontal scrolling is off. The normalized
    // value is 1 - 300 / 800 = 0.625.
    uitest::MoveTo(host, kCenter + glm::vec2(40, 320));
    EXPECT_EQ(v.content->AnchoredPosition(), glm::vec2(0, 300)) << "vertical only";
    EXPECT_NEAR(v.scroll->VerticalNormalizedPosition(), 0.625f, 1e-5f);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 0.625f, 1e-5f);

    // Far more than the 800 units of travel, so the clamp and not the pointer decides where the
    // content stops.
    uitest::MoveTo(host, kCenter + glm::vec2(0, 3000));
    EXPECT_EQ(v.content->AnchoredPosition(), glm::vec2(0, 800)) << "clamped at the bottom end";
    EXPECT_NEAR(v.scroll->VerticalNormalizedPosition(), 0.f, 1e-5f);
    uitest::Release(host, kCenter + glm::vec2(0, 3000));

    // Setting the normalized position works backwards through the same range: half of 800 is 400.
    v.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(v.content->AnchoredPosition().y, 400.f, 1e-3f);
}

TEST(ScrollRect, ElasticContentSpringsBackAfterARelease) {
    engine::Host host;
    ScrollView v = MakeScrollView(engine::ScrollRect::MovementType::Elastic);
    uitest::Press(host, kCenter);
    uitest::MoveTo(host, kCenter + glm::vec2(0, -20));
    // The pointer goes 200 below the point where the drag began. The content has to follow, but by
    // less than 200, so the check is a range and does not tie the test to one stretch formula.
    uitest::MoveTo(host, kCenter + glm::vec2(0, -220));  // pulls the top down past the edge
    float stretched = v.content->AnchoredPosition().y;
    EXPECT_LT(stretched, 0.f);
    EXPECT_GT(stretched, -200.f) << "stretching past the edge gives less than the pointer's move";
    uitest::Release(host, kCenter + glm::vec2(0, -220));
    host.StepFrames(90);
    EXPECT_NEAR(v.content->AnchoredPosition().y, 0.f, 0.5f);
}

// Content left out of bounds by a change between frames springs back to where the bounds allow.
TEST(ScrollRect, ContentSpringsBackAfterAChangeOfWhatBoundsIt) {
    using Movement = engine::ScrollRect::MovementType;
    // One change made while nobody is dragging. startY has to be a resting place under the
    // starting movement type, and settledY is where the content must end once the change is in
    // force.
    struct Case {
        const char* name;
        Movement movement;
        float startY;  // scrolled there, and left there for a few frames
        // A plain function pointer, so the lambdas in the table can't capture; everything a change
        // needs has to be reachable from the view.
        void (*change)(ScrollView& v);
        float settledY;
    };
    const Case cases[] = {
        {"content moved through its transform", Movement::Elastic, 800.f,
         [](ScrollView& v) {
             // Local y is measured from the view's centre and the view's top edge is at 200, so a
             // pivot at 100 hangs 100 below that edge, an anchored y of -100. It must return to 0.
             v.content->transform().SetLocalPosition({0, 100, 0});
         },
         0.f},
        {"content shrunk", Movement::Elastic, 800.f,
         [](ScrollView& v) {
             // Content of 300 is shorter than the view's 400, which leaves no travel, so it rests
             // at the top.
             v.content->SetSizeDelta({0, 300});
         },
         0.f},
        {"view grown", Movement::Elastic, 800.f,
         [](ScrollView& v) {
             // A view 1000 high leaves 1200 - 1000 = 200 units of travel, so content left at 800
             // comes back to 200.
             RectTransform::Of(v.scroll->sceneObject()).SetSizeDelta({400, 1000});
         },
         200.f},
        {"restricted again", Movement::Unrestricted, 1500.f,
         [](ScrollView& v) { v.scroll->SetMovementType(Movement::Elastic); }, 800.f},
    };
    for (const Case& c : cases) {
        engine::Host host;
        ScrollView v = MakeScrollView(c.movement);
        v.content->SetAnchoredPosition({0, c.startY});
        // Proves that the start is stable before the change. Otherwise a spring already under way
        // could pass for a reaction to it. 1500 holds here because that case starts unrestricted.
        host.StepFrames(5);
        ASSERT_NEAR(v.content->AnchoredPosition().y, c.startY, 1e-3f) << c.name << ": stays where scrolled";
        c.change(v);
        host.StepFrames(120);
        EXPECT_NEAR(v.content->AnchoredPosition().y, c.settledY, 0.5f) << c.name;
    }
}

// The button takes the press but the scroll view takes the drag, so the content moves and the
// click is lost. The second half uses the same item to check that the mask limits what a raycast
// can hit.
TEST(ScrollRect, AButtonInsideTheViewPassesTheDragOnAndDoesNotClick) {
    engine::Host host;
    ScrollView v = MakeScrollView(engine::ScrollRect::MovementType::Clamped);
    auto* item = MakeBox("Item", &v.content->sceneObject(), {0, 0}, {300, 100});
    RectTransform::Of(*item).SetAnchors({0.5f, 1}, {0.5f, 1});
    RectTransform::Of(*item).SetAnchoredPosition({0, -200});  // at the viewport's centre
    int clicks = 0;
    item->AddComponent<engine::Button>()->onClick.Add(engine::DelegateKey::Explicit(&clicks),
                                                      [&] { ++clicks; });
    uitest::Press(host, kCenter);
    uitest::MoveTo(host, kCenter + glm::vec2(0, 30));
    // The drag began at 30, so the content moves 130 - 30 = 100 and carries the item with it. The
    // item then spans 50 to 150 above the centre and the release at 130 is still over it, so the
    // missing click comes from the drag and not from leaving the button.
    uitest::MoveTo(host, kCenter + glm::vec2(0, 130));
    uitest::Release(host, kCenter + glm::vec2(0, 130));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(v.content->AnchoredPosition().y, 100.f);

    // Scrolled half out over the viewport's top edge (at 200), the item takes presses only inside.
    v.content->SetAnchoredPosition({0, 250});  // the item now spans 200..300 above the centre
    auto& es = engine::EventSystem::Current();
    EXPECT_EQ(es.Raycast(kCenter + glm::vec2(0, 190)), &v.scroll->sceneObject())
        << "the viewport, below the item";
    EXPECT_EQ(es.Raycast(kCenter + glm::vec2(0, 250)), nullptr) << "clipped by the viewport's mask";
    v.scroll->GetComponent<engine::RectMask>()->SetEnabled(false);
    EXPECT_EQ(es.Raycast(kCenter + glm::vec2(0, 250)), item) << "without the mask";
}

// The callback hears about the value after clamping, and only if that differs from the value
// before. A silent set skips the callback but still moves the fill.
TEST(Slider, ClampsAndRaisesOnChangesOnly) {
    engine::Host host;
    auto* o = MakeBox("Slider", MakeCanvas(), {0, 0}, {200, 20});
    auto* fill = MakeBox("Fill", o, {0, 0}, {0, 0});
    auto* slider = o->AddComponent<engine::Slider>();
    slider->SetFillRect(fill->GetComponent<RectTransform>());
    slider->SetMaxValue(10.f);
    std::vector<float> raised;
    slider->onValueChanged.Add(engine::DelegateKey::Explicit(&raised), [&](float v) { raised.push_back(v); });

    // 15 is clamped to 10 and raised; setting 10 again changes nothing and raises nothing; -3 is
    // clamped to 0 and raised. That gives the two entries expected below.
    slider->SetValue(15.f);
    slider->SetValue(10.f);
    slider->SetValue(-3.f);
    EXPECT_EQ(raised, (std::vector<float>{10.f, 0.f}));
    slider->SetValueWithoutNotify(4.f);
    EXPECT_EQ(raised.size(), 2u);
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->AnchorMax().x, 0.4f) << "the fill follows the value";

    slider->SetWholeNumbers(true);
    slider->SetValue(6.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 7.f);
    // Has to be off again before the press below, which expects the fraction 2.5.
    slider->SetWholeNumbers(false);

    // Pressing a quarter of the way along sets a quarter of the range.
    uitest::Press(host, kCenter + glm::vec2(-50, 0));
    // The slider is 200 wide and centred, so -50 is 50 units from its left end: 50 / 200 of the
    // range 0 to 10 is 2.5.
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    uitest::Release(host, kCenter + glm::vec2(-50, 0));
    slider->SetInteractable(false);
    // On an interactable slider this point would give 150 / 200 of the range, 7.5, so an unchanged
    // 2.5 shows that the press was ignored.
    uitest::Press(host, kCenter + glm::vec2(50, 0));
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f) << "not interactable";
}

TEST(GridLayoutGroup, PlacesChildrenInCells) {
    struct Case {
        const char* name;
        engine::ChildAlignment alignment;
        engine::GridLayoutGroup::Corner corner;
        // Local space has its origin at the group's centre, so the left edge is -200 and the top
        // 150. Upper left: x is -200 + 5 + 50 = -145 and y is 150 - 7 - 25 = 118; the next column
        // is 110 to the right and the next row 70 down. Centred: the cells form a 210 × 120 block
        // in the 395 × 293 left by the padding, so it shifts by 92.5 and 86.5, giving -52.5 and
        // 31.5.
        std::vector<glm::vec2> centers;  // in the group's local space
    };
    // 400 × 300 group, cells 100 × 50, spacing (10, 20), two columns, padding left 5 and top 7.
    const Case cases[] = {
        {"upper left",
         engine::ChildAlignment::UpperLeft,
         engine::GridLayoutGroup::Corner::UpperLeft,
         {{-145, 118}, {-35, 118}, {-145, 48}}},
        {"centred",
         engine::ChildAlignment::MiddleCenter,
         engine::GridLayoutGroup::Corner::UpperLeft,
         {{-52.5f, 31.5f}, {57.5f, 31.5f}, {-52.5f, -38.5f}}},
        {"from the lower right",
         engine::ChildAlignment::UpperLeft,
         engine::GridLayoutGroup::Corner::LowerRight,
         {{-35, 48}, {-145, 48}, {-35, 118}}},
    };
    for (const Case& c : cases) {
        engine::Host host;
        auto* group = MakeBox("Group", MakeCanvas(), {0, 0}, {400, 300}, false);
        auto* grid = group->AddComponent<engine::GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 20});
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(2);
        grid->SetPadding({5, 0, 7, 0});
        grid->SetChildAlignment(c.alignment);
        // The corner changes the order in which cells are filled, not where the block lies. From
        // the lower right, the first child gets the lower right cell of the same upper-left block,
        // and the third goes to the row above it.
        grid->SetStartCorner(c.corner);
        std::vector<engine::SceneObject*> children;
        // Made 10 × 10 on purpose: the size check at the end passes only if the grid has given
        // them its cell size.
        for (int i = 0; i < 3; ++i) children.push_back(MakeBox("Cell", group, {0, 0}, {10, 10}));
        MakeBox("Ignored", group, {0, 0}, {10, 10})
            ->AddComponent<engine::LayoutElement>()
            ->SetIgnoreLayout(true);
        host.Step(1.f / 60.f);
        for (std::size_t i = 0; i < children.size(); ++i) {
            auto& rt = *children[i]->GetComponent<RectTransform>();
            rt.Refresh();
            glm::vec3 p = children[i]->transform().LocalPosition();
            EXPECT_NEAR(p.x, c.centers[i].x, 1e-3f) << c.name << " cell " << i;
            EXPECT_NEAR(p.y, c.centers[i].y, 1e-3f) << c.name << " cell " << i;
            EXPECT_EQ(rt.Rect().Size(), glm::vec2(100, 50));
        }
    }
}

// Padding and the two gaps leave 600 - 10 - 40 = 550 for the children. Preferring 100 each, they
// leave 250 over, which goes to the one flexible child: 100 + 250 = 350. With forced expansion and
// no layout elements each gets 550 / 3, about 183.33. With no flexible child and no forcing, the
// 250 stays empty at the right.
TEST(HorizontalLayoutGroup, SharesTheRowByFlexibleWidth) {
    struct Case {
        const char* name;
        bool forceExpand;
        std::vector<float> flexible;  // per child; negative: no layout element
        std::vector<float> widths;
    };
    // A 600 × 100 row with padding 10 at the left and spacing 20; layout elements prefer 100.
    const Case cases[] = {
        {"flexible middle", false, {0, 2, 0}, {100, 350, 100}},
        {"force-expanded equal shares", true, {-1, -1, -1}, {183.3333f, 183.3333f, 183.3333f}},
        {"no share leaves the rest", false, {0, 0, 0}, {100, 100, 100}},
    };
    for (const Case& c : cases) {
        engine::Host host;
        auto* row = MakeBox("Row", MakeCanvas(), {0, 0}, {600, 100}, false);
        auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
        layout->SetPadding({10, 0, 0, 0});
        layout->SetSpacing(20);
        layout->SetChildForceExpandWidth(c.forceExpand);
        std::vector<RectTransform*> children;
        for (float f : c.flexible) {
            auto* child = MakeBox("Tab", row, {0, 0}, {10, 10});
            if (f >= 0) {
                auto* le = child->AddComponent<engine::LayoutElement>();
                le->SetPreferredWidth(100);
                le->SetFlexibleWidth(f);
            }
            children.push_back(child->GetComponent<RectTransform>());
        }
        // Lays out directly, without a frame, so this test covers the arithmetic and not the
        // detection of changes.
        layout->Rebuild();
        // The left edge the next child should have, in the row's space: half the row's width to
        // the left, plus the padding. For the flexible middle it runs -290, -170, 200, and the
        // last child ends at 300, the row's right edge.
        float left = -300 + 10;
        for (std::size_t i = 0; i < children.size(); ++i) {
            engine::Rect r = children[i]->Rect();
            EXPECT_NEAR(r.width, c.widths[i], 1e-3f) << c.name << " child " << i;
            EXPECT_NEAR(r.height, 100.f, 1e-3f) << c.name << " fills the row's height";
            // Position plus the rectangle's own minimum is the child's left edge, whatever its
            // pivot.
            EXPECT_NEAR(children[i]->transform().LocalPosition().x + r.XMin(), left, 1e-3f)
                << c.name << " child " << i;
            left += c.widths[i] + 20;
        }
    }
}

// Tags that are recognized vanish and their contents stay. An angle bracket that forms no tag is
// ordinary text and has to survive, as in the comparison and the empty pair.
TEST(StyledText, PlainTextDropsTagsOnly) {
    engine::Host host;
    auto* text = engine::CreateObject("T")->AddComponent<engine::StyledText>();
    const std::pair<const char*, const char*> cases[] = {
        {"<b>Go</b>!", "Go!"},
        {"<color=#FF0000>Red</color> and <size=40>big</size>", "Red and big"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"a<b", "a<b"},
        {"<>", "<>"},
    };
    for (auto& [in, out] : cases) {
        text->SetText(in);
        EXPECT_EQ(text->PlainText(), out) << in;
    }
    // Goes on with the text that the last case left behind, so a case added after that one changes
    // what is expected here.
    text->SetRichText(false);
    EXPECT_EQ(text->PlainText(), "<>");
}

namespace {

// A row that counts its layouts.
class CountingRow : public engine::HorizontalLayoutGroup {
public:
    // Rebuild is virtual, so layouts the group starts on its own during a frame are counted as
    // well as direct calls.
    void Rebuild() override {
        ++layouts;
        HorizontalLayoutGroup::Rebuild();
    }
    int layouts = 0;
};

// What a layout decides about one child, held by value, so a snapshot stays as it was when the
// scene changes later.
struct Placement {
    engine::Rect rect;
    glm::vec3 local;
    // Exact, with no tolerance: a second layout from the same inputs has to give the very same
    // numbers.
    bool operator==(const Placement& o) const {
        return rect.x == o.rect.x && rect.y == o.rect.y && rect.width == o.rect.width &&
               rect.height == o.rect.height && local == o.local;
    }
};

// Counts in the current sibling order, so an index can mean another child after a reorder. The
// index isn't checked here.
engine::SceneObject& Child(engine::SceneObject& row, int i) {
    return row.transform().Children()[static_cast<std::size_t>(i)]->sceneObject();
}
// The child must have a layout element, since the pointer is dereferenced unchecked. The rows that
// use this give one to each of their first three children.
engine::LayoutElement& Element(engine::SceneObject& row, int i) {
    return *Child(row, i).GetComponent<engine::LayoutElement>();
}

// One entry per child in sibling order, so two snapshots also differ when a child is added.
std::vector<Placement> Placements(engine::SceneObject& row) {
    std::vector<Placement> out;
    for (engine::Transform* t : row.transform().Children()) {
        auto& rt = RectTransform::Of(t->sceneObject());
        out.push_back({rt.Rect(), t->LocalPosition()});
    }
    return out;
}

}  // namespace

TEST(LayoutGroup, LaysOutAgainOnlyWhenSomethingItReadsChanged) {
    engine::Host host;
    auto* row = MakeBox("Row", MakeCanvas(), {0, 0}, {600, 100}, false);
    auto* layout = row->AddComponent<CountingRow>();
    for (int i = 0; i < 3; ++i) MakeBox("Tab", row, {0, 0}, {10, 10});
    host.StepFrames(2);
    // Taken after two frames as a baseline, so the test doesn't depend on how many layouts the
    // first setup costs.
    const int settled = layout->layouts;
    host.StepFrames(10);
    EXPECT_EQ(layout->layouts, settled) << "nothing changed: no layout";
    // Adding the element and setting its width are two changes between the same two frames, yet
    // they may cost one layout, not two.
    row->transform().Children()[1]->sceneObject().AddComponent<engine::LayoutElement>()->SetFlexibleWidth(3);
    host.Step(1.f / 60.f);
    EXPECT_EQ(layout->layouts, settled + 1) << "a new layout element";
    host.StepFrames(10);
    EXPECT_EQ(layout->layouts, settled + 1) << "settled again";
}

// Whatever changed between frames, the row after the frame is as a fresh layout would leave it.
TEST(LayoutGroup, AChangeBetweenFramesIsLaidOutThatFrame) {
    using engine::HorizontalLayoutGroup;
    using engine::LayoutElement;
    using engine::SceneObject;
    using Change = void (*)(SceneObject & row, HorizontalLayoutGroup & layout);
    // The names are more than labels: the loop looks for "by hand" in them to decide whether the
    // row must end up as before or differently. A new case has to be named accordingly.
    const std::pair<const char*, Change> cases[] = {
        {"preferred width",
         [](SceneObject& row, HorizontalLayoutGroup&) { Element(row, 0).SetPreferredWidth(250); }},
        {"flexible width",
         [](SceneObject& row, HorizontalLayoutGroup&) { Element(row, 2).SetFlexibleWidth(4); }},
        {"layout element disabled",
         [](SceneObject& row, HorizontalLayoutGroup&) { Element(row, 0).SetEnabled(false); }},
        {"ignores layout",
         [](SceneObject& row, HorizontalLayoutGroup&) { Element(row, 1).SetIgnoreLayout(true); }},
        {"child deactivated",
         [](SceneObject& row, HorizontalLayoutGroup&) { Child(row, 1).SetActive(false); }},
        {"child added",
         [](SceneObject& row, HorizontalLayoutGroup&) {
             MakeBox("New", &row, {0, 0}, {10, 10});
         }},
        {"child moved by hand through its transform",
         [](SceneObject& row, HorizontalLayoutGroup&) {
             Child(row, 1).transform().SetLocalPosition({77, 5, 0});
         }},
        {"child resized by hand",
         [](SceneObject& row, HorizontalLayoutGroup&) {
             RectTransform::Of(Child(row, 2)).SetSizeDelta({5, 5});
         }},
        {"child placed by hand through its rectangle",
         [](SceneObject& row, HorizontalLayoutGroup&) {
             RectTransform::Of(Child(row, 1)).SetAnchoredPosition({3, 3});
         }},
        {"child moved by hand, then read",
         [](SceneObject& row, HorizontalLayoutGroup&) {
             Child(row, 0).transform().SetLocalPosition({-40, 9, 0});
             // Refreshes the rectangle before the frame's layout runs. The group still has to
             // notice the move and put the child back.
             RectTransform::Of(Child(row, 0)).Refresh();
         }},
        {"minimum width", [](SceneObject& row, HorizontalLayoutGroup&) { Element(row, 0).SetMinWidth(180); }},
        {"flexible size",
         [](SceneObject& row, HorizontalLayoutGroup&) {
             Element(row, 0).SetFlexibleSize({2, 0});
         }},
        {"force expand width",
         [](SceneObject&, HorizontalLayoutGroup& layout) { layout.SetChildForceExpandWidth(true); }},
        {"sibling order",
         [](SceneObject& row, HorizontalLayoutGroup&) { Child(row, 2).transform().SetSiblingIndex(0); }},
        {"spacing", [](SceneObject&, HorizontalLayoutGroup& layout) { layout.SetSpacing(35); }},
        {"padding",
         [](SceneObject&, HorizontalLayoutGroup& layout) {
             layout.SetPadding({40, 0, 0, 0});
         }},
        {"row resized",
         [](SceneObject& row, HorizontalLayoutGroup&) {
             RectTransform::Of(row).SetSizeDelta({900, 80});
         }},
        {"row pivot",
         [](SceneObject& row, HorizontalLayoutGroup&) {
             // Moves the origin of the row's local space from its centre to its upper left corner.
             // The size stays the same, but the children's local positions have to be worked out
             // anew.
             RectTransform::Of(row).SetPivot({0, 1});
         }},
    };
    for (const auto& [name, change] : cases) {
        engine::Host host;
        auto* row = MakeBox("Row", MakeCanvas(), {0, 0}, {600, 100}, false);
        auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
        layout->SetSpacing(20);
        layout->SetChildForceExpandWidth(false);
        for (int i = 0; i < 3; ++i) {
            auto* le = MakeBox("Tab", row, {0, 0}, {10, 10})->AddComponent<engine::LayoutElement>();
            le->SetPreferredWidth(100);
            // Only the middle child stretches, so it takes up the width the others leave, and a
            // change to an outer child shows in its neighbours too.
            le->SetFlexibleWidth(i == 1 ? 1.f : 0.f);
        }
        host.StepFrames(2);
        const auto before = Placements(*row);
        change(*row, *layout);
        host.Step(1.f / 60.f);
        const auto after = Placements(*row);
        // The reference result: an explicit layout of the same state. Had the frame missed the
        // change or applied half of it, this call would move something and the comparison would
        // fail.
        layout->Rebuild();
        EXPECT_EQ(after, Placements(*row)) << name;
        // A child moved or resized by hand is put back where the layout had it.
        const bool putBack = std::string(name).find("by hand") != std::string::npos;
        // Being equal to a fresh layout isn't enough: a change without any effect would pass that
        // too. So each case must also either restore the old placements or visibly leave them.
        if (putBack)
            EXPECT_EQ(after, before) << name;
        else
            EXPECT_NE(after, before) << name << " changes the layout";
    }
}

// Each setting of a grid is laid out the frame it changes.
TEST(GridLayoutGroup, ASettingChangedBetweenFramesIsLaidOutThatFrame) {
    using engine::GridLayoutGroup;
    using Change = void (*)(GridLayoutGroup & grid);
    // Each new value differs enough from the setup to move or resize a cell, which the last check
    // of the loop relies on.
    const std::pair<const char*, Change> cases[] = {
        {"cell size",
         [](GridLayoutGroup& g) {
             g.SetCellSize({60, 40});
         }},
        {"spacing",
         [](GridLayoutGroup& g) {
             g.SetSpacing({30, 5});
         }},
        {"start corner", [](GridLayoutGroup& g) { g.SetStartCorner(GridLayoutGroup::Corner::LowerRight); }},
        {"start axis", [](GridLayoutGroup& g) { g.SetStartAxis(GridLayoutGroup::StartAxis::Vertical); }},
        {"constraint", [](GridLayoutGroup& g) { g.SetConstraint(GridLayoutGroup::Constraint::Flexible); }},
        {"constraint count", [](GridLayoutGroup& g) { g.SetConstraintCount(3); }},
    };
    for (const auto& [name, change] : cases) {
        engine::Host host;
        auto* group = MakeBox("Group", MakeCanvas(), {0, 0}, {400, 300}, false);
        auto* grid = group->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(2);
        // Three cells in two columns leave the last one alone in a second row. A limit of three
        // columns, for example, brings it up into the first row.
        for (int i = 0; i < 3; ++i) MakeBox("Cell", group, {0, 0}, {10, 10});
        host.StepFrames(2);
        const auto before = Placements(*group);
        change(*grid);
        host.Step(1.f / 60.f);
        const auto after = Placements(*group);
        // As with the row above, an explicit layout after the frame must find nothing left to
        // change.
        grid->Rebuild();
        EXPECT_EQ(after, Placements(*group)) << name;
        EXPECT_NE(after, before) << name << " changes the layout";
    }
}
