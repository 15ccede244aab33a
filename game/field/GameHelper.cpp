/*
 * Emits the kit helper's code here, with GameManager complete for the policy.
 */
#include "game/field/GameHelper.h"

#include "game/field/GameManager.h"

template class TARVENGameKit::BasicGameHelper<Skirmora::GameStatePolicy>;
