#pragma once

namespace TARVENGameKit {

// Content names of the kit's components.
void RegisterKitTypes();
// Program-start state of the kit's process-wide statics (every singleton's Instance, the
// shared one-shot sound source).
void ResetKitStatics();

}  // namespace TARVENGameKit
