#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/bots/FieldGameView.h"
#include "app/bots/GameView.h"
#include "engine/input/Input.h"

namespace app {

// Keyboard shortcuts of a desktop front end for the battle HUDs' buttons: a key pressed taps
// the button it stands for, where a finger would, so the button's own handler runs (the speed
// switch keeps its speed in the lane record as when tapped). Escape is the pause button of the
// lane or the field HUD; Tab and S are the lane HUD's speed switch (×1, ×2, ×4, ×1 again; the
// field HUD has none). Nothing happens while no HUD is shown.
class KeyShortcuts {
public:
    struct Shortcut {
        std::string keys;    // as the help lists them
        std::string action;  // what they do
    };
    static const std::vector<Shortcut>& Help();

    // Where the key's button is tapped now; empty when the key stands for none or it is not shown.
    std::optional<glm::vec2> Target(engine::Key key);
    // Taps that point; true when it tapped.
    bool Press(engine::Key key);

private:
    GameView view_;
    FieldGameView fieldView_;
};

}  // namespace app
