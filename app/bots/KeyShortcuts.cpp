/*
 * Turns a key into a tap: Target reads the views afresh and finds the button's place, and Press
 * feeds that place to the input.
 */
#include "app/bots/KeyShortcuts.h"

namespace app {

const std::vector<KeyShortcuts::Shortcut>& KeyShortcuts::Help() {
    static const std::vector<Shortcut> help{
        {"Escape", "the battle HUD's pause button (lane or field)"},
        {"Tab or S", "the lane battle HUD's speed switch (x1, x2, x4)"},
    };
    return help;
}

std::optional<glm::vec2> KeyShortcuts::Target(engine::Key key) {
    const bool pause = key == engine::Key::Escape;
    const bool speed = key == engine::Key::Tab || key == engine::Key::S;
    if (!pause && !speed) return std::nullopt;
    view_.Refresh();
    if (speed) return view_.SpeedButton();
    // The lane HUD is asked first; the field view is read only when no lane pause button can be
    // tapped.
    if (view_.PauseButton()) return view_.PauseButton();
    fieldView_.Refresh();
    return fieldView_.PauseButton();
}

bool KeyShortcuts::Press(engine::Key key) {
    const auto at = Target(key);
    if (at) engine::Input::Tap(*at);
    return at.has_value();
}

}  // namespace app
