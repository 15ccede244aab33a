/*
 * Plays a battle turn by choosing a card, then a spot on the ground. The card must be selected
 * before the ground is tapped, so one deployment takes at least two turns, and the choice is made
 * afresh on each. A threat near a base decides both whether to save energy and where to deploy.
 * Candidate spots are tried in order, and the first that the game accepts and the screen can reach
 * is tapped.
 */
#include "app/bots/FieldGreedyBot.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "game/units/field/UnitData.h"

namespace app {

namespace {

// Opponent's units this close to a base of the player's are a threat.
constexpr float kThreatRadius = 16.f;

// Distance on the ground, with height left out, so a base on a hill is no farther away.
float Flat(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    d.y = 0.f;
    return glm::length(d);
}

glm::vec3 Toward(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 d = to - from;
    d.y = 0.f;
    const float len = glm::length(d);
    // Points closer than a thousandth have no usable direction, so a fixed one stands in and
    // avoids dividing by zero.
    return len > 1e-3f ? d / len : glm::vec3(0.f, 0.f, -1.f);
}

}  // namespace

void FieldGreedyBot::Battle(FieldTurn& turn) {
    const auto& view = turn.view;
    std::vector<const FieldGameView::Base*> mine, theirs;
    for (const auto& b : view.Bases()) (b.ally ? mine : theirs).push_back(&b);
    if (mine.empty() || view.Cards().empty()) return;

    // The nearest threat to any of the player's bases.
    float nearest = kThreatRadius;
    const glm::vec3* threat = nullptr;
    const FieldGameView::Base* threatened = nullptr;
    for (const auto& e : view.Enemies())
        for (const auto* b : mine)
            if (const float d = Flat(e, b->position); d < nearest) {
                nearest = d;
                threat = &e;
                threatened = b;
            }

    const int energy = view.Energy();
    const FieldGameView::Card* best = nullptr;
    int dearest = 0;
    // dearest covers all cards and best only those within the energy; on equal prices the earlier
    // card stays.
    for (const auto& card : view.Cards()) {
        dearest = std::max(dearest, card.unit->price);
        if (card.unit->price <= energy && (!best || card.unit->price > best->unit->price)) best = &card;
    }
    if (!best) return;
    // With cards at 3 and 8 and 5 energy, best costs 3, so the bot waits until it has 8. A threat
    // skips the wait.
    if (!threat && best->unit->price < dearest) return;  // saves up for the dearest
    if (!SelectCard(turn, *best)) return;

    std::vector<glm::vec3> candidates;
    if (threat) {
        const glm::vec3 back = Toward(*threat, threatened->position);
        // Points 3, 5 and 7 from the threat on the line towards the base, the one nearest the
        // threat first.
        for (float d : {3.f, 5.f, 7.f}) candidates.push_back(*threat + back * d);
    } else {
        // The weakest base the mission asks for, else the weakest of the opponent's.
        const FieldGameView::Base* target = nullptr;
        // A base the mission asks for beats one it does not, whatever their health; health decides
        // only between equals.
        for (const auto* b : theirs)
            if (!target || (b->target && !target->target) ||
                (b->target == target->target && b->health < target->health))
                target = b;
        if (!target) return;
        const FieldGameView::Base* from = mine.front();
        for (const auto* b : mine)
            if (Flat(b->position, target->position) < Flat(from->position, target->position)) from = b;
        const glm::vec3 out = Toward(target->position, from->position);
        const glm::vec3 side{-out.z, 0.f, out.x};
        // Successive calls shift the spot sideways by -3, -1.5, 0, 1.5 and 3, then start over. The
        // count moves on even when no spot is tapped, so a blocked line is not tried forever.
        const float lateral = static_cast<float>(spread_++ % 5 - 2) * 1.5f;
        // Eight distances from 9.5 to 20, nearest to the target first, along the line to the
        // player's closest base.
        for (float d = 9.5f; d <= 20.f; d += 1.5f)
            candidates.push_back(target->position + out * d + side * lateral);
    }
    for (const auto& p : candidates) {
        if (!view.Deployable(p)) continue;
        if (auto at = view.ScreenOf(p)) {
            turn.finger.Tap(*at);
            return;
        }
    }
}

}  // namespace app
