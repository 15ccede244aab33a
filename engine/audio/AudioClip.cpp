#include "engine/audio/AudioClip.h"

#include <filesystem>

#include "engine/core/ReadContext.h"

namespace engine {

std::string AudioClip::Name() const {
    if (!name.empty()) return name;
    return std::filesystem::path(AssetPath()).stem().string();
}

void AudioClip::OnLoaded(ReadContext& ctx) {
    if (length < 0.f) ctx.Error("length must not be negative");
}

}  // namespace engine
