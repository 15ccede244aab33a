/*
 * Gathers the unlocked deck units, hands one to each card and listens to the cards while enabled.
 * A tap comes back with the card, whose index leads to the unit, and the spawn controller is
 * notified if the energy covers the price.
 */
#include "game/ui/UnitSelector.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/lane/GameManager.h"
#include "game/lane/SaveManager.h"
#include "game/lane/SpawnController.h"
#include "game/units/lane/UnitData.h"

namespace Skirmora::UI {

void UnitSelector::OnEnable() {
    // Without this, a second enable would append the same units again.
    deckUnits.clear();
    const int level = Pathrift::SaveManager::currentSave.currentLevel;
    if (auto* game = Pathrift::GameManager::Instance())
        for (const Pathrift::UnitData* unit : game->DeckUnits())
            if (unit && unit->unlockLevel <= level) deckUnits.push_back(unit);
    // Units without a card cannot be offered; the cards beyond the units are left as they are.
    if (deckUnits.size() > selectorButtons.size()) {
        engine::Log::Warning(
            fmt::format("UnitSelector: {} unlocked units but {} cards; the last ones are not offered",
                        deckUnits.size(), selectorButtons.size()));
        deckUnits.resize(selectorButtons.size());
    }
    for (std::size_t i = 0; i < deckUnits.size(); ++i) {
        UnitSelectorToggle* toggle = selectorButtons[i].Get();
        // An empty card slot is skipped but keeps its number, so entry i still belongs to card i.
        if (!toggle) continue;
        toggleSelects_.push_back(toggle->onSelect.Add(this, &UnitSelector::Toggle_OnSelect));
        toggle->index = static_cast<int>(i);
        toggle->InitToggleData(*deckUnits[i]);
    }
}

void UnitSelector::OnDisable() {
    toggleSelects_.clear();
}

void UnitSelector::Toggle_OnSelect(UnitSelectorToggle* toggle) {
    // The index is a public field that starts at 0, so it is checked against the list before it is
    // used.
    if (!toggle || toggle->index < 0 || static_cast<std::size_t>(toggle->index) >= deckUnits.size()) return;
    const Pathrift::UnitData& unit = *deckUnits[static_cast<std::size_t>(toggle->index)];
    if (Pathrift::GameManager::CurrentEnergy < unit.price) return;
    if (auto* controller = Pathrift::SpawnController::Instance()) controller->Notify_SpawnUnit(unit);
}

}  // namespace Skirmora::UI
