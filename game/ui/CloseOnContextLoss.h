#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace Skirmora {

// What a panel does when the player taps outside it.
class ICloseOutsideContextHandler {
public:
    virtual ~ICloseOutsideContextHandler() = default;
    virtual void TriggerOutContextClose() = 0;
};

// Closes a panel when a press lands outside it: in a frame where the primary pointer goes down
// and the UI's selected object is neither this object nor one of its active descendants, the
// handler on this object (or the nearest ancestor with one) is told to close.
class CloseOnContextLoss : public engine::Component {
public:
    bool inContext = false;  // a designer's marker; nothing reads it

    void Awake() override;
    void Update() override;

    static void Describe(engine::Fields<CloseOnContextLoss>& f) {
        f.Add("inContext", &CloseOnContextLoss::inContext);
    }

private:
    engine::Ref<ICloseOutsideContextHandler> handler;
};

}  // namespace Skirmora
