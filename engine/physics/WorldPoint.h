#pragma once
#include <cstdint>
#include <cstring>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace engine {

// Where a point of an object's local space lies in the world, bit for bit as
// Transform::TransformPoint gives it, for the points colliders place (x and z of +0): only the
// columns of the world matrix that reach the result are computed. Where the cheap form cannot
// tell the result exactly (a zero of unknown sign, values too large to bound) it takes the
// transform's own path.
class WorldPoint {
public:
    static glm::vec3 Of(const Transform& t, const glm::vec3& local) {
        // A root's own centre, the most common, inline: (w0 * 0 + w1 * 0) + (w2 * 0 + p) with
        // finite columns leaves every position word as it is but a -0.
        if (!t.Parent() && IsOrigin(local) && FiniteColumns(t.LocalRotation(), t.LocalScale()) &&
            PlainPosition(t.LocalPosition()))
            return t.LocalPosition();
        return General(t, local);
    }
    // The parts of that test: a local point of +0 words; a rotation and scale whose matrix columns
    // are finite (which depends on them alone); a position of finite words, none of them -0.
    static bool IsOrigin(const glm::vec3& local) {
        return (Bits(local.x) | Bits(local.y) | Bits(local.z)) == 0;
    }
    static bool FiniteColumns(const glm::quat& q, const glm::vec3& s) {
        constexpr std::uint32_t kTwo = 0x40000000u, kLimitBits = 0x5d5e0b6bu;  // 2 and 1e18
        return AllOf(Magnitude(q.x) <= kTwo, Magnitude(q.y) <= kTwo, Magnitude(q.z) <= kTwo,
                     Magnitude(q.w) <= kTwo, Magnitude(s.x) <= kLimitBits, Magnitude(s.y) <= kLimitBits,
                     Magnitude(s.z) <= kLimitBits);
    }
    static bool PlainPosition(const glm::vec3& p) {
        constexpr std::uint32_t kFiniteBits = 0x7f7fffffu, kNegativeZero = 0x80000000u;
        return AllOf(Magnitude(p.x) <= kFiniteBits, Magnitude(p.y) <= kFiniteBits,
                     Magnitude(p.z) <= kFiniteBits, Bits(p.x) != kNegativeZero, Bits(p.y) != kNegativeZero,
                     Bits(p.z) != kNegativeZero);
    }

    // For a root and a local point of +0 x and z: its offset from the object's position, what
    // Of adds to a plain position (PlainPosition) to place it; false where Of would take the
    // transform's own path whatever the position. It depends on the rotation, scale and point
    // alone.
    static bool UpOffset(const Transform& t, const glm::vec3& local, glm::vec3& offset);

private:
    // Every test, joined without branches: each is cheap and which one fails is unpredictable.
    template <typename... Tests>
    static bool AllOf(Tests... tests) {
        return (static_cast<unsigned>(tests) & ...) != 0u;
    }
    static glm::vec3 General(const Transform& t, const glm::vec3& local);
    static std::uint32_t Bits(float v) {
        std::uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    }
    // Ordered as the float's magnitude, a NaN above every finite value and infinity.
    static std::uint32_t Magnitude(float v) { return Bits(v) & 0x7fffffffu; }
};

}  // namespace engine
