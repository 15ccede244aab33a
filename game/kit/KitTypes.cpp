#include "game/kit/KitTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/kit/Comments.h"
#include "game/kit/Singleton.h"

namespace TARVENGameKit {

void RegisterKitTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<Comments>("TARVENGameKit.Comments");
}

void ResetKitStatics() {
    SingletonRegistry::ResetAll();
}

}  // namespace TARVENGameKit
