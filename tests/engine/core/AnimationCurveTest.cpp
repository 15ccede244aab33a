/*
 * Checks the value of an animation curve at given times and how curves are read from JSON. The
 * first test evaluates curves built in code, inside and outside their key range. The second goes
 * through Read(), which parses a text, hands it to the curve's codec and returns the errors
 * collected on the way. It covers key lists, a preset name, a round trip through Write, and curves
 * that must be refused.
 */
#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/ReadContext.h"

namespace {

using engine::AnimationCurve;
using engine::CurveWrapMode;

TEST(AnimationCurveTest, EvaluatesKeysHermiteSegmentsAndWrapsOutside) {
    // 0 → 1 over 1 s leaving at slope 3 and arriving flat, then flat down to 0 at 2 s.
    const AnimationCurve shaped({{0.f, 0.f, 0.f, 3.f}, {1.f, 1.f, 0.f, 0.f}, {2.f, 0.f, 0.f, 0.f}});
    AnimationCurve loop = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    // Both ends get the mode, so times before the first key wrap too: -0.25 becomes 0.75 in a loop
    // and 0.25 in a ping-pong.
    loop.preWrapMode = loop.postWrapMode = CurveWrapMode::Loop;
    AnimationCurve pingPong = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    pingPong.preWrapMode = pingPong.postWrapMode = CurveWrapMode::PingPong;
    struct Case {
        const char* name;
        // A reference, so the curves have to be named locals that outlive the table.
        const AnimationCurve& curve;
        float t;
        float value;
    };
    const AnimationCurve linear = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    const AnimationCurve empty;
    // With a single key its value holds at whatever time, and its tangents have no effect.
    const AnimationCurve single({{0.5f, 7.f, 1.f, 1.f}});
    const Case cases[] = {
        {"linear at a key", linear, 1.f, 1.f},
        {"linear between", linear, 0.25f, 0.25f},
        {"linear clamped before", linear, -3.f, 0.f},
        {"linear clamped after", linear, 4.f, 1.f},
        {"ease in-out between", ease, 0.25f, 0.15625f},  // 3s² − 2s³
        {"ease in-out middle", ease, 0.5f, 0.5f},
        {"tangents shape the segment", shaped, 0.5f, 0.875f},  // h10·3 + h01
        {"second segment at its middle", shaped, 1.5f, 0.5f},
        {"middle key exactly", shaped, 1.f, 1.f},
        {"loop after", loop, 1.25f, 0.25f},
        {"loop before", loop, -0.25f, 0.75f},
        {"loop far after", loop, 7.5f, 0.5f},
        {"ping-pong coming back", pingPong, 1.25f, 0.75f},
        {"ping-pong second pass", pingPong, 2.25f, 0.25f},
        {"ping-pong before", pingPong, -0.25f, 0.25f},
        {"no keys", empty, 0.3f, 0.f},
        {"one key", single, -9.f, 7.f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.value, 1e-5f) << c.name;
}

// Errors are collected in the context and returned, and the curve is changed in place. The caller
// can therefore check both what was reported and what was left in the curve.
std::vector<engine::ContentError> Read(const char* text, AnimationCurve& curve) {
    std::vector<engine::ContentError> errors;
    engine::ReadContext ctx("test.json", errors, nullptr);
    engine::Codec<AnimationCurve>::Read(engine::Json::parse(text), curve, ctx);
    return errors;
}

TEST(AnimationCurveTest, LoadsKeysOrPresetsAndRejectsBadCurvesWhole) {
    AnimationCurve curve;
    EXPECT_TRUE(Read(R"({"keys": [{"time": 0, "value": 1}, {"time": 2, "value": 3, "inTangent": 1}],
                        "postWrapMode": "PingPong"})",
                     curve)
                    .empty());
    ASSERT_EQ(curve.Keys().size(), 2u);
    // The out tangent was not given and reads as 0, just as the missing preWrapMode below stays at
    // Clamp.
    EXPECT_EQ(curve.Keys()[1], (engine::CurveKey{2.f, 3.f, 1.f, 0.f}));
    EXPECT_EQ(curve.postWrapMode, CurveWrapMode::PingPong);
    EXPECT_EQ(curve.preWrapMode, CurveWrapMode::Clamp);
    const AnimationCurve written = curve;
    AnimationCurve back;
    // The string made by dump() lives until the end of the full expression, so its c_str() stays
    // valid during Read.
    EXPECT_TRUE(Read(engine::Codec<AnimationCurve>::Write(written).dump().c_str(), back).empty());
    EXPECT_EQ(back, written);

    EXPECT_TRUE(Read(R"("EaseInOut")", curve).empty());
    EXPECT_EQ(curve, AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f));

    struct Case {
        const char* json;
        const char* pointer;
        const char* message;
    };
    const Case bad[] = {
        {R"({"keys": [{"time": 1}, {"time": 1}]})", "/keys/1",
         "key time 1 is not after the previous key's 1"},
        {R"({"keys": [{"time": 0, "slope": 1}]})", "/keys/0/slope", ""},
        {R"({"keys": [], "wrap": "Loop"})", "/wrap",
         "unknown curve field (expected keys, preWrapMode or postWrapMode)"},
        {R"({"keys": [], "postWrapMode": "Bounce"})", "/postWrapMode", ""},
        {R"("Bouncy")", "",
         "unknown curve 'Bouncy' (expected Linear, EaseInOut, Constant or an object of keys)"},
        {R"(3)", "", "expected a curve: an object with \"keys\", or a preset name"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.json);
        // Starts from a known curve, so that a half-applied load would show.
        AnimationCurve kept = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
        const auto errors = Read(c.json, kept);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0].pointer, c.pointer);
        // An empty message means that the wording is not checked, just the place of the error.
        if (*c.message) {
            EXPECT_EQ(errors[0].message, c.message);
        }
        // The first key of this case is valid by itself, yet it must not be kept once the second
        // one fails.
        if (std::string(c.pointer) == "/keys/1") {
            EXPECT_EQ(kept, AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f));
        }
    }
}

}  // namespace
