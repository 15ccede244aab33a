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
        if (!t.Parent() && Bits(local.x) == 0 && Bits(local.y) == 0 && Bits(local.z) == 0) {
            const glm::quat& q = t.LocalRotation();
            const glm::vec3& s = t.LocalScale();
            const glm::vec3& p = t.LocalPosition();
            constexpr std::uint32_t kTwo = 0x40000000u, kLimitBits = 0x5d5e0b6bu;  // 2 and 1e18
            constexpr std::uint32_t kFiniteBits = 0x7f7fffffu, kNegativeZero = 0x80000000u;
            const bool columns = Magnitude(q.x) <= kTwo && Magnitude(q.y) <= kTwo && Magnitude(q.z) <= kTwo &&
                                 Magnitude(q.w) <= kTwo && Magnitude(s.x) <= kLimitBits &&
                                 Magnitude(s.y) <= kLimitBits && Magnitude(s.z) <= kLimitBits;
            const bool plain = Magnitude(p.x) <= kFiniteBits && Magnitude(p.y) <= kFiniteBits &&
                               Magnitude(p.z) <= kFiniteBits && Bits(p.x) != kNegativeZero &&
                               Bits(p.y) != kNegativeZero && Bits(p.z) != kNegativeZero;
            if (columns && plain) return p;
        }
        return General(t, local);
    }

private:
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
