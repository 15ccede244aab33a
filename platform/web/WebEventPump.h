#pragma once
#include <functional>
#include <string>

#include "platform/web/PageInput.h"

namespace platform {

class WebCanvas;

// The page's events through emscripten's html5 API: touches, mouse and keys into a PageInput
// (each finger a touch, in canvas pixels, origin bottom left), and the page's focus and
// visibility as calls. The handlers run inside the browser's own event handlers, so a gesture
// handler may start what browsers only allow from a user gesture (sound).
class WebEventPump {
public:
    WebEventPump(const WebCanvas& canvas, std::string selector);
    ~WebEventPump();
    WebEventPump(const WebEventPump&) = delete;
    WebEventPump& operator=(const WebEventPump&) = delete;

    PageInput& Input() { return input_; }

    // The page was hidden (true) or shown again (false).
    std::function<void(bool hidden)> onVisibility;
    // A touch ended, a mouse button went up or a key went down: a user gesture.
    std::function<void()> onGesture;

    // Event handlers, for the C callbacks.
    bool Touch(int type, const void* event);
    bool Mouse(int type, const void* event);
    bool Key(int type, const void* event);
    void Blur();
    void Visibility(bool hidden);

private:
    const WebCanvas& canvas_;
    std::string selector_;
    PageInput input_;
};

}  // namespace platform
