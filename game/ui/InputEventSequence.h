#pragma once
#include "engine/core/Component.h"

namespace ChangeThisPlease {

// A marker component without behaviour; scenes may carry it.
class InputEventSequence : public engine::Component {};

}  // namespace ChangeThisPlease
