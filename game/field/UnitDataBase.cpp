/*
 * Fills the current save with an entry for each catalogue kind at start, and looks up entries and
 * kinds by name.
 */
#include "game/field/UnitDataBase.h"

#include "engine/core/Log.h"
#include "game/field/SaveManager.h"

namespace Skirmora {

void UnitDataBase::Start() {
    InitUnitData();
}

void UnitDataBase::InitUnitData() {
    auto& cards = SaveManager::currentSave.unitSaveDatas;
    for (const auto* kind : unitDataList) {
        // Entries added earlier in this loop count too, so a name listed twice gets one card.
        if (!kind || cards.count(kind->unitName)) continue;
        engine::Log::Info("Add new card in save");
        UnitSaveData card;
        card.unitName = kind->unitName;
        cards.emplace(kind->unitName, card);
    }
}

UnitSaveData* UnitDataBase::GetUnitSaveData(const std::string& unitName) {
    auto& cards = SaveManager::currentSave.unitSaveDatas;
    // The pointer leads into the current save, so writing through it changes the stored card.
    if (auto it = cards.find(unitName); it != cards.end()) return &it->second;
    engine::Log::Warning("No card in the save for the unit '" + unitName + "'");
    return nullptr;
}

const Units::UnitData* UnitDataBase::GetUnitData(const std::string& unitName) const {
    for (const auto* kind : unitDataList)
        if (kind && kind->unitName == unitName) return kind;
    return nullptr;
}

}  // namespace Skirmora
