/*
 * Opens the window and its GLES context, then runs each frame as a pair: BeginFrame binds an
 * offscreen picture of the letterboxed size, the game draws, and EndFrame copies it to the window
 * and swaps. View is worked out afresh from the drawable size on each call, so a resize needs no
 * event to be noticed; the picture is rebuilt when that size differs from the one it was made
 * with. The GL calls need the context current on the calling thread.
 */
#include "platform/window/SdlWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdlib>

#include <fmt/format.h>

namespace platform {

namespace {

// The header keeps SDL's types as void*, so that its users need not include SDL.
SDL_Window* Win(void* w) {
    return static_cast<SDL_Window*>(w);
}

// SDL falls back to an invisible offscreen "display" when there is none; a window nobody can
// see is no window. Unless SDL_VIDEODRIVER names one, the display comes from the environment.
bool ChooseVideoDriver(std::string& error) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as unset, here and below. With both displays
    // present, X11 is taken.
    if (chosen && *chosen) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (x11 && *x11) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    } else if (wayland && *wayland) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    } else {
        error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    return true;
}

}  // namespace

// The order matters: hints before SDL_Init, which reads the video driver, and GL attributes before
// the window they shape.
std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, std::string& error) {
    if (!ChooseVideoDriver(error)) return nullptr;
    // EGL gives the same GLES driver path on X11 and Wayland as the headless host uses.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Touches arrive as touches; the mouse is fed separately, so neither is counted twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = fmt::format("no display to open a window on ({})", SDL_GetError());
        return nullptr;
    }
    // From here on an early return destroys `w`, and its destructor undoes as much as was set up,
    // SDL_Init included.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->options_ = options;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The game draws offscreen with its own depth and stencil (UI masks) and blits the colour.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    w->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = fmt::format("the window could not be opened ({})", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(Win(w->window_), 90, 160);
    w->context_ = SDL_GL_CreateContext(Win(w->window_));
    if (!w->context_) {
        error = fmt::format("the display offers no OpenGL ES 3.0 context ({})", SDL_GetError());
        return nullptr;
    }
    // Needs the context that was just made current. A refusal is no error; it only leaves VsyncOn
    // false.
    w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return w;
}

// Takes things down in reverse: GL objects while their context is current, then the context, the
// window and SDL. SDL_Quit shuts SDL down for the whole process, so two of these windows cannot
// overlap in life.
SdlWindow::~SdlWindow() {
    if (context_) {
        SDL_GL_MakeCurrent(Win(window_), context_);
        ReleaseFramebuffer();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(Win(window_));
    SDL_Quit();
}

// With the 9:16 default, a 1920 x 1080 drawable gives a 608 x 1080 box at x 656.
Letterbox SdlWindow::View() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(Win(window_), &w, &h);
    return Letterbox::Fit(w, h, options_.aspectWidth, options_.aspectHeight);
}

// A window 540 points wide with 1080 pixels gives 2; a width of 0 gives 1, avoiding the division.
double SdlWindow::PixelsPerPoint() const {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(Win(window_), &pw, &ph);
    SDL_GetWindowSize(Win(window_), &ww, &wh);
    return ww > 0 ? static_cast<double>(pw) / ww : 1.0;
}

void SdlWindow::ReleaseFramebuffer() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    // No view that BeginFrame accepts has size 0, so clearing the size makes it build a new
    // picture.
    fbWidth_ = fbHeight_ = 0;
}

bool SdlWindow::BeginFrame(std::string& error) {
    const Letterbox view = View();
    if (view.width <= 0 || view.height <= 0) {
        error = "the window has no area to draw in";
        return false;
    }
    if (view.width != fbWidth_ || view.height != fbHeight_) {
        ReleaseFramebuffer();
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, view.width, view.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, view.width, view.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            ReleaseFramebuffer();
            error = fmt::format("no {}x{} picture could be made to draw into", view.width, view.height);
            return false;
        }
        // Recorded only once the framebuffer is complete, so a failed attempt is made again on the
        // next frame.
        fbWidth_ = view.width;
        fbHeight_ = view.height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, fbWidth_, fbHeight_);
    // A scissor left on by the game would confine the clear to its rectangle.
    glDisable(GL_SCISSOR_TEST);
    // Dark grey, so the picture stands apart from the black bars even before anything is drawn.
    glClearColor(0.12f, 0.12f, 0.14f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

void SdlWindow::EndFrame() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(Win(window_), &w, &h);
    const Letterbox view = View();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    // The back buffer's content is undefined after a swap, so the bars are painted anew each
    // frame.
    glClear(GL_COLOR_BUFFER_BIT);
    if (framebuffer_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        // GL rows count from the bottom: the box's top-left origin flips.
        const int bottom = h - view.y - view.height;
        // Source and target have equal size, so pixels are copied one to one. In a 1000 x 2001
        // drawable the view is 1778 high at y 111, which puts `bottom` at 2001 - 111 - 1778 = 112.
        glBlitFramebuffer(0, 0, fbWidth_, fbHeight_, view.x, bottom, view.x + fbWidth_, bottom + fbHeight_,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
    SDL_GL_SwapWindow(Win(window_));
}

// The counter's starting point is arbitrary, so only differences between two readings mean
// anything.
double SdlWindow::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace platform
