/*
 * Records the tab buttons' calls as text in the host's log, leaving the button and the selection
 * unchanged.
 */
#include "game/ui/TabsSeam.h"

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "game/ui/TabButton.h"

namespace Skirmora::TabsSeam {

namespace {
void Record(const char* call, TabButton& button) {
    engine::Host::Current().System<TabsSeamLog>().calls.push_back(std::string(call) + " " +
                                                                  button.sceneObject().Name());
}
}  // namespace

void SetSelectedButton(TabButton& button) {
    // Logged as SelectedButton, the name of the manager's property, not of this function.
    Record("SelectedButton", button);
}

void NotifyClick(TabButton& button) {
    Record("TabButton_NotifyClick", button);
}

}  // namespace Skirmora::TabsSeam
