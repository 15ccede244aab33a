#pragma once
#include <array>
#include <utility>
#include <vector>

#include "engine/core/HostSystem.h"

namespace engine {

enum class HapticPreset { Selection, Success, Failure, MediumImpact };
constexpr auto EnumEntries(HapticPreset) {
    return std::array{
        std::pair{HapticPreset::Selection, "Selection"}, std::pair{HapticPreset::Success, "Success"},
        std::pair{HapticPreset::Failure, "Failure"}, std::pair{HapticPreset::MediumImpact, "MediumImpact"}};
}

struct HapticRecord {
    HapticPreset preset;
    long frame = 0;
    double at = 0.0;  // real seconds
};

// The device's preset vibrations. Headless, each request is recorded; a front end may play them.
class Haptics : public HostSystem {
public:
    void Play(HapticPreset preset);
    const std::vector<HapticRecord>& Played() const { return played_; }
    int Count(HapticPreset preset) const;
    void Clear() { played_.clear(); }

private:
    std::vector<HapticRecord> played_;
};

}  // namespace engine
