#pragma once
#include <string>
#include <vector>

#include "engine/core/HostSystem.h"

namespace Skirmora {

class TabButton;

// The tab buttons' two calls into the tabs manager, which is not part of the game yet. Each
// function is the one place its call is made from; wiring the manager in is a change of its
// body (TabsSeam.cpp) to TabsManager::Instance(). Until then each call is recorded on the host.
namespace TabsSeam {

// TabsManager::SelectedButton = button (moves the selector under it).
void SetSelectedButton(TabButton& button);
// TabsManager::TabButton_NotifyClick(button), after the button accepted a click.
void NotifyClick(TabButton& button);

}  // namespace TabsSeam

// What the seam was asked, in order ("SelectedButton Shop", "TabButton_NotifyClick Shop").
class TabsSeamLog : public engine::HostSystem {
public:
    std::vector<std::string> calls;
};

}  // namespace Skirmora
