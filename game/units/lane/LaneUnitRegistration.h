#pragma once

namespace Pathrift {

// Content names of the lane unit data assets.
void RegisterLaneUnitTypes();

}  // namespace Pathrift
