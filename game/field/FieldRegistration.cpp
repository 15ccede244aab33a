#include "game/field/FieldRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "game/field/EconomySO.h"
#include "game/field/GameHelper.h"
#include "game/field/GameManager.h"
#include "game/field/SaveManager.h"
#include "game/field/SceneManager.h"

namespace Skirmora {

void RegisterFieldTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<GameManager>("Skirmora.GameManager");
    r.RegisterComponent<SceneManager>("Skirmora.SceneManager");
    r.RegisterAsset<EconomySO>("Skirmora.EconomySO");
}

void ResetFieldStatics() {
    SaveManager::ResetStatics();
    GameManager::ResetStatics();
    GameHelper::ResetStatics();
}

}  // namespace Skirmora
