#pragma once

namespace Skirmora {

// Content names of the field module's components and assets.
void RegisterFieldTypes();
// Program-start state of the field module's process-wide statics.
void ResetFieldStatics();

}  // namespace Skirmora
