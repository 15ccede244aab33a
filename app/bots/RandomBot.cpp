#include "app/bots/RandomBot.h"

namespace app {

void RandomBot::Battle(Turn& turn) {
    const auto& view = turn.view;
    std::uniform_int_distribution<int> what(0, 9);
    const int choice = what(rng_);
    if (choice < 5) return;  // a person does not tap every tenth of a second
    // A player who paused the battle, on purpose or not, taps the control that resumes it.
    if (auto resume = view.ResumeButton()) {
        turn.screen.Tap(*resume);
        return;
    }
    if (choice < 7) {
        const glm::vec2 size = view.ScreenSize();
        std::uniform_real_distribution<float> x(0.f, size.x), y(0.f, size.y);
        turn.screen.Tap({x(rng_), y(rng_)});
        return;
    }
    if (choice < 9 && !view.Cards().empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, view.Cards().size() - 1);
        const auto& card = view.Cards()[pick(rng_)];
        Deploy(turn, card);
        return;
    }
    if (!view.Lanes().empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, view.Lanes().size() - 1);
        if (auto at = view.LaneTap(*view.Lanes()[pick(rng_)].lane)) turn.screen.Tap(*at);
    }
}

}  // namespace app
