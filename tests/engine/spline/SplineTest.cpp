/*
 * Checks the geometry of Spline and the movement of SplineFollower along it. The spline tests
 * build curves whose length or shape is known and compare distance, percent, projection and
 * rotation with it, then edit the points and watch the lookup table being rebuilt. The follower
 * tests share a fixture with a straight spline of 10 units, so a percent is simply the distance
 * divided by 10. They place the follower with SetPercent, move it by hand with Move or by stepping
 * frames, and count the arrivals at both ends.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/Fields.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Creates the spline as a component on a new scene object. Callers construct a Host first and do
// not delete the returned pointer.
engine::Spline* MakeSpline(std::vector<glm::vec3> points,
                           engine::SplineMode mode = engine::SplineMode::CatmullRom) {
    auto* spline = engine::CreateObject("Spline")->AddComponent<engine::Spline>();
    spline->mode = mode;
    spline->SetPoints(std::move(points));
    return spline;
}

// Spreads the points evenly over a circle in the xz plane, from angle 0 to sweep with both ends
// included. The division by count - 1 needs a count of at least 2; 13 points over kPi lie 15
// degrees apart.
std::vector<glm::vec3> ArcPoints(float radius, int count, double sweep) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < count; ++i) {
        double a = sweep * i / (count - 1);
        points.emplace_back(radius * std::cos(a), 0.f, radius * std::sin(a));
    }
    return points;
}

}  // namespace

TEST(Spline, StraightLengthIsTheDistanceInBothModes) {
    engine::Host host;
    for (auto mode : {engine::SplineMode::Linear, engine::SplineMode::CatmullRom}) {
        // Uneven spacing: a curve that overshot between points would come out longer.
        auto* s = MakeSpline({{0, 0, 0}, {1, 0, 0}, {7, 0, 0}, {10, 0, 0}}, mode);
        EXPECT_NEAR(s->Length(), 10.0, 1e-4);
        EXPECT_NEAR(s->EvaluatePositionAtDistance(2.5).x, 2.5f, 1e-4f);
        // Percent counts distance, not control points. Counting points, 0.75 of three segments
        // would be 2.25 segments, which is x = 7.75 instead of 7.5.
        EXPECT_NEAR(s->EvaluatePosition(0.75).x, 7.5f, 1e-4f);
    }
}

TEST(Spline, CurvedLengthFollowsTheArc) {
    engine::Host host;
    auto* curve = MakeSpline(ArcPoints(10.f, 13, kPi));
    EXPECT_NEAR(curve->Length(), 10.0 * kPi, 10.0 * kPi * 0.003);
    // Every evaluated point lies on the circle the control points were taken from.
    for (double p = 0.0; p <= 1.0; p += 0.05)
        EXPECT_NEAR(glm::length(curve->EvaluatePosition(p)), 10.f, 0.04f) << p;

    auto* polygon = MakeSpline(ArcPoints(10.f, 13, kPi), engine::SplineMode::Linear);
    // Twelve chords of 2 * r * sin(half angle), each spanning kPi / 12: about 2.611 each and
    // 31.326 together, a little short of the arc's 31.416.
    double chords = 12 * 2 * 10.0 * std::sin(kPi / 24);
    EXPECT_NEAR(polygon->Length(), chords, 1e-3);
}

TEST(Spline, PercentIsUniformInDistance) {
    engine::Host host;
    auto* s = MakeSpline({{0, 0, 0}, {2, 0, 8}, {9, 0, 9}, {12, 0, 0}});
    double length = s->Length();
    for (double p = 0.0; p < 0.99; p += 0.1) {
        // Over 1% of the length the curve is nearly straight, so the chord stands in for the
        // travelled distance. Equal steps in percent must give equal chords wherever they start,
        // despite the uneven control points.
        double chord = glm::length(s->EvaluatePosition(p + 0.01) - s->EvaluatePosition(p));
        EXPECT_NEAR(chord, 0.01 * length, 0.01 * length * 0.01) << p;
    }
}

TEST(Spline, ProjectFindsTheEvaluatedPercent) {
    engine::Host host;
    auto* s = MakeSpline({{0, 0, 0}, {3, 0, 6}, {8, 1, 5}, {10, 0, -2}, {15, 0, 0}});
    for (double p : {0.0, 0.07, 0.25, 0.5, 0.61, 0.9, 1.0}) {
        engine::SplineSample sample = s->Evaluate(p);
        EXPECT_NEAR(s->Project(sample.position), p, 1e-4) << p;
        // A point beside the curve, off to its side, projects to the same place.
        glm::vec3 side = glm::normalize(glm::cross(sample.tangent, glm::vec3(0, 1, 0)));
        if (p > 0.0 && p < 1.0) {
            EXPECT_NEAR(s->Project(sample.position + 0.2f * side), p, 2e-3) << p;
        }
    }
    // Points beyond either end are held to the range and give 0 or 1, never a percent outside it.
    EXPECT_NEAR(s->Project({-20, 0, 0}), 0.0, 1e-9);
    EXPECT_NEAR(s->Project({40, 0, 0}), 1.0, 1e-9);
}

TEST(Spline, RotationLooksAlongTheCurve) {
    engine::Host host;
    // Both legs are 10 long, so 0.25 is the middle of the leg along +x and 0.75 the middle of the
    // leg along +z. The rotation turns local +z onto the direction of travel and leaves local +y
    // pointing up.
    auto* s = MakeSpline({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, engine::SplineMode::Linear);
    engine::SplineSample first = s->Evaluate(0.25), second = s->Evaluate(0.75);
    EXPECT_NEAR(glm::distance(first.rotation * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::distance(second.rotation * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::distance(first.rotation * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)), 0.f, 1e-5f);
}

TEST(Spline, EvaluationFollowsChangedPoints) {
    engine::Host host;
    auto* s = MakeSpline({{0, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(s->Length(), 10.0, 1e-5);
    s->SetPoint(1, {10, 0, 5});
    EXPECT_NEAR(s->Length(), std::sqrt(125.0), 1e-4);  // noticed without an explicit Rebuild
    s->SetPoints({{0, 0, 0}, {0, 0, 4}});
    EXPECT_NEAR(s->Length(), 4.0, 1e-5);
    // Two points are left, so index 2 is one past the last. SetPoint does not append; it throws.
    EXPECT_THROW(s->SetPoint(2, {1, 1, 1}), std::out_of_range);
    EXPECT_NEAR(s->Length(), 4.0, 1e-5) << "a refused edit changes nothing";
}

TEST(Spline, RebuildKeepsTheTableOfUnchangedPointsAndRereadsWrittenOnes) {
    engine::Host host;
    auto* s = MakeSpline({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    // The stamp identifies the built table: it stays while the table is kept and changes when a
    // new one is made. Neither an explicit Rebuild nor setting equal points may change it.
    const std::uint64_t stamp = s->BuildStamp();
    s->Rebuild();
    s->SetPoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    EXPECT_EQ(s->BuildStamp(), stamp) << "the same points answer the same";

    // Points written as content writes them, behind the table's back: Rebuild reads them.
    std::vector<engine::ContentError> errors;
    engine::ReadContext ctx("test", errors, nullptr);
    engine::ReadFields(nlohmann::json{{"points", {{0, 0, 0}, {0, 0, 4}}}}, s,
                       engine::FieldsOf<engine::Spline>(), ctx);
    ASSERT_TRUE(errors.empty());
    s->Rebuild();
    EXPECT_NE(s->BuildStamp(), stamp);
    EXPECT_NEAR(s->Length(), 4.0, 1e-5);
    const std::uint64_t written = s->BuildStamp();
    // The points stay as they are, so only the resolution can account for the new stamp.
    s->samplesPerSegment = 8;
    s->Rebuild();
    EXPECT_NE(s->BuildStamp(), written) << "a new resolution is a new table";
}

TEST(Spline, DegenerateSplinesEvaluateSafely) {
    engine::Host host;
    auto* empty = MakeSpline({});
    empty->transform().SetPosition({1, 2, 3});
    EXPECT_EQ(empty->Length(), 0.0);
    // With no points there is no curve to evaluate, and the answer is the position of the spline's
    // own object.
    EXPECT_EQ(empty->EvaluatePosition(0.5), glm::vec3(1, 2, 3));
    EXPECT_EQ(empty->Project({5, 5, 5}), 0.0);

    auto* single = MakeSpline({{4, 0, 4}});
    EXPECT_EQ(single->EvaluatePosition(1.0), glm::vec3(4, 0, 4));

    // Repeated control points give no zero tangents and no NaNs.
    auto* repeated = MakeSpline({{0, 0, 0}, {0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 5}});
    // The distinct points are two legs of 5. The wide tolerance leaves room for the curve to round
    // or overshoot the corner.
    EXPECT_NEAR(repeated->Length(), 10.0, 0.6);
    // A step of 0.125 is exact in binary, so the loop reaches p = 1.0 itself and checks the end as
    // well.
    for (double p = 0.0; p <= 1.0; p += 0.125) {
        engine::SplineSample sample = repeated->Evaluate(p);
        EXPECT_FALSE(std::isnan(sample.position.x) || std::isnan(sample.tangent.x)) << p;
        EXPECT_NEAR(glm::length(sample.tangent), 1.f, 1e-4f) << p;
    }
}

namespace {

// The host is a member so that it exists before SetUp creates objects in it, and it lives as long
// as the test.
struct SplineFollowerTest : ::testing::Test {
    engine::Host host;
    engine::Spline* spline = nullptr;
    engine::SplineFollower* follower = nullptr;
    int beginnings = 0;
    int ends = 0;

    void SetUp() override {
        spline = MakeSpline({{0, 0, 0}, {10, 0, 0}}, engine::SplineMode::Linear);
        follower = engine::CreateObject("Unit")->AddComponent<engine::SplineFollower>();
        // Following is off so that a stepped frame does not travel; a test moves the follower by
        // hand or turns this on itself.
        follower->follow = false;
        follower->SetSpline(spline);
        follower->onBeginningReached.Add(engine::DelegateKey::Explicit(this, 0), [this] { ++beginnings; });
        // Both keys use the fixture's address, and the second argument tells the two subscriptions
        // apart.
        follower->onEndReached.Add(engine::DelegateKey::Explicit(this, 1), [this] { ++ends; });
    }
};

}  // namespace

TEST_F(SplineFollowerTest, BackwardFromTheEndReachesTheBeginningOnce) {
    follower->direction = engine::SplineDirection::Backward;
    follower->SetPercent(1.0);
    EXPECT_EQ(ends, 0);  // being placed at an end is no arrival
    EXPECT_NEAR(follower->transform().Position().x, 10.f, 1e-5f);

    follower->follow = true;
    follower->followSpeed = 3.f;
    host.StepFrames(190);  // 9.5 of the 10 units
    EXPECT_EQ(beginnings, 0);
    // 400 more frames at this speed would cover 20 units where 0.5 are left. The follower spends
    // most of them standing at the beginning, which must not raise the event again.
    host.StepFrames(400);
    EXPECT_EQ(beginnings, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_DOUBLE_EQ(follower->Percent(), 0.0);
    EXPECT_NEAR(follower->transform().Position().x, 0.f, 1e-5f);
    // Facing the way it travels.
    EXPECT_NEAR(glm::distance(follower->transform().Forward(), glm::vec3(-1, 0, 0)), 0.f, 1e-5f);
}

TEST_F(SplineFollowerTest, ForwardEndIsRaisedOncePerArrival) {
    follower->Move(9.0);
    EXPECT_EQ(ends, 0);
    // From 9 a move of 5 would lead to 14; it is cut off at 10 and still counts as one arrival.
    follower->Move(5.0);  // overshoot stops at the end
    EXPECT_EQ(ends, 1);
    EXPECT_DOUBLE_EQ(follower->Percent(), 1.0);
    // Pushing further against the end, or not moving at all, is no new arrival. The follower has
    // to leave the end before the event can be raised again.
    follower->Move(1.0);
    follower->Move(0.0);
    EXPECT_EQ(ends, 1);
    follower->Move(-2.0);  // leaves the end
    follower->Move(2.0);   // and arrives again
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(beginnings, 0);
}

TEST_F(SplineFollowerTest, StandingAHairFromAnEndArrivesThere) {
    // Each case is one placement followed by two moves of zero. A percent within a hair of an end
    // becomes exactly that end and raises its event once, so the second move adds nothing. Placed
    // at -0.0 the follower already stands at the beginning, so no event is due.
    const struct {
        double placed;
        int beginnings, ends;
        double percent;
    } cases[] = {{1.0 - 1e-10, 0, 1, 1.0}, {1e-10, 1, 0, 0.0}, {-0.0, 0, 0, 0.0}, {0.5, 0, 0, 0.5}};
    for (const auto& c : cases) {
        // The follower and its counters are shared by the cases, so the counts start again for
        // each one.
        beginnings = ends = 0;
        follower->SetPercent(c.placed);
        follower->Move(0.0);
        follower->Move(0.0);
        EXPECT_EQ(beginnings, c.beginnings) << c.placed;
        EXPECT_EQ(ends, c.ends) << c.placed;
        EXPECT_EQ(follower->Percent(), c.percent) << c.placed;
        // -0.0 compares equal to 0.0, so the check above would let it through; only the sign bit
        // shows the difference.
        EXPECT_FALSE(std::signbit(follower->Percent())) << c.placed;
    }
}

TEST_F(SplineFollowerTest, MoveTravelsByDistanceInItsDirection) {
    const engine::SplineSample& r = follower->Move(2.5);
    EXPECT_DOUBLE_EQ(follower->Percent(), 0.25);
    EXPECT_NEAR(r.position.x, 2.5f, 1e-5f);
    // The returned reference is the follower's own stored result and not a separate copy.
    EXPECT_EQ(&r, &follower->Result());
    EXPECT_NEAR(follower->transform().Position().x, 2.5f, 1e-5f);

    follower->direction = engine::SplineDirection::Backward;
    follower->Move(1.0);
    // A positive distance goes in the follower's direction, so backward it is subtracted: 2.5 - 1
    // = 1.5 of 10 units.
    EXPECT_DOUBLE_EQ(follower->Percent(), 0.15);

    follower->offset = {1, 2, 0};  // right of and above the travel direction
    follower->SetPercent(0.5);
    // Facing -x with +y up, the right-hand side is world +z. The offset {1, 2, 0} from (5, 0, 0)
    // therefore ends at (5, 2, 1).
    EXPECT_NEAR(glm::distance(follower->transform().Position(), glm::vec3(5, 2, 1)), 0.f, 1e-5f);
}

TEST_F(SplineFollowerTest, FollowingUsesScaledTime) {
    follower->follow = true;
    follower->followSpeed = 2.f;
    engine::Time::SetTimeScale(0.5f);
    host.StepFrames(60);
    EXPECT_NEAR(follower->Percent(), 0.1, 1e-4);  // 1 s real = 0.5 s game = 1 unit
    engine::Time::SetTimeScale(0.f);
    host.StepFrames(60);
    EXPECT_NEAR(follower->Percent(), 0.1, 1e-4);
}

TEST_F(SplineFollowerTest, ReassignedSplineIsFollowedFromTheSamePercent) {
    follower->SetPercent(0.5);
    auto* other = MakeSpline({{0, 0, 0}, {0, 0, 20}}, engine::SplineMode::Linear);
    follower->SetSpline(other);
    // Half of the new 20 units is z = 10. SetSpline alone puts the object there, with no Move
    // needed, and the remaining 10 units then lead to the end.
    EXPECT_NEAR(glm::distance(follower->transform().Position(), glm::vec3(0, 0, 10)), 0.f, 1e-5f);
    follower->Move(10.0);
    EXPECT_EQ(ends, 1);
}

TEST_F(SplineFollowerTest, StandingStillItFollowsTheSplineAndKeepsItsPlace) {
    struct Case {
        const char* name;
        std::function<void(engine::Spline&)> edit;
    };
    const Case cases[] = {
        {"points changed in place",
         [](engine::Spline& s) {
             s.SetPoint(1, {0, 0, 10});
         }},
        {"points replaced and rebuilt",
         [](engine::Spline& s) {
             s.SetPoints({{0, 0, 0}, {0, 4, 0}});
         }},
        {"a point added",
         [](engine::Spline& s) {
             std::vector<glm::vec3> more = s.Points();
             more.push_back({10, 0, 10});
             s.SetPoints(std::move(more));
         }},
        {"the mode changed",
         [](engine::Spline& s) {
             s.SetPoints({{0, 0, 0}, {1, 0, 3}, {10, 0, 0}});
             s.mode = engine::SplineMode::CatmullRom;
         }},
    };
    for (const Case& c : cases) {
        // All cases edit the same spline, so its mode and points are put back before each one.
        spline->mode = engine::SplineMode::Linear;
        spline->SetPoints({{0, 0, 0}, {1, 0, 3}, {10, 0, 0}});
        follower->SetPercent(0.5);
        follower->Move(0.0);
        const glm::vec3 before = follower->transform().Position();
        c.edit(*spline);
        // A move of zero must evaluate the spline anew. A follower that skipped the work because
        // it is not travelling would stay at the old position.
        follower->Move(0.0);
        const glm::vec3 expected = spline->EvaluatePosition(0.5);
        // Guards the case itself: if the edit left the middle of the spline where it was, the
        // check below would pass even for a follower that ignored the edit.
        EXPECT_GT(glm::distance(before, expected), 0.1f) << c.name << ": the edit moves the point";
        EXPECT_NEAR(glm::distance(follower->transform().Position(), expected), 0.f, 1e-5f) << c.name;
    }
    // Moved away by something else, a follower that does not travel is put back on its spline.
    spline->SetPoints({{0, 0, 0}, {10, 0, 0}});
    // The mode is still CatmullRom from the last case, but two points give a straight line, so the
    // middle is (5, 0, 0).
    follower->SetPercent(0.5);
    follower->transform().SetPosition({3, 3, 3});
    follower->Move(0.0);
    EXPECT_NEAR(glm::distance(follower->transform().Position(), glm::vec3(5, 0, 0)), 0.f, 1e-5f);
}

TEST_F(SplineFollowerTest, StandingStillUnderAMovedParentItStaysOnTheSpline) {
    auto* grandparent = engine::CreateObject("Base");
    auto* parent = engine::CreateObject("Container", grandparent);
    follower->sceneObject().transform().SetParent(&parent->transform());
    follower->offset = {0, 1, 0};
    follower->SetPercent(0.5);
    // The spline hangs under neither parent, so the expected world position stays the same
    // whatever the parents do.
    const glm::vec3 onSpline(5, 1, 0);
    struct Case {
        const char* name;
        std::function<void()> edit;
        glm::vec3 expected;
    };
    // The edits add up: every case starts with the parents, offset and direction the earlier ones
    // left. The doubled scale must not stretch the offset, which still lifts the follower by 1
    // unit. Turning the direction does not change the position, as the offset is purely vertical
    // by then; the facing is checked after the loop.
    const Case cases[] = {
        {"parent moved",
         [&] {
             parent->transform().SetPosition({3, 0, 0});
         },
         onSpline},
        {"grandparent turned",
         [&] { grandparent->transform().SetRotation(glm::angleAxis(1.f, glm::vec3(0, 1, 0))); }, onSpline},
        {"grandparent scaled",
         [&] {
             grandparent->transform().SetLocalScale({2, 2, 2});
         },
         onSpline},
        {"offset changed",
         [&] {
             follower->offset = {0, 2, 0};
         },
         glm::vec3(5, 2, 0)},
        {"direction turned", [&] { follower->direction = engine::SplineDirection::Backward; },
         glm::vec3(5, 2, 0)},
        {"the object moved",
         [&] {
             follower->transform().SetLocalPosition({9, 9, 9});
         },
         glm::vec3(5, 2, 0)},
    };
    for (const Case& c : cases) {
        // Settles the follower first, so that the second move has only this case's edit to react
        // to.
        follower->Move(0.0);
        c.edit();
        follower->Move(0.0);
        EXPECT_NEAR(glm::distance(follower->transform().Position(), c.expected), 0.f, 1e-4f) << c.name;
    }
    const glm::vec3 forward = follower->transform().Rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::distance(forward, glm::vec3(-1, 0, 0)), 0.f, 1e-4f) << "faces back along the spline";
}

TEST(SplineFollower, WithoutASplineItWarnsOnceAndStays) {
    engine::Host host;
    engine::Log::Clear();
    auto* f = engine::CreateObject("Lost")->AddComponent<engine::SplineFollower>();
    f->transform().SetPosition({3, 0, 0});
    // Five frames and one manual move all find no spline, yet together they log a single warning.
    host.StepFrames(5);
    f->Move(4.0);
    EXPECT_EQ(f->transform().Position(), glm::vec3(3, 0, 0));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1);
}

TEST(SplineFollower, ContentSetsUpSplineAndFollower) {
    engine::Host host(engine::Host::Settings{PATHRIFT_TEST_FIXTURES "/spline", {}, 0});
    ASSERT_TRUE(host.Scenes().LoadScene("Lane"));
    host.Step(1.f / 60.f);
    auto* scene = host.Scenes().GetSceneByName("Lane");
    ASSERT_NE(scene, nullptr);
    engine::SplineFollower* f = nullptr;
    // Takes whichever root object carries a follower; with several, the last one wins.
    for (auto* root : scene->Roots())
        if (auto* c = root->GetComponent<engine::SplineFollower>()) f = c;
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->spline);
    EXPECT_EQ(f->spline->mode, engine::SplineMode::Linear);
    EXPECT_EQ(f->direction, engine::SplineDirection::Backward);
    EXPECT_DOUBLE_EQ(f->Percent(), 0.5);
    EXPECT_NEAR(glm::distance(f->transform().Position(), glm::vec3(5, 1, 0)), 0.f, 1e-5f);
}
