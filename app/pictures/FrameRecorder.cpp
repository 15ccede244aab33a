/*
 * Turns the running game into PNG pictures through a headless renderer. Open must succeed before
 * Capture can draw; Capture builds the current host's draw list, CaptureTo adds the file, and
 * AfterFrame calls that whenever game time reaches the next due moment set up by RecordEvery. The
 * first failed write is kept in error_ and ends the recording.
 */
#include "app/pictures/FrameRecorder.h"

#include <fmt/format.h>

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/gfx/PngFile.h"
#include "engine/render/RenderWorld.h"
#include "engine/services/Display.h"
#include "platform/headless/HeadlessRenderer.h"

namespace app {

FrameRecorder::FrameRecorder() = default;
FrameRecorder::~FrameRecorder() = default;

std::optional<std::pair<int, int>> FrameRecorder::ParseSize(const std::string& text) {
    // Digits, "x", digits; nothing else.
    auto number = [&](std::size_t& i, int& out) {
        std::size_t start = i;
        long value = 0;
        // At most five digits are taken, so the value cannot overflow; a sixth makes the return
        // below false.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 5)
            value = value * 10 + (text[i++] - '0');
        out = static_cast<int>(value);
        return i > start && (i >= text.size() || text[i] < '0' || text[i] > '9');
    };
    std::size_t i = 0;
    int w = 0, h = 0;
    // The order matters: the bounds test guards the read of "x". "1080x" fails in the second
    // number, "16x16a" at the final length test.
    if (!number(i, w) || i >= text.size() || text[i++] != 'x' || !number(i, h) || i != text.size())
        return std::nullopt;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return std::nullopt;
    return std::pair{w, h};
}

std::filesystem::path FrameRecorder::NumberedFile(const std::filesystem::path& folder, int index) {
    return folder / fmt::format("frame_{:05}.png", index);
}

std::optional<std::string> FrameRecorder::Open(int width, int height) {
    width_ = width;
    height_ = height;
    std::string error;
    renderer_ = platform::HeadlessRenderer::Create(width, height, error);
    if (!renderer_) return fmt::format("no headless GL context: {}", error);
    return std::nullopt;
}

void FrameRecorder::Prepare() const {
    engine::Display::SetSize(width_, height_);
    // The safe area is the whole display, with no margins.
    engine::Display::SetSafeArea({0.f, 0.f, static_cast<float>(width_), static_cast<float>(height_)});
}

std::optional<engine::Picture> FrameRecorder::Capture(std::string& error) {
    engine::Host* host = engine::Host::TryCurrent();
    if (!renderer_ || !host) {
        error = "nothing to draw: no host or no context";
        return std::nullopt;
    }
    const engine::FrameDrawList& frame = host->System<engine::RenderWorld>().Build();
    engine::Picture picture = renderer_->Draw(frame, error);
    // An empty picture is the renderer's sign of failure.
    if (picture.rgba.empty()) return std::nullopt;
    return picture;
}

bool FrameRecorder::CaptureTo(const std::filesystem::path& file, std::string& error) {
    auto picture = Capture(error);
    return picture && engine::WritePng(*picture, file, error);
}

void FrameRecorder::RecordEvery(std::filesystem::path folder, double everySeconds) {
    folder_ = std::move(folder);
    every_ = everySeconds;
    nextAt_ = 0.0;
    written_ = 0;
}

bool FrameRecorder::AfterFrame() {
    if (folder_.empty() || !error_.empty()) return error_.empty();
    const double now = engine::Time::UnscaledNow();
    // The small tolerance keeps rounding in the summed time from delaying a picture by a frame.
    if (now + 1e-9 < nextAt_) return true;
    std::string error;
    if (!CaptureTo(NumberedFile(folder_, written_), error)) {
        error_ = error;
        return false;
    }
    ++written_;
    nextAt_ += every_;
    // Adding to the due time avoids drift. After a long gap missed pictures are skipped: with
    // every_ 1, due at 1 and now 3.5, the next is at 4.5.
    if (nextAt_ <= now) nextAt_ = now + every_;
    return true;
}

int FrameRecorder::LastDrawCalls() const {
    return renderer_ ? renderer_->LastDrawCalls() : 0;
}

}  // namespace app
