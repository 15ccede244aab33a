#include "engine/core/EngineTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/spline/SplineTypes.h"

namespace engine {

void RegisterEngineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterSplineTypes();
    RegisterNavigationTypes();
}

}  // namespace engine
