#pragma once
#include "engine/core/Component.h"

namespace engine {

// Marks the object under which the health-bar library places its widgets (the UI's health-bar
// folder); the last one created wins.
class HealthBarContainer : public Component {
public:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
