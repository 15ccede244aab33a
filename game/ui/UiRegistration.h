#pragma once

namespace Skirmora::UI {

// Content names of the screens, the UI manager and the buttons.
void RegisterUiTypes();
// Program-start state of the UI's process-wide statics (the stage screen list).
void ResetUiStatics();

}  // namespace Skirmora::UI
