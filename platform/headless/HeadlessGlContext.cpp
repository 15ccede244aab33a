/*
 * Builds an OpenGL ES 3 context that has no window and gives it an offscreen framebuffer to draw
 * into. Creation goes through display, API, config and context, makes the context current, then
 * leaves the first framebuffer to Resize. The half-built object owns the context from the moment
 * it exists, so an early return needs no clean-up of its own. The GL calls, those of the
 * destructor included, need this context current on the calling thread.
 */
#include "platform/headless/HeadlessGlContext.h"

#include <cstdlib>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <fmt/format.h>

namespace platform {

namespace {
// eglGetError also resets the thread's error code, so this must run right after the call that
// failed, before another EGL call.
std::string EglError(const char* what) {
    return fmt::format("EGL: {} failed (error 0x{:x})", what, static_cast<unsigned>(eglGetError()));
}
}  // namespace

std::unique_ptr<HeadlessGlContext> HeadlessGlContext::Create(int width, int height, std::string& error) {
    std::unique_ptr<HeadlessGlContext> ctx(new HeadlessGlContext());
    // The surfaceless platform needs neither a display server nor a GPU.
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        error = EglError("eglGetPlatformDisplay(surfaceless)");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = EglError("eglInitialize");
        return nullptr;
    }
    ctx->display_ = display;
    // eglCreateContext makes a context for whichever API is bound at that moment, so the binding
    // comes first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = EglError("eglBindAPI(GLES)");
        return nullptr;
    }
    // No window surface: the default surface type (window) would match no config.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Finding no match is no EGL error: the call succeeds with a count of 0, hence the second
    // test.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        error = EglError("eglChooseConfig(GLES 3)");
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = EglError("eglCreateContext(GLES 3.0)");
        return nullptr;
    }
    // Stored before it is made current, so that the destructor destroys it when one of the next
    // steps fails.
    ctx->context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = EglError("eglMakeCurrent(surfaceless)");
        return nullptr;
    }
    if (!ctx->Resize(width, height, error)) return nullptr;
    return ctx;
}

HeadlessGlContext::~HeadlessGlContext() {
    if (context_) {
        // The GL names can only be deleted while their context is current, so they go before it is
        // unbound.
        ReleaseFramebuffer();
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    // The display is the process's one surfaceless display: it stays initialised (a later
    // context initialises it again for nothing), which also keeps Mesa's driver loaded until
    // exit, so what the driver keeps can be told apart from our own leaks.
}

void HeadlessGlContext::ReleaseFramebuffer() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second release do nothing and tell Resize that there is no framebuffer
    // to reuse.
    framebuffer_ = color_ = depth_ = 0;
}

bool HeadlessGlContext::Resize(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = fmt::format("frame size {}x{} is not positive", width, height);
        return false;
    }
    // After a failed Resize the old width_ and height_ remain but framebuffer_ is 0, so asking for
    // the old size again rebuilds it.
    if (framebuffer_ && width == width_ && height == height_) {
        Bind();
        return true;
    }
    ReleaseFramebuffer();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    // One renderbuffer holds both depth and stencil, which is why it is attached at the combined
    // attachment point below.
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = fmt::format("offscreen framebuffer {}x{} is incomplete (0x{:x})", width, height, status);
        ReleaseFramebuffer();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void HeadlessGlContext::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

}  // namespace platform
