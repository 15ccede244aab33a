#pragma once

namespace Skirmora {

// A page of the UI that can be shown and hidden.
class IScreen {
public:
    virtual ~IScreen() = default;
    virtual void Display() = 0;
    virtual void Hide() = 0;
};

}  // namespace Skirmora
