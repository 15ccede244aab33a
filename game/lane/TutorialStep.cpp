/*
 * Switches a step's listed buttons together, passing over references that are empty.
 */
#include "game/lane/TutorialStep.h"

namespace Pathrift {

void TutorialStep::EnableButtons(bool value) const {
    for (const auto& ref : buttonsToDisable)
        if (auto* button = ref.Get()) button->Enable(value);
}

}  // namespace Pathrift
