#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved signed 16-bit samples.
struct PcmSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    float Seconds() const { return sampleRate > 0 ? static_cast<float>(Frames()) / sampleRate : 0.f; }
};

// Reads RIFF/WAVE files: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, plain or
// extensible headers, one or two channels. Everything is converted to 16 bits.
class WavReader {
public:
    // nullopt with the reason in `why` ("no 'fmt ' chunk", "16-bit data of 3 channels"…).
    static std::optional<PcmSound> Parse(std::span<const std::uint8_t> bytes, std::string& why);
    static std::optional<PcmSound> ReadFile(const std::filesystem::path& file, std::string& why);
};

}  // namespace engine
