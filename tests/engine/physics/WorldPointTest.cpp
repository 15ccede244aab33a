/*
 * Checks that engine::WorldPoint::Of yields the same float bits as Transform::TransformPoint. Over
 * 400 rounds the test poses a root or its child, mixing random values with signed zeros, infinity,
 * NaN and very large numbers, and hands nine local points per pose to ExpectSameBits. That helper
 * takes TransformPoint as the reference and, where an offset is given, also checks offset plus
 * local position.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/Host.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/WorldPoint.h"

namespace {

// Comparing bits tells 0 from -0, which == calls equal, and lets a NaN match a NaN of the same
// pattern, which == never does.
std::uint32_t Bits(float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

void ExpectSameBits(const engine::Transform& t, const glm::vec3& local, const char* what) {
    const glm::vec3 want = t.TransformPoint(local);
    const glm::vec3 got = engine::WorldPoint::Of(t, local);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Bits(got[k]), Bits(want[k]))
            << what << " axis " << k << ": " << got[k] << " against " << want[k];
    // A root's offset, where it is told, added to a plain position gives the same point.
    glm::vec3 offset;
    if (!engine::WorldPoint::UpOffset(t, local, offset) ||
        !engine::WorldPoint::PlainPosition(t.LocalPosition()))
        return;
    const glm::vec3 placed = offset + t.LocalPosition();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Bits(placed[k]), Bits(want[k]))
            << what << " by its offset, axis " << k << ": " << placed[k] << " against " << want[k];
}

glm::quat SomeRotation() {
    return glm::normalize(glm::quat(engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f),
                                    engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f)));
}

// Random poses, with and without a parent, and the signed zeros and extremes the cheap form has
// to hand back to the matrix.
TEST(WorldPoint, MatchesTheWorldMatrixBitForBit) {
    engine::Host host;
    engine::Random::InitState(11);
    auto* root = engine::CreateObject("root");
    auto* child = engine::CreateObject("child");
    child->transform().SetParent(&root->transform());
    const float zero = 0.f, negZero = -0.f, huge = 3e30f, inf = std::numeric_limits<float>::infinity(),
                nan = std::numeric_limits<float>::quiet_NaN();
    const glm::vec3 locals[] = {{0, 0, 0},     {0, 1, 0}, {0, -0.5f, 0},   {negZero, 1, 0}, {0, 1, negZero},
                                {0.25f, 1, 0}, {0, 0, 2}, {0, negZero, 0}, {0, huge, 0}};
    // Odd rounds test the child under a freshly posed root; even rounds test the root itself,
    // whose pose is then overwritten below.
    for (int round = 0; round < 400; ++round) {
        auto* t = round % 2 ? &child->transform() : &root->transform();
        root->transform().SetLocalPosition({engine::Random::Range(-50.f, 50.f),
                                            engine::Random::Range(-2.f, 2.f),
                                            engine::Random::Range(-50.f, 50.f)});
        root->transform().SetLocalRotation(round % 3 ? SomeRotation() : glm::quat(1, 0, 0, 0));
        root->transform().SetLocalScale(round % 5 ? glm::vec3(1.f) : glm::vec3(2.f, 0.5f, -1.f));
        glm::vec3 p{engine::Random::Range(-50.f, 50.f), 0, engine::Random::Range(-50.f, 50.f)};
        // Positions on the axes' zeros, of both signs, and out of range.
        if (round % 7 == 1) p = {zero, negZero, zero};
        if (round % 7 == 2) p = {negZero, 0, negZero};
        if (round % 7 == 3) p.y = huge;
        // The moduli 7, 11 and 13 share no factor, so special values also meet: round 15 has 15 %
        // 7 = 1 and 15 % 11 = 4, giving p = (inf, -0, 0).
        if (round % 11 == 4) p.x = inf;
        if (round % 13 == 5) p.z = nan;
        t->SetLocalPosition(p);
        t->SetLocalRotation(round % 4 ? SomeRotation() : glm::quat(1, 0, 0, 0));
        glm::vec3 s(1.f);
        // Remainders 1 and 3 fall on odd rounds, so on the child only, and remainder 2 on the root
        // only. Changing a modulus changes which transform meets which scale.
        if (round % 6 == 1) s = {engine::Random::Range(0.1f, 3.f), engine::Random::Range(0.1f, 3.f), 1};
        if (round % 6 == 2) s = {1, 0, 1};
        if (round % 6 == 3) s = {-1, negZero, 2e30f};
        t->SetLocalScale(s);
        for (const glm::vec3& local : locals) ExpectSameBits(*t, local, round % 2 ? "child" : "root");
    }
}

}  // namespace
