// `pathrift window` on a virtual X display (Xvfb), driven by xdotool and photographed with
// ImageMagick's import. scripts/deps.sh installs them: a machine without them fails these tests.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/bots/GameView.h"
#include "engine/core/Host.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"
#include "engine/services/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/GameRegistration.h"
#include "game/ui/UIManager.h"
#include "support/Command.h"
#include "support/TempDir.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// A binary PPM (P6) as ImageMagick writes it.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::array<int, 3> At(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

std::optional<Picture> ReadPpm(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    Picture p;
    if (!(in >> magic >> p.width >> p.height >> maxValue) || magic != "P6" || maxValue != 255)
        return std::nullopt;
    in.get();
    p.rgb.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
    if (!in.read(reinterpret_cast<char*>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size())))
        return std::nullopt;
    return p;
}

// Where the start button sits in a 540x960 window: the game's own view of the main scene at
// that size, turned from the engine's bottom-left origin to the window's top-left one.
struct StartButton {
    glm::ivec2 at;
    engine::Color color;
};

StartButton StartButtonInWindow() {
    engine::Host host({PATHRIFT_CONTENT_DIR, {}, 1});
    game::RegisterGameTypes();
    game::ResetGameState();
    engine::Display::SetSize(kWidth, kHeight);
    EXPECT_TRUE(host.Scenes().LoadScene("Main"));
    host.StepFrames(3);
    app::GameView view;
    view.Refresh();
    const auto start = view.StartButton();
    EXPECT_TRUE(start.has_value()) << "no start button on the start screen";
    engine::Color color{};
    if (auto* ui = Skirmora::UIManager::Instance())
        if (auto* screen = ui->ScreensStage().startScreen.Get(); screen && screen->StartButton())
            if (auto* image = screen->StartButton()->GetComponent<engine::Image>()) color = image->GetColor();
    engine::Display::Reset();
    if (!start) return {{kWidth / 2, kHeight / 2}, color};
    return {{static_cast<int>(start->x), kHeight - static_cast<int>(start->y)}, color};
}

std::string Quote(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

}  // namespace

TEST(WindowCommand, WithoutADisplayOneLineAndExitTwo) {
    auto r =
        testsupport::RunPathrift("window --quit-after-seconds 1", true, "env -u DISPLAY -u WAYLAND_DISPLAY ");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_EQ(
        r.output,
        "pathrift window: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
}

TEST(WindowCommand, UsageErrorsExitWithTwo) {
    for (const char* args : {"window --size 540", "window --size 10x10", "window --quit-after-seconds -1"}) {
        auto r = testsupport::RunPathrift(args);
        EXPECT_EQ(r.status, 2) << args << ": " << r.output;
        EXPECT_NE(r.output.find("pathrift window: "), std::string::npos) << args << ": " << r.output;
    }
}

// A player's session: the window opens on the start screen, a click on the start button brings
// the battle's HUD, and closing the window saves the game.
TEST(WindowCommand, AClickStartsTheBattleAndClosingSaves) {
    testsupport::TempDir dir;
    const auto saves = dir.Path() / "saves";
    const StartButton button = StartButtonInWindow();
    const glm::ivec2 start = button.at;
    // OpenAL's null device: the session is silent on machines without a sound card. The leak
    // checker stays off in the window's process: what it would report there is SDL's, D-Bus's and
    // the GL driver's, unloaded before exit so that it can be neither named nor suppressed; the
    // game's own code is leak-checked by the in-process tests.
    const std::string script = fmt::format(
        R"(
set -e
ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 {binary} window --size {w}x{h} --save-dir {saves} --quit-after-seconds 60 2>{log} &
pid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Pathrift$' | head -1)
sleep 2
import -window "$wid" -depth 8 {before}
xdotool mousemove --window "$wid" {x} {y} click 1
sleep 2
import -window "$wid" -depth 8 {after}
kill -TERM $pid
wait $pid
echo "exit $?"
)",
        fmt::arg("binary", PATHRIFT_BINARY), fmt::arg("w", kWidth), fmt::arg("h", kHeight),
        fmt::arg("saves", Quote(saves)), fmt::arg("log", Quote(dir.Path() / "window.log")),
        fmt::arg("before", Quote(dir.Path() / "before.ppm")),
        fmt::arg("after", Quote(dir.Path() / "after.ppm")), fmt::arg("x", start.x), fmt::arg("y", start.y));
    dir.Write("session.sh", script);
    const std::string command =
        "timeout 120 xvfb-run -a -s '-screen 0 720x1100x24' sh " + Quote(dir.Path() / "session.sh") + " 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 512> buf{};
        while (std::fgets(buf.data(), buf.size(), pipe)) output += buf.data();
        pclose(pipe);
    }
    const std::string log = dir.Read("window.log");
    ASSERT_NE(output.find("exit 0"), std::string::npos) << output << "\nwindow: " << log;

    auto before = ReadPpm(dir.Path() / "before.ppm");
    auto after = ReadPpm(dir.Path() / "after.ppm");
    ASSERT_TRUE(before && after) << output;
    EXPECT_EQ(before->width, kWidth);
    EXPECT_EQ(before->height, kHeight);
    // The start screen is drawn with its button where the game says it is; after the click it is gone.
    auto near = [&](std::array<int, 3> px) {
        const engine::Color c = button.color;
        return std::abs(px[0] - static_cast<int>(c.r * 255.f + 0.5f)) <= 6 &&
               std::abs(px[1] - static_cast<int>(c.g * 255.f + 0.5f)) <= 6 &&
               std::abs(px[2] - static_cast<int>(c.b * 255.f + 0.5f)) <= 6;
    };
    const auto px = before->At(start.x, start.y);
    EXPECT_TRUE(near(px)) << "start button centre " << px[0] << "," << px[1] << "," << px[2];
    const auto later = after->At(start.x, start.y);
    EXPECT_FALSE(near(later)) << "the start screen stayed after the click";

    EXPECT_TRUE(std::filesystem::exists(saves / "GameSaveDatas.json")) << "closing did not save\n" << log;
}
