/*
 * Registers only the scene loader and SaveForcing and resets only SaveManager's statics, as a
 * smaller counterpart to LaneRegistration.cpp.
 */
#include "game/lane/LaneTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/lane/SaveForcing.h"
#include "game/lane/SaveManager.h"
#include "game/lane/SceneManager.h"

namespace Pathrift {

void RegisterLaneTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<SceneManager>("Pathrift.SceneManager");
    r.RegisterComponent<SaveForcing>("Pathrift.SaveForcing");
}

void ResetLaneStatics() {
    SaveManager::ResetStatics();
}

}  // namespace Pathrift
