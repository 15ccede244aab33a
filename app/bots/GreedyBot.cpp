/*
 * Takes at most one action a turn: it taps the target lane if that is not selected yet, otherwise
 * it deploys one card or waits for energy or room.
 */
#include "app/bots/GreedyBot.h"

#include <algorithm>

#include "game/lane/GameManager.h"
#include "game/units/lane/UnitData.h"

namespace app {

namespace {

const GameView::LaneView* TargetLane(const std::vector<GameView::LaneView>& lanes) {
    const GameView::LaneView* best = nullptr;
    for (const auto& lane : lanes) {
        if (!best) {
            best = &lane;
            continue;
        }
        // Threat decides first; base health counts only when threats are equal, as when both are
        // 0. On a full tie the earlier lane stays.
        if (lane.threat != best->threat) {
            if (lane.threat > best->threat) best = &lane;
        } else if (lane.enemyBaseHealth < best->enemyBaseHealth) {
            best = &lane;
        }
    }
    return best;
}

}  // namespace

void GreedyBot::Battle(Turn& turn) {
    const auto& view = turn.view;
    const auto* target = TargetLane(view.Lanes());
    if (!target) return;
    if (!target->selected)
        if (auto at = view.LaneTap(*target->lane)) {
            turn.screen.Tap(*at);
            return;
        }

    const int energy = view.Energy();
    const GameView::Card* best = nullptr;
    int dearest = 0;
    for (const auto& card : view.Cards()) {
        if (!card.unit) continue;
        dearest = std::max(dearest, card.unit->price);
        if (card.unit->price > energy) continue;
        if (!best || card.unit->price > best->unit->price) best = &card;
    }
    if (!best) return;
    const bool threatened = target->threat > 0.f;
    // Capping at MaxEnergy keeps the wait finite: with a cap of 10, a dearest price of 12 waits
    // for 10, and one of 8 waits for 8.
    if (!threatened && energy < std::min(dearest, Pathrift::GameManager::MaxEnergy)) return;
    if (view.DeploymentBlocked()) return;  // the last unit has not cleared the lane's start yet
    Deploy(turn, *best);
}

}  // namespace app
