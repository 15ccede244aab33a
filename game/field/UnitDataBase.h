#pragma once
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "game/field/GameSaveData.h"
#include "game/kit/Singleton.h"
#include "game/units/field/UnitData.h"

namespace Skirmora {

// The catalogue of field unit kinds and their cards in the field save. Every listed kind gets a
// card when the catalogue first runs (the save is loaded by then).
class UnitDataBase : public TARVENGameKit::Singleton<UnitDataBase> {
public:
    std::vector<const Units::UnitData*> unitDataList;  // catalogue order

    const std::vector<const Units::UnitData*>& UnitDataList() const { return unitDataList; }
    // A card for every listed kind that has none ("Add new card in save"); existing cards and
    // cards of kinds no longer listed stay as they are. Nothing is written to the file.
    void InitUnitData();
    // The card stored under the name; nullptr (with a warning) for a name without one.
    UnitSaveData* GetUnitSaveData(const std::string& unitName);
    // The first listed kind of that exact name, or nullptr.
    const Units::UnitData* GetUnitData(const std::string& unitName) const;

    static void Describe(engine::Fields<UnitDataBase>& f) {
        f.Add("unitDataList", &UnitDataBase::unitDataList);
    }

protected:
    void Start() override;
};

}  // namespace Skirmora
