#pragma once
#include "game/kit/RecordSaveManager.h"
#include "game/lane/GameSaveData.h"

namespace Pathrift {

// The lane record in the save file; the field module keeps its own record beside it.
class SaveManager : public TARVENGameKit::RecordSaveManager<GameSaveData> {};

}  // namespace Pathrift
