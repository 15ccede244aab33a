#pragma once
#include "engine/core/Component.h"

namespace Pathrift {

// A marker scenes may carry; it has no fields and nothing depends on it.
class SaveForcing : public engine::Component {};

}  // namespace Pathrift
