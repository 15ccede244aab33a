#include "engine/physics/WorldPoint.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/Transform.h"

namespace engine {

namespace {

std::uint32_t Bits(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
bool PositiveZero(float v) {
    return Bits(v) == 0;
}
bool NegativeZero(float v) {
    return Bits(v) == 0x80000000u;
}
constexpr float kFinite = std::numeric_limits<float>::max();

// Below this the unused columns of the world matrix stay finite, so their products with a
// zero coordinate are zeros: rotation words up to 2 give matrix entries up to 17, and
// 17 * kLimit * kLimit * 4 is below the largest float.
constexpr float kLimit = 1e18f;

bool Bounded(const glm::vec4& v, float limit) {
    return std::abs(v.x) <= limit && std::abs(v.y) <= limit && std::abs(v.z) <= limit &&
           std::abs(v.w) <= limit;
}

// One column of m * c, in the order of glm's matrix product.
glm::vec4 Column(const glm::mat4& m, const glm::vec4& c) {
    return m[0] * c[0] + m[1] * c[1] + m[2] * c[2] + m[3] * c[3];
}

// The local matrix's second column: the rotation's, as glm's mat3_cast, times the scale.
glm::vec4 SecondColumn(const glm::quat& q, const glm::vec3& s) {
    const float qxx = q.x * q.x, qzz = q.z * q.z, qxy = q.x * q.y, qyz = q.y * q.z, qwx = q.w * q.x,
                qwz = q.w * q.z;
    const glm::vec3 r1(2.f * (qxy - qwz), 1.f - 2.f * (qxx + qzz), 2.f * (qyz + qwx));
    return glm::vec4(r1 * s.y, 0.f);
}

}  // namespace

bool WorldPoint::UpOffset(const Transform& t, const glm::vec3& local, glm::vec3& offset) {
    if (t.Parent() || !PositiveZero(local.x) || !PositiveZero(local.z)) return false;
    const glm::quat& q = t.LocalRotation();
    const glm::vec3& s = t.LocalScale();
    if (!Bounded(glm::vec4(q.x, q.y, q.z, q.w), 2.f) || !Bounded(glm::vec4(s, 0.f), kLimit)) return false;
    const glm::vec4 a = SecondColumn(q, s) * local.y;
    for (int k = 0; k < 3; ++k)
        if (!(std::abs(a[k]) <= kFinite)) return false;
    offset = glm::vec3(a);
    return true;
}

glm::vec3 WorldPoint::General(const Transform& t, const glm::vec3& local) {
    if (!PositiveZero(local.x) || !PositiveZero(local.z)) return t.TransformPoint(local);
    const glm::quat& q = t.LocalRotation();
    const glm::vec3& s = t.LocalScale();
    const glm::vec3& p = t.LocalPosition();
    if (!Bounded(glm::vec4(q.x, q.y, q.z, q.w), 2.f) || !Bounded(glm::vec4(s, 0.f), kLimit))
        return t.TransformPoint(local);
    // The local matrix's second column and its fourth.
    glm::vec4 w1 = SecondColumn(q, s), w3(p, 1.f);
    if (const Transform* parent = t.Parent()) {
        const glm::mat4 m = parent->LocalToWorldMatrix();
        for (int k = 0; k < 4; ++k)
            if (!Bounded(glm::vec4(glm::vec3(m[k]), 0.f), kLimit)) return t.TransformPoint(local);
        w1 = Column(m, w1);
        w3 = Column(m, w3);
    }
    // world * (0, y, 0, 1) is (w0 * 0 + w1 * y) + (w2 * 0 + w3 * 1): the first and third terms
    // are zeros, which leave a nonzero sum as it is and decide the sign of a zero one only when
    // both others are -0.
    const glm::vec4 a = w1 * local.y, b = w3 * 1.f;
    for (int k = 0; k < 3; ++k) {
        if (!(std::abs(a[k]) <= kFinite) || !(std::abs(b[k]) <= kFinite)) return t.TransformPoint(local);
        if (NegativeZero(a[k]) && NegativeZero(b[k])) return t.TransformPoint(local);
    }
    return glm::vec3(a) + glm::vec3(b);
}

}  // namespace engine
