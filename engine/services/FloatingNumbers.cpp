/*
 * Floating numbers are stored twice: a history entry that stays as spawned and an active copy that
 * OnFrame moves and fades. Only the active copy expires, measured on unscaled time. The number
 * Spawn returns is a third, independent copy.
 */
#include "engine/services/FloatingNumbers.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/History.h"
#include "engine/core/Time.h"

namespace engine {

FloatingNumber FloatingNumbers::Spawn(const FloatingNumberStyle* style, float value,
                                      const glm::vec3& position) {
    static const FloatingNumberStyle defaults;
    const FloatingNumberStyle& s = style ? *style : defaults;
    FloatingNumber n;
    n.style = s.name;
    n.value = value;
    n.text = s.prefix + fmt::format("{:.{}f}", value, std::max(0, s.decimals));
    n.color = s.color;
    n.origin = n.position = position;
    n.spawnedAt = Time::UnscaledNow();
    n.lifetime = s.lifetime;
    n.riseSpeed = s.riseSpeed;
    AppendToHistory(spawned_, n);
    active_.push_back(n);
    return n;
}

void FloatingNumbers::OnFrame(FramePhase phase) {
    if (phase != FramePhase::Cameras) return;
    double now = Time::UnscaledNow();
    // Expired numbers go first, so a lifetime of zero lasts until the next camera phase.
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [now](const FloatingNumber& n) { return now - n.spawnedAt >= n.lifetime; }),
                  active_.end());
    for (auto& n : active_) {
        float age = static_cast<float>(now - n.spawnedAt);
        // Recomputed from the origin, so frame rate adds no drift.
        n.position = n.origin + glm::vec3(0.f, n.riseSpeed * age, 0.f);
        n.color.a = n.lifetime > 0.f ? std::clamp(1.f - age / n.lifetime, 0.f, 1.f) : 0.f;
    }
}

}  // namespace engine
