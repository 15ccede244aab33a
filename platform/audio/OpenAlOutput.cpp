/*
 * Plays 16-bit sounds through OpenAL on a fixed set of sources created at opening, one to a slot.
 * Start uploads a sound on first use, claims a slot and ties the voice id to it; later calls look
 * the slot up by that id and do nothing once another voice has taken it. A pause of a single voice
 * and a pause of the whole application are recorded separately, so that one does not undo the
 * other. Buffers are kept until the output is destroyed.
 */
#include "platform/audio/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace platform {

namespace {

// OpenAL refuses a pitch of 0; the slowest voice is nearly still.
constexpr float kMinPitch = 0.01f;

// Negative and non-finite volumes become silence, while values above 1 pass through: -0.5 gives 0
// and 1.5 stays 1.5.
float Gain(float volume) {
    return std::isfinite(volume) ? std::max(0.f, volume) : 0.f;
}
// The sign is dropped, so -2 plays as 2; 0 becomes 0.01 and a non-finite pitch falls back to
// normal speed.
float Pitch(float pitch) {
    return std::isfinite(pitch) ? std::max(kMinPitch, std::fabs(pitch)) : 1.f;
}

}  // namespace

struct OpenAlOutput::Impl {
    struct Slot {
        ALuint source = 0;
        // 0 marks a slot without a voice. A voice that ends by itself keeps its id here until the
        // slot is claimed again.
        engine::VoiceId voice = 0;
        bool loop = false;
        bool paused = false;     // paused by its own source
        bool heldByApp = false;  // paused by PauseAll, resumed by it
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;
    std::vector<Slot> slots;
    // Keyed by the sound's address, so a sound must keep its address and its samples for as long
    // as this output may be asked to play it.
    std::unordered_map<const engine::PcmSound*, ALuint> buffers;
    bool appPaused = false;
    bool warned = false;

    ALint State(const Slot& s) const {
        // The starting value stands if the query fails, so such a source counts as stopped.
        ALint state = AL_STOPPED;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        return state;
    }
    bool Free(const Slot& s) const {
        if (s.voice == 0) return true;
        const ALint state = State(s);
        // A voice started while the application is away has not played yet, so its source can look
        // idle; heldByApp keeps its slot from being taken as free.
        return !s.heldByApp && (state == AL_STOPPED || state == AL_INITIAL);
    }
    Slot* Find(engine::VoiceId voice) {
        if (voice == 0) return nullptr;
        for (Slot& s : slots)
            if (s.voice == voice) return &s;
        return nullptr;
    }
    // One warning for the lifetime of the output, whichever sound causes it.
    void WarnOnce(const std::string& what) {
        if (warned) return;
        warned = true;
        engine::Log::Warning("audio: " + what);
    }

    ALuint Buffer(const engine::PcmSound& sound) {
        if (auto it = buffers.find(&sound); it != buffers.end()) return it->second;
        // Clears any earlier error, so that the check below reports only on this upload.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const ALenum format = sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(buffer, format, sound.samples.data(),
                     static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)), sound.sampleRate);
        if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
            WarnOnce(fmt::format("a sound could not be loaded into OpenAL (error 0x{:x}); it stays silent",
                                 static_cast<unsigned>(error)));
            alDeleteBuffers(1, &buffer);
            buffer = 0;
        }
        // A failed upload is stored as 0 too: the next Start finds it and returns without trying
        // again or claiming a slot.
        buffers.emplace(&sound, buffer);
        return buffer;
    }

    // A free source, else the oldest voice that does not loop, else the oldest voice.
    Slot& Claim() {
        for (Slot& s : slots)
            if (Free(s)) return s;
        // Orders by loop first, then by id, taking a lower id as older. With voices 7 (looping), 9
        // and 12 the victim is 9; 7 would go only if every voice looped. Needs at least one slot,
        // which Open ensures.
        auto older = [](const Slot& a, const Slot& b) {
            if (a.loop != b.loop) return !a.loop;
            return a.voice < b.voice;
        };
        Slot& victim = *std::min_element(slots.begin(), slots.end(), older);
        alSourceStop(victim.source);
        return victim;
    }
};

std::unique_ptr<OpenAlOutput> OpenAlOutput::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        engine::Log::Warning("audio: no sound device could be opened; the game runs silent");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // The al calls below act on the current context, so it must be set before any source is
    // created.
    if (!context || !alcMakeContextCurrent(context)) {
        engine::Log::Warning("audio: the sound device refused a context; the game runs silent");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = device;
    impl->context = context;
    if (const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER)) impl->name = name;
    alGetError();
    for (int i = 0; i < kMaxVoices; ++i) {
        Impl::Slot slot;
        alGenSources(1, &slot.source);
        if (alGetError() != AL_NO_ERROR) break;  // a device may offer fewer sources
        // Plain stereo: the sound sits at the listener, never attenuated or panned.
        alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(slot.source, AL_POSITION, 0.f, 0.f, 0.f);
        alSourcef(slot.source, AL_ROLLOFF_FACTOR, 0.f);
        impl->slots.push_back(slot);
    }
    if (impl->slots.empty()) {
        engine::Log::Warning("audio: the sound device offers no voices; the game runs silent");
        // A context has to be released before it is destroyed, and destroyed before its device can
        // close.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(impl)));
}

OpenAlOutput::OpenAlOutput(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlOutput::~OpenAlOutput() {
    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source.
    for (auto& s : impl_->slots) {
        alSourceStop(s.source);
        alSourcei(s.source, AL_BUFFER, 0);
        alDeleteSources(1, &s.source);
    }
    for (auto& [sound, buffer] : impl_->buffers)
        if (buffer) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(impl_->context);
    alcCloseDevice(impl_->device);
}

void OpenAlOutput::Start(engine::VoiceId voice, const engine::PcmSound& sound,
                         const engine::VoiceSettings& settings) {
    // Voice 0 means no voice, and only mono and stereo have a format here; other requests are
    // dropped silently.
    if (voice == 0 || sound.samples.empty() || sound.channels < 1 || sound.channels > 2) return;
    const ALuint buffer = impl_->Buffer(sound);
    if (!buffer) return;
    Impl::Slot& slot = impl_->Claim();
    alSourceStop(slot.source);
    // OpenAL accepts a new buffer only on a source that is not playing or paused, hence the stop
    // before it.
    alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(slot.source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    alSourcef(slot.source, AL_GAIN, Gain(settings.volume));
    alSourcef(slot.source, AL_PITCH, Pitch(settings.pitch));
    // Overwriting the id cuts off the slot's previous voice: Change, Pause or Stop with the old id
    // no longer find anything.
    slot.voice = voice;
    slot.loop = settings.loop;
    slot.paused = false;
    slot.heldByApp = false;
    if (impl_->appPaused) {
        // Queued while the application is away: it starts when the application returns.
        alSourcePause(slot.source);
        slot.heldByApp = true;
        return;
    }
    alSourcePlay(slot.source);
}

void OpenAlOutput::Change(engine::VoiceId voice, float volume, float pitch) {
    if (Impl::Slot* s = impl_->Find(voice)) {
        alSourcef(s->source, AL_GAIN, Gain(volume));
        alSourcef(s->source, AL_PITCH, Pitch(pitch));
    }
}

void OpenAlOutput::Pause(engine::VoiceId voice, bool paused) {
    Impl::Slot* s = impl_->Find(voice);
    if (!s || s->paused == paused) return;
    // Recorded even while the application is away, so that PauseAll can tell which voices should
    // stay silent on return.
    s->paused = paused;
    if (s->heldByApp) return;  // the application's return decides
    const ALint state = impl_->State(*s);
    if (paused && state == AL_PLAYING) alSourcePause(s->source);
    if (!paused && state == AL_PAUSED) alSourcePlay(s->source);
}

void OpenAlOutput::Stop(engine::VoiceId voice) {
    if (Impl::Slot* s = impl_->Find(voice)) {
        alSourceStop(s->source);
        // Frees the slot at once for the next Start.
        s->voice = 0;
        s->heldByApp = false;
    }
}

void OpenAlOutput::PauseAll(bool paused) {
    if (paused == impl_->appPaused) return;
    impl_->appPaused = paused;
    for (Impl::Slot& s : impl_->slots) {
        if (s.voice == 0) continue;
        // Only sources that are playing get marked, so a voice already paused on its own is not
        // started when the application returns.
        if (paused && impl_->State(s) == AL_PLAYING) {
            alSourcePause(s.source);
            s.heldByApp = true;
        } else if (!paused && s.heldByApp) {
            s.heldByApp = false;
            if (s.paused) {
                alSourcePause(s.source);  // a voice started meanwhile may still be initial
            } else {
                alSourcePlay(s.source);
            }
        }
    }
}

// Asks OpenAL for the state, since a finished or paused voice still has its id in the slot and
// must not be counted.
int OpenAlOutput::SoundingVoices() const {
    int n = 0;
    for (const Impl::Slot& s : impl_->slots)
        if (s.voice != 0 && impl_->State(s) == AL_PLAYING) ++n;
    return n;
}

const std::string& OpenAlOutput::DeviceName() const {
    return impl_->name;
}

}  // namespace platform
