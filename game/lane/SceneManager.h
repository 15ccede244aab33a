#pragma once
#include "game/kit/AdditiveSceneLoader.h"

namespace Pathrift {

// The lane battle's additive scene loader; the level manager loads and unloads levels with it.
class SceneManager final : public TARVENGameKit::AdditiveSceneLoader<SceneManager> {};

}  // namespace Pathrift
