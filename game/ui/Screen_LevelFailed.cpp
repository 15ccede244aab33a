/*
 * Makes SpendTicket take exactly one ticket from the player.
 */
#include "game/ui/Screen_LevelFailed.h"

#include "game/field/GameHelper.h"

namespace Skirmora::UI {

void Screen_LevelFailed::SpendTicket() {
    GameHelper::RemoveTickets(1);
}

}  // namespace Skirmora::UI
