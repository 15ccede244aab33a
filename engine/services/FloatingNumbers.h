#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/HostSystem.h"
#include "engine/services/FloatingNumberStyle.h"

namespace engine {

struct FloatingNumber {
    std::string style;
    float value = 0.f;
    std::string text;
    Color color;
    glm::vec3 origin{0.f};
    glm::vec3 position{0.f};  // rises from origin while shown
    double spawnedAt = 0.0;   // real seconds
    float lifetime = 1.f;
    float riseSpeed = 1.f;
};

// Shows numbers that float up from a world position and fade out, on real time. Every spawn is
// recorded; the ones still shown are in Active().
class FloatingNumbers : public HostSystem {
public:
    // A null style uses the defaults of FloatingNumberStyle.
    FloatingNumber Spawn(const FloatingNumberStyle* style, float value, const glm::vec3& position);

    const std::vector<FloatingNumber>& Spawned() const { return spawned_; }
    const std::vector<FloatingNumber>& Active() const { return active_; }

    void OnFrame(FramePhase phase) override;
    int Order() const override { return 100; }

private:
    std::vector<FloatingNumber> spawned_;
    std::vector<FloatingNumber> active_;
};

}  // namespace engine
