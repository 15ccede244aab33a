#pragma once

namespace Pathrift {

// Content names of the lane battle's components.
void RegisterLaneTypes();
// Program-start state of the lane battle's process-wide statics.
void ResetLaneStatics();

}  // namespace Pathrift
