#pragma once
#include "game/kit/Singleton.h"

namespace Pathrift {

class UnitData;

// Deploys the player's units: from the player's base onto the selected lane, paid in energy.
// The unit selector checks the price before it calls; there is no cooldown.
class SpawnController : public TARVENGameKit::Singleton<SpawnController> {
public:
    // Refused (nothing deployed, nothing paid) while anything stands within 1 unit of the
    // selected lane's start. Returns whether a unit was deployed.
    bool Notify_SpawnUnit(const UnitData& unit);
};

}  // namespace Pathrift
