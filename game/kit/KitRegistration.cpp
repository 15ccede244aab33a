#include "game/kit/KitRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "game/kit/Comments.h"
#include "game/kit/HapticManager.h"
#include "game/kit/Singleton.h"
#include "game/kit/SoundAgent.h"
#include "game/kit/SoundSystem.h"
#include "game/kit/Trigger.h"

namespace TARVENGameKit {

void RegisterKitTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<Comments>("TARVENGameKit.Comments");
    r.RegisterComponent<Skirmora::SoundAgent>("Skirmora.SoundAgent");
    r.RegisterComponent<Skirmora::SoundSystem>("Skirmora.SoundSystem");
    r.RegisterComponent<Skirmora::HapticManager>("Skirmora.HapticManager");
    r.RegisterComponent<Trigger>("TARVENGameKit.Trigger");
}

void ResetKitStatics() {
    SingletonRegistry::ResetAll();
    Skirmora::SoundSystem::ResetStatics();
}

}  // namespace TARVENGameKit
