/*
 * Keeps four words of global generator state, seeded with 0 at start-up and again on each
 * InitState call. NextUInt advances that state and the other draws derive from it, so every draw
 * shifts the results of later ones.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {
std::uint32_t s[4];

bool seeded = [] {
    Random::InitState(0);
    return true;
}();
}  // namespace

void Random::InitState(std::uint32_t seed) {
    // Spread the seed over the four words like a Mersenne-twister initialisation does.
    s[0] = seed;
    // Adding i keeps the state from being all zero, where xorshift would stick: seed 0 gives s[1]
    // = 1.
    for (int i = 1; i < 4; ++i)
        s[i] = 1812433253u * (s[i - 1] ^ (s[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
    (void)seeded;
}

std::uint32_t Random::NextUInt() {
    std::uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracting in 64 bits avoids int overflow; Range(-2, 3) has span 5 and yields -2 to 2.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
}

float Random::Value() {
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

glm::vec2 Random::InsideUnitCircle() {
    float angle = Value() * 6.2831853f;
    // The square root spreads points evenly over the area instead of crowding the centre.
    float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace engine
