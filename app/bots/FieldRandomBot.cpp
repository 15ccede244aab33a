/*
 * Makes random moves: of ten equally likely choices, five do nothing, two tap anywhere, two tap a
 * card and one drags between two random points.
 */
#include "app/bots/FieldRandomBot.h"

namespace app {

void FieldRandomBot::Battle(FieldTurn& turn) {
    const auto& view = turn.view;
    std::uniform_int_distribution<int> what(0, 9);
    const int choice = what(rng_);
    if (choice < 5) return;  // a person does not tap every tenth of a second
    const glm::vec2 size = view.ScreenSize();
    std::uniform_real_distribution<float> x(0.f, size.x), y(0.f, size.y);
    if (choice < 7) {
        turn.finger.Tap({x(rng_), y(rng_)});
        return;
    }
    // With no cards, choices 7 and 8 fall through to the drag; a card that cannot be reached ends
    // the turn without a tap.
    if (choice < 9 && !view.Cards().empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, view.Cards().size() - 1);
        const auto& card = view.Cards()[pick(rng_)];
        if (card.tap) turn.finger.Tap(*card.tap);
        return;
    }
    std::uniform_int_distribution<int> frames(4, 30);
    const glm::vec2 from{x(rng_), y(rng_)}, to{x(rng_), y(rng_)};
    turn.finger.Drag(from, to, frames(rng_));
}

}  // namespace app
