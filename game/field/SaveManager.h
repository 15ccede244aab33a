#pragma once
#include "game/field/GameSaveData.h"
#include "game/kit/RecordSaveManager.h"

namespace Skirmora {

// The field record in the save file; the lane module keeps its own record beside it.
class SaveManager : public TARVENGameKit::RecordSaveManager<GameSaveData> {};

}  // namespace Skirmora
