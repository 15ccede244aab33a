/*
 * Registers the two components Comments and Trigger under their content names, and empties every
 * tracked singleton's Instance through the singleton registry.
 */
#include "game/kit/KitTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/kit/Comments.h"
#include "game/kit/Singleton.h"
#include "game/kit/Trigger.h"

namespace TARVENGameKit {

void RegisterKitTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<Comments>("TARVENGameKit.Comments");
    r.RegisterComponent<Trigger>("TARVENGameKit.Trigger");
}

void ResetKitStatics() {
    SingletonRegistry::ResetAll();
}

}  // namespace TARVENGameKit
