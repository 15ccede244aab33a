#include "engine/core/EngineTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterUiTypes();
}

}  // namespace engine
