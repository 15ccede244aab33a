#include "engine/core/EngineTypes.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterEngineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
}

}  // namespace engine
