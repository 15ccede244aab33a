/*
 * Ties registry names to one asset type and five component types. The strings are the keys under
 * which the registry knows them, so changing one breaks lookups by the old name, even if the class
 * keeps its own.
 */
#include "engine/services/ServiceRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "engine/services/FloatingNumberStyle.h"
#include "engine/services/HealthBar.h"
#include "engine/services/HealthBarContainer.h"
#include "engine/services/OutlineEffect.h"
#include "engine/services/ScreenAnimator.h"
#include "engine/services/ShineEffect.h"

namespace engine {

void RegisterServiceTypes() {
    auto& r = TypeRegistry::Get();
    r.RegisterAsset<FloatingNumberStyle>("FloatingNumberStyle");
    r.RegisterComponent<HealthBar>("HealthBar");
    r.RegisterComponent<HealthBarContainer>("HealthBarContainer");
    r.RegisterComponent<ScreenAnimator>("ScreenAnimator");
    r.RegisterComponent<ShineEffect>("ShineEffect");
    r.RegisterComponent<OutlineEffect>("OutlineEffect");
}

}  // namespace engine
