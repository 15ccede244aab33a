#pragma once
#include "game/field/GameStatePolicy.h"
#include "game/kit/BasicGameHelper.h"

// Instantiated once, in game/field/GameHelper.cpp.
extern template class TARVENGameKit::BasicGameHelper<Skirmora::GameStatePolicy>;

namespace Skirmora {

// The field module's currencies, energy, pause and owner colours, from the kit. Every currency
// change copies the new running total into the field save record (it does not write the file).
class GameHelper : public TARVENGameKit::BasicGameHelper<GameStatePolicy> {
public:
    GameHelper() = delete;
};

}  // namespace Skirmora
