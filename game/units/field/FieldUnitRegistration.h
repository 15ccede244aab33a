#pragma once

namespace Skirmora::Units {

// Content names of the field unit data assets.
void RegisterFieldUnitTypes();

}  // namespace Skirmora::Units
