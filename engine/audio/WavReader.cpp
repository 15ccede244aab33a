/*
 * Decodes WAV data into interleaved 16-bit samples, whatever the stored sample width. ReadFile
 * loads the whole file into memory and leaves the rest to Parse, which first walks the chunks to
 * find format and data, then validates the format, and only then converts sample by sample. Any
 * failure returns nullopt with the reason in `why`, which is left untouched on success. Data of
 * zero bytes is not a failure here: it gives a sound without samples.
 */
#include "engine/audio/WavReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Built byte by byte because WAV is little-endian and fields may be unaligned; this works on any
// host. Bytes 44 AC 00 00 (hex) give 44100.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::int16_t FromFloat(float v) {
    // NaN would pass through the clamp and has no integer value, so it becomes silence.
    if (std::isnan(v)) return 0;
    v = std::clamp(v, -1.f, 1.f);
    // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767.
    return static_cast<std::int16_t>(std::lround(v * 32767.f));
}

// One sample of `bytesPerSample` bytes at p, as 16 bits.
std::int16_t Sample(const std::uint8_t* p, int bytesPerSample, bool isFloat) {
    if (isFloat) {
        float f;
        std::uint32_t bits = U32(p);
        std::memcpy(&f, &bits, sizeof f);
        return FromFloat(f);
    }
    switch (bytesPerSample) {
        case 1:
            // 8-bit WAV samples are unsigned with silence at 128: 0 gives -32768, 128 gives 0 and
            // 255 gives 32512.
            return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) * 256);
        case 2:
            return static_cast<std::int16_t>(U16(p));
        case 3:
            // The high bytes come last in little-endian data, so skipping the first byte keeps the
            // top 16 of 24 bits; the low bits are cut off, not rounded.
            return static_cast<std::int16_t>(U16(p + 1));
        default:
            return static_cast<std::int16_t>(U16(p + 2));
    }
}

}  // namespace

std::optional<PcmSound> WavReader::Parse(std::span<const std::uint8_t> bytes, std::string& why) {
    const std::uint8_t* b = bytes.data();
    const std::size_t size = bytes.size();
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        why = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    bool haveFormat = false;
    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    // Starts after the 12-byte RIFF header. Unknown chunks are skipped, a repeated chunk replaces
    // the earlier one, and fewer than 8 bytes at the end are ignored. The loop condition also
    // keeps `left` from going below zero.
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::uint32_t chunkSize = U32(b + at + 4);
        const std::uint8_t* body = b + at + 8;
        const std::size_t left = size - at - 8;
        if (chunkSize > left) {
            why = fmt::format("chunk '{}' at byte {} runs past the end of the file",
                              std::string(reinterpret_cast<const char*>(b + at), 4), at);
            return std::nullopt;
        }
        if (std::memcmp(b + at, "fmt ", 4) == 0) {
            if (chunkSize < 16) {
                why = "the 'fmt ' chunk is too short";
                return std::nullopt;
            }
            format = U16(body);
            channels = U16(body + 2);
            rate = U32(body + 4);
            blockAlign = U16(body + 12);
            bits = U16(body + 14);
            if (format == kFormatExtensible) {
                if (chunkSize < 40) {
                    why = "the extensible 'fmt ' chunk is too short";
                    return std::nullopt;
                }
                format = U16(body + 24);  // the first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(b + at, "data", 4) == 0) {
            data = body;
            dataSize = chunkSize;
        }
        // A chunk at byte 12 with 5 bytes of body takes 8 + 5 + 1, so the next one starts at 26.
        at += 8 + chunkSize + (chunkSize & 1u);  // chunks are padded to even sizes
    }
    // Checked after the whole walk, so the two chunks may come in either order.
    if (!haveFormat) {
        why = "no 'fmt ' chunk";
        return std::nullopt;
    }
    if (!data) {
        why = "no 'data' chunk";
        return std::nullopt;
    }
    const bool isFloat = format == kFormatFloat;
    if (format != kFormatPcm && !isFloat) {
        why = fmt::format("sample format {} is neither integer PCM nor float", format);
        return std::nullopt;
    }
    if ((isFloat && bits != 32) || (!isFloat && (bits == 0 || bits > 32 || bits % 8 != 0))) {
        why = fmt::format("{}-bit {} samples are not supported", bits, isFloat ? "float" : "integer");
        return std::nullopt;
    }
    if (channels < 1 || channels > 2) {
        why = fmt::format("{} channels (only mono and stereo play)", channels);
        return std::nullopt;
    }
    if (rate < 1000 || rate > 192000) {
        why = fmt::format("sample rate {} Hz is out of range", rate);
        return std::nullopt;
    }
    const int bytesPerSample = bits / 8;
    // 16-bit stereo needs a block of 4. Bits and channels are already known to be non-zero, so a
    // match also rules out a zero divisor in the next check.
    if (blockAlign != bytesPerSample * channels) {
        why =
            fmt::format("block size {} does not match {} channel(s) of {} bits", blockAlign, channels, bits);
        return std::nullopt;
    }
    if (dataSize % blockAlign != 0) {
        why = fmt::format("the data ({} bytes) is not a whole number of frames", dataSize);
        return std::nullopt;
    }

    PcmSound sound;
    sound.sampleRate = static_cast<int>(rate);
    sound.channels = channels;
    // Counts samples over all channels, not frames: 400 bytes of 16-bit stereo are 200 samples in
    // 100 frames.
    const std::size_t count = dataSize / static_cast<std::size_t>(bytesPerSample);
    sound.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        sound.samples[i] =
            Sample(data + i * static_cast<std::size_t>(bytesPerSample), bytesPerSample, isFloat);
    return sound;
}

std::optional<PcmSound> WavReader::ReadFile(const std::filesystem::path& file, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = fmt::format("cannot open '{}'", file.generic_string());
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(bytes, why);
}

}  // namespace engine
