/*
 * Registers free functions with emscripten, each of which casts its user pointer back to the pump
 * and forwards the event to a member. Touch, Mouse and Key push records into input_, with
 * positions turned into pixels by the canvas's CSS height and pixel ratio, and then call onGesture
 * where one is due. Blur and Visibility release what is held. The registrations last from the
 * constructor to the destructor.
 */
#include "platform/web/WebEventPump.h"

#include <emscripten/html5.h>

#include "platform/web/WebCanvas.h"

namespace platform {

namespace {

using Kind = PageInput::Kind;

// The returned flag tells emscripten whether to stop the browser's default action, so the member's
// answer is passed on unchanged.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    return static_cast<WebEventPump*>(self)->Touch(type, e);
}
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    return static_cast<WebEventPump*>(self)->Mouse(type, e);
}
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    return static_cast<WebEventPump*>(self)->Key(type, e);
}
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebEventPump*>(self)->Blur();
    return EM_FALSE;
}
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<WebEventPump*>(self)->Visibility(e->hidden != 0);
    return EM_FALSE;
}

}  // namespace

// `this` is handed over as a raw pointer, so the pump must stay at one address until its
// destructor has run. Events may arrive before onGesture and onVisibility are set, which is why
// both are tested before a call.
WebEventPump::WebEventPump(const WebCanvas& canvas, std::string selector)
    : canvas_(canvas), selector_(std::move(selector)) {
    const char* target = selector_.c_str();
    emscripten_set_touchstart_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(target, this, EM_TRUE, OnMouse);
    // Releases outside the canvas still end the press.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    // Heard on the window, because a canvas gets key events only while it has the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
}

WebEventPump::~WebEventPump() {
    // Drops the handlers registered through the whole html5 API, not just the ones above.
    emscripten_html5_remove_all_event_listeners();
}

bool WebEventPump::Touch(int type, const void* event) {
    const auto& e = *static_cast<const EmscriptenTouchEvent*>(event);
    const Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Kind::TouchBegin
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Kind::TouchMove
                      : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Kind::TouchEnd
                                                           : Kind::TouchCancel;
    // Unchanged fingers are listed too: with two down and one moving, numTouches is 2 but one
    // record is pushed.
    for (int i = 0; i < e.numTouches; ++i) {
        const EmscriptenTouchPoint& t = e.touches[i];
        if (!t.isChanged) continue;
        // Relative to the canvas already, since the touch handlers are registered on it; Mouse has
        // to go through FromClient.
        const glm::vec2 css{static_cast<float>(t.targetX), static_cast<float>(t.targetY)};
        input_.Push({kind, static_cast<int>(t.identifier),
                     PageInput::ToPixels(css, canvas_.CssHeight(), canvas_.PixelRatio())});
    }
    // Once per event, however many fingers lifted; a cancelled touch is no gesture.
    if (kind == Kind::TouchEnd && onGesture) onGesture();
    return true;  // no scrolling, zooming, long-press menu or mouse events made up from the touch
}

bool WebEventPump::Mouse(int type, const void* event) {
    const auto& e = *static_cast<const EmscriptenMouseEvent*>(event);
    // From the viewport's coordinates: releases are heard on the whole window, where targetX
    // and targetY would not be the canvas's.
    const glm::vec2 at = PageInput::ToPixels(
        canvas_.FromClient(static_cast<double>(e.clientX), static_cast<double>(e.clientY)),
        canvas_.CssHeight(), canvas_.PixelRatio());
    // The DOM's buttons: 0 left, 1 middle, 2 right; the engine's: 0 left, 1 right, 2 middle.
    const int button = e.button == 1 ? 2 : e.button == 2 ? 1 : e.button;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        input_.Push({Kind::MouseDown, button, at});
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        input_.Push({Kind::MouseUp, button, at});
        if (onGesture) onGesture();
    } else {
        input_.Push({Kind::MouseMove, 0, at});
    }
    return type != EMSCRIPTEN_EVENT_MOUSEUP;  // the page's own clicks elsewhere keep working
}

bool WebEventPump::Key(int type, const void* event) {
    const auto& e = *static_cast<const EmscriptenKeyboardEvent*>(event);
    // `code` names the key's place on the keyboard, not the letter it types, so the mapping does
    // not shift with the layout.
    const engine::Key key = PageInput::KeyFromCode(e.code);
    // The browser's own keys and shortcuts (reload, zoom, tabs) stay the browser's.
    if (key == engine::Key::None || e.ctrlKey || e.metaKey || e.altKey) return false;
    input_.Push({type == EMSCRIPTEN_EVENT_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, static_cast<int>(key), {}});
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && onGesture) onGesture();
    return true;
}

// A key let go while another window has the focus is not reported here, so it would otherwise stay
// held.
void WebEventPump::Blur() {
    input_.ReleaseAll();
}

void WebEventPump::Visibility(bool hidden) {
    if (hidden) input_.ReleaseAll();
    if (onVisibility) onVisibility(hidden);
}

}  // namespace platform
