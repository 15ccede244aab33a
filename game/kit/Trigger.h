#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/ui/WiredCallback.h"

namespace TARVENGameKit {

// A trigger volume that reports colliders of chosen layers entering, staying in and leaving it,
// to code (OnEnter/OnStay/OnExit) and to content-wired callbacks. With triggerOnce the enter
// report fires at most once in the component's life. Its object needs a collider.
class Trigger : public engine::Component {
public:
    engine::Event<engine::Collider&> OnEnter;
    engine::Event<engine::Collider&> OnStay;
    engine::Event<engine::Collider&> OnExit;

    engine::LayerMask masksToCheck{};  // The layers you want to check
    engine::WiredCallback onEnter;
    engine::WiredCallback onStay;
    engine::WiredCallback onExit;
    bool triggerOnce = false;
    bool isTriggered = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::Fields<Trigger>& f) {
        f.Add("masksToCheck", &Trigger::masksToCheck)
            .Add("onEnter", &Trigger::onEnter)
            .Add("onStay", &Trigger::onStay)
            .Add("onExit", &Trigger::onExit)
            .Add("triggerOnce", &Trigger::triggerOnce);
    }

protected:
    void Awake() override;

private:
    bool Counts(const engine::Collider& other) const;
};

}  // namespace TARVENGameKit
