/*
 * Activates the mark that fits the given side and deactivates the other, skipping a mark that is
 * not set.
 */
#include "game/lane/OwnerMarks.h"

namespace Pathrift {

void OwnerMarks::Show(UnitOwner owner) {
    if (auto* a = ally.Get()) a->SetActive(owner == UnitOwner::Ally);
    if (auto* e = enemy.Get()) e->SetActive(owner == UnitOwner::Enemy);
}

}  // namespace Pathrift
