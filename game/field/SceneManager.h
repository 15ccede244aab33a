#pragma once
#include "game/kit/AdditiveSceneLoader.h"

namespace Skirmora {

// The field module's additive scene loader; it behaves exactly like the lane battle's.
class SceneManager final : public TARVENGameKit::AdditiveSceneLoader<SceneManager> {};

}  // namespace Skirmora
