#include "game/lane/Lane.h"

namespace Pathrift {

void Lane::Select() {}

void Lane::Unselect() {}

void Lane::Disable() {
    SetEnabled(false);
    OnDisabled.Raise(this);
}

bool Lane::IsSpawnObstructed(UnitOwner, float) const { return false; }

bool Lane::IsSpawnObstructedByOpponents(UnitOwner, float) const { return false; }

void Lane::OnPointerDownOnCollider() { OnClick.Raise(this); }

void Lane::OnDestroy() { OnClick.Clear(); }

}  // namespace Pathrift
