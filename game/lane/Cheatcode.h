#pragma once
#include "game/kit/Singleton.h"

namespace Pathrift {

// Debug keys: E completes the current lane level, R fails it.
class Cheatcode : public TARVENGameKit::Singleton<Cheatcode> {
public:
    void Update() override;
};

}  // namespace Pathrift
