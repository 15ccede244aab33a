/*
 * Turns a clip's content fields into playable sound. Loading checks the file path, decodes the WAV
 * under the asset root and takes the length from the samples; each failure is reported through the
 * read context and leaves the clip without new sound.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/AssetDatabase.h"
#include "engine/core/ReadContext.h"

namespace engine {

namespace fs = std::filesystem;

std::string AudioClip::Name() const {
    if (!name.empty()) return name;
    // The stem drops folder and last extension: "ui/click.json" gives "click".
    return fs::path(AssetPath()).stem().string();
}

void AudioClip::SetSound(PcmSound sound) {
    // The length has to be read before the sound is moved from.
    length = sound.Seconds();
    sound_ = std::make_shared<const PcmSound>(std::move(sound));
}

void AudioClip::OnLoaded(ReadContext& ctx) {
    if (length < 0.f) ctx.Error("length must not be negative");
    if (file.empty()) return;
    ReadContext::Scope at(ctx, "file");
    // Normalising first exposes paths that climb out: "audio/../../x.wav" becomes "../x.wav" and
    // is refused, while "audio/../x.wav" becomes "x.wav" and passes.
    const fs::path relative = fs::path(file).lexically_normal();
    if (relative.is_absolute() || file.find('\\') != std::string::npos || relative.empty() ||
        *relative.begin() == "..") {
        ctx.Error(fmt::format("sound file '{}' must be a path inside content/ with '/'", file));
        return;
    }
    if (relative.extension() != ".wav") {
        ctx.Error(fmt::format("sound file '{}' must be a .wav file", file));
        return;
    }
    // Without an asset database there is no root to read from, so the clip keeps its stated length
    // and stays silent.
    if (!ctx.Assets()) return;
    std::string why;
    auto sound = WavReader::ReadFile(ctx.Assets()->Root() / relative, why);
    if (!sound) {
        ctx.Error(fmt::format("sound file '{}': {}", file, why));
        return;
    }
    if (sound->Frames() == 0) {
        ctx.Error(fmt::format("sound file '{}' holds no samples", file));
        return;
    }
    // A stated length must agree with the file, to the millisecond.
    const float stated = length;
    // This overwrites length, hence the copy above. A stated 1.25 against a file of 1.252 s is an
    // error, and a stated 0 means no claim was made.
    SetSound(std::move(*sound));
    if (stated > 0.f && std::fabs(stated - length) > 0.001f)
        ctx.Error(fmt::format("length {} disagrees with sound file '{}' ({:.3f} s); leave it out", stated,
                              file, length));
}

}  // namespace engine
