/*
 * Captures one frame of the game as a PNG in one of two ways. Without a time it steps its own Host
 * through the start screen, then into the field mode and through the taps if asked, and captures
 * last; with a time it lets PlayRunner play and captures from an afterFrame handler. Both ways
 * share the recorder opened first and leave their outcome in one flag and one error text, which
 * are turned into the exit code at the end. CheckOptions is a separate static step that Run does
 * not repeat.
 */
#include "app/pictures/ShotCommand.h"

#include <fmt/format.h>

#include "app/bots/FieldGameView.h"
#include "app/pictures/FrameRecorder.h"
#include "app/play/DeviceSetup.h"
#include "app/play/PlayRunner.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/RectTransform.h"
#include "game/GameRegistration.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The active UI object at `path` in the main scene, the first part naming a root object.
engine::RectTransform* UiObject(engine::Host& host, const std::string& path) {
    engine::Scene* main = host.Scenes().GetSceneByName("Main");
    const auto slash = path.find('/');
    // A path needs at least one slash, so a root object cannot be named alone.
    if (!main || slash == std::string::npos) return nullptr;
    for (engine::SceneObject* root : main->Roots()) {
        // "Canvas/SafeArea/TabBar" picks the root "Canvas" and looks up "SafeArea/TabBar" below
        // it. When that is absent or inactive, the search goes on to another root of the same
        // name.
        if (root->Name() != path.substr(0, slash)) continue;
        engine::Transform* t = root->transform().Find(path.substr(slash + 1));
        if (t && t->sceneObject().ActiveInHierarchy())
            return t->sceneObject().GetComponent<engine::RectTransform>();
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> ShotCommand::CheckOptions(const ShotOptions& o) {
    if (o.out.empty()) return std::string("--out FILE.png is required");
    if (o.out.extension() != ".png")
        return fmt::format("--out must name a .png file (got '{}')", o.out.string());
    // A bare "shot.png" has an empty parent and means the current folder, so there is nothing to
    // look up.
    fs::path folder = o.out.parent_path();
    // The error_code overload does not throw; a folder that cannot be examined reads as not a
    // directory and gets the message below.
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec))
        return fmt::format("--out folder '{}' does not exist", folder.string());
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with negative times.
    if (o.atSeconds && !(*o.atSeconds >= 0.0))
        return fmt::format("--at-seconds must be 0 or more (got {})", *o.atSeconds);
    if (!o.taps.empty() && o.atSeconds)
        return std::string("--tap works on the start screen only (not with --at-seconds)");
    if (auto problem = PlayRunner::CheckOptions(o.play)) return problem;
    return std::nullopt;
}

int ShotCommand::Run(std::FILE* err) {
    auto fail = [&](const std::string& line) {
        if (err) std::fprintf(err, "pathrift shot: %s\n", line.c_str());
        return 1;
    };
    FrameRecorder recorder;
    if (auto problem = recorder.Open(options_.width, options_.height)) return fail(*problem);

    std::string error;
    bool written = false;
    if (!options_.atSeconds) {
        engine::Host host({options_.play.contentRoot, options_.play.saveDirectory, options_.play.seed});
        game::RegisterGameTypes();
        game::ResetGameState();
        recorder.Prepare();
        DeviceSetup::ApplyDisplay(options_.play.device);
        if (!host.Scenes().LoadScene("Main")) return fail("the main scene did not load");
        host.Step(PlayRunner::kFrameSeconds);
        DeviceSetup::LoadBanner(options_.play.banner);
        while (engine::Time::UnscaledNow() < kStartScreenSeconds) host.Step(PlayRunner::kFrameSeconds);
        // The field mode opens on its own start screen, reached by the FIELD button as a player does.
        if (options_.play.mode == "field") {
            FieldGameView view;
            view.Refresh();
            if (!view.FieldButton())
                return fail("--mode field: the start screen shows no button into the field mode");
            engine::Input::Tap(*view.FieldButton());
            const double until = engine::Time::UnscaledNow() + kFieldStartSeconds;
            // The view is looked at again on frames 0, 6, 12 and so on, while the deadline is
            // tested before each step.
            for (long frame = 0; !view.FieldStartShown(); ++frame) {
                if (engine::Time::UnscaledNow() >= until)
                    return fail(fmt::format("--mode field: the field start screen was not shown within {} s",
                                            kFieldStartSeconds));
                host.Step(PlayRunner::kFrameSeconds);
                if (frame % 6 == 0) view.Refresh();
            }
            // The field start screen gets its own full wait, counted from the moment it was seen
            // rather than from the tap.
            const double shown = engine::Time::UnscaledNow() + kStartScreenSeconds;
            while (engine::Time::UnscaledNow() < shown) host.Step(PlayRunner::kFrameSeconds);
        }
        for (const std::string& path : options_.taps) {
            // Looked up only when its turn comes, so a path may name an object that an earlier tap
            // brought up.
            engine::RectTransform* target = UiObject(host, path);
            if (!target) return fail(fmt::format("--tap: no active UI object '{}' in the main scene", path));
            const auto corners = target->ScreenCorners();
            // The midpoint of two opposite corners is the centre: (100, 200) and (300, 260) give a
            // tap at (200, 230).
            engine::Input::Tap((corners[0] + corners[2]) * 0.5f);
            const double until = engine::Time::UnscaledNow() + kTapSeconds;
            while (engine::Time::UnscaledNow() < until) host.Step(PlayRunner::kFrameSeconds);
        }
        written = recorder.CaptureTo(options_.out, error);
        if (!options_.play.saveDirectory.empty()) engine::SaveStore::SetDirectory({});
    } else {
        PlayOptions play = options_.play;
        play.levels = 1000000;  // the time ends the run
        play.displayWidth = options_.width;
        play.displayHeight = options_.height;
        PlayRunner runner(play);
        const double at = *options_.atSeconds;
        bool taken = false;
        runner.afterFrame.Add(engine::DelegateKey::Explicit(this), [&] {
            // The small tolerance absorbs rounding in a clock built from frame steps: for a time
            // of 2, a clock at 1.9999999999 already counts. The flag keeps any later frame from
            // overwriting the picture.
            if (taken || engine::Time::UnscaledNow() + 1e-9 < at) return;
            taken = true;
            written = recorder.CaptureTo(options_.out, error);
            runner.Stop();
        });
        PlaySummary summary = runner.Run(nullptr, err);
        // The runner can finish first, through a failure or for want of levels. The time reported
        // is frames times frame length, so 90 frames of 1/60 s read as 1.5 s.
        if (!taken)
            return fail(fmt::format("the run ended after {:.1f} s, before {} s ({})",
                                    static_cast<double>(summary.frames) * PlayRunner::kFrameSeconds, at,
                                    summary.failure.empty() ? "no more levels" : summary.failure));
    }
    if (!written) return fail(error);
    return 0;
}

}  // namespace app
