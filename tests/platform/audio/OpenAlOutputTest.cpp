#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/play/PlayRunner.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "platform/audio/OpenAlOutput.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

// When each voice was handed to the device, in seconds since the device opened.
struct Played {
    double at;
    double seconds;
    std::size_t frames;
};

// Passes everything to the real output and notes when voices start.
class Timeline : public engine::AudioOutput {
public:
    Timeline(std::unique_ptr<platform::OpenAlOutput> device, Clock::time_point opened,
             std::vector<Played>& played)
        : device_(std::move(device)), opened_(opened), played_(played) {}
    void Start(engine::VoiceId v, const engine::PcmSound& s, const engine::VoiceSettings& o) override {
        played_.push_back({std::chrono::duration<double>(Clock::now() - opened_).count(),
                           s.Seconds() / o.pitch, s.Frames()});
        device_->Start(v, s, o);
    }
    void Change(engine::VoiceId v, float volume, float pitch) override { device_->Change(v, volume, pitch); }
    void Pause(engine::VoiceId v, bool paused) override { device_->Pause(v, paused); }
    void Stop(engine::VoiceId v) override { device_->Stop(v); }
    void PauseAll(bool paused) override { device_->PauseAll(paused); }

private:
    std::unique_ptr<platform::OpenAlOutput> device_;
    Clock::time_point opened_;
    std::vector<Played>& played_;
};

// OpenAL Soft reads its configuration once per process, at its first call.
void UseWaveWriter(const testsupport::TempDir& dir, const std::filesystem::path& out) {
    dir.Write("alsoft.conf",
              "[general]\ndrivers = wave\nfrequency = 44100\nchannels = stereo\n[wave]\nfile = " +
                  out.string() + "\n");
    setenv("ALSOFT_CONF", (dir.Path() / "alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
}

// Loudest sample and root mean square of the frames between two times, all channels.
struct Level {
    double peak = 0;
    double rms = 0;
};
Level Measure(const engine::PcmSound& s, double from, double to) {
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * s.sampleRate);
    const auto last = std::min(s.Frames(), static_cast<std::size_t>(std::max(0.0, to) * s.sampleRate));
    Level l;
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t f = first; f < last; ++f)
        for (int c = 0; c < s.channels; ++c) {
            const double v =
                s.samples[f * static_cast<std::size_t>(s.channels) + static_cast<std::size_t>(c)] / 32768.0;
            l.peak = std::max(l.peak, std::fabs(v));
            sum += v * v;
            ++n;
        }
    l.rms = n ? std::sqrt(sum / static_cast<double>(n)) : 0;
    return l;
}

}  // namespace

// A short battle played in real time into OpenAL Soft's wave writer: where a click or a hit was
// played the file sounds, and where nothing was playing it is silent.
TEST(OpenAlOutput, ABattleIsHeardWhereItsSoundsWerePlayed) {
    testsupport::TempDir dir;
    const auto wavFile = dir.Path() / "battle.wav";
    UseWaveWriter(dir, wavFile);

    std::vector<Played> played;
    app::PlayOptions options;
    options.contentRoot = PATHRIFT_CONTENT_DIR;
    options.saveDirectory = dir.Path() / "saves";
    options.levels = 1;
    ASSERT_FALSE(app::PlayRunner::PrepareSaveDirectory(options.saveDirectory));
    app::PlayRunner runner(options);
    Clock::time_point opened;
    long frames = 0;
    std::string device;
    // The first arrows land after about 7 s of battle; the run stops a little later.
    constexpr double kSeconds = 8.5;
    runner.afterFrame.Add(engine::DelegateKey::Explicit(&played), [&] {
        if (frames++ == 0) {
            auto output = platform::OpenAlOutput::Open();
            ASSERT_NE(output, nullptr) << "the wave writer did not open";
            device = output->DeviceName();
            opened = Clock::now();
            engine::Host::Current().System<engine::AudioManager>().SetOutput(
                std::make_unique<Timeline>(std::move(output), opened, played));
        }
        std::this_thread::sleep_until(opened + std::chrono::microseconds(frames * 1000000 / 60));
        if (Clock::now() - opened > std::chrono::duration<double>(kSeconds)) runner.Stop();
    });
    const app::PlaySummary summary = runner.Run();  // the host, and with it the device, closes here
    EXPECT_EQ(summary.errors, 0);
    std::cout << "device '" << device << "', " << played.size() << " voice(s) in " << summary.realSeconds
              << " s\n";

    std::string why;
    auto heard = engine::WavReader::ReadFile(wavFile, why);
    ASSERT_TRUE(heard) << why;
    const double fileSeconds = heard->Seconds();
    EXPECT_GT(fileSeconds, played.back().at);

    // The mixer runs ahead of or behind the clock by about one update; allow a tenth of a second.
    constexpr double kSlack = 0.1;
    auto window = [&](const Played& p) { return std::pair{p.at - kSlack, p.at + p.seconds + kSlack}; };
    // Each voice's window sounds; a voice alone in its window is heard for itself.
    std::map<std::size_t, int> heardAlone;
    for (const Played& p : played) {
        const auto [from, to] = window(p);
        if (to > fileSeconds) continue;
        const Level l = Measure(*heard, from, to);
        EXPECT_GT(l.peak, 0.02) << "a voice started at " << p.at << " s is not heard";
        EXPECT_GT(l.rms, 0.002) << "a voice started at " << p.at << " s is not heard";
        const bool alone = std::none_of(played.begin(), played.end(), [&](const Played& q) {
            return &q != &p && window(q).first < to && window(q).second > from;
        });
        if (alone && l.peak > 0.02) ++heardAlone[p.frames];
    }
    auto clipFrames = [&](const char* clip) {
        auto sound = engine::WavReader::ReadFile(std::filesystem::path(PATHRIFT_CONTENT_DIR) / clip, why);
        return sound ? sound->Frames() : 0;
    };
    EXPECT_GE(heardAlone[clipFrames("audio/click.wav")], 1) << "the start click";
    EXPECT_GE(heardAlone[clipFrames("audio/hit.wav")], 1) << "an arrow landing";

    // Stretches where no voice was sounding are silent.
    std::vector<std::pair<double, double>> busy;
    for (const Played& p : played) busy.push_back(window(p));
    std::sort(busy.begin(), busy.end());
    double quietChecked = 0, from = 0;
    for (const auto& [start, end] : busy) {
        if (start - from > 0.05) {
            EXPECT_LT(Measure(*heard, from, start).peak, 0.001)
                << "noise between " << from << " and " << start;
            quietChecked += start - from;
        }
        from = std::max(from, end);
    }
    EXPECT_GT(quietChecked, 0.2) << "the battle gave no silence to compare with";
}

TEST(OpenAlOutput, WithoutADeviceOneWarningAndSilence) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            setenv("ALSOFT_CONF", "/dev/null", 1);
            engine::Log::Reset();
            auto output = platform::OpenAlOutput::Open();
            const bool one =
                engine::Log::Count(engine::LogLevel::Warning) == 1 &&
                engine::Log::Entries().at(0).text.find("the game runs silent") != std::string::npos;
            std::exit(output == nullptr && one ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
