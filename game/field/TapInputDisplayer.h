#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
}

namespace Skirmora::Controller {

// Keeps a marker under the pointer and pops it in while the pointer is pressed.
class TapInputDisplayer : public engine::Component {
public:
    engine::Ref<engine::SceneObject> displayObject;  // a UI element of a screen-space canvas

    const engine::Tween& ShowTween() const { return showTween; }

    static void Describe(engine::Fields<TapInputDisplayer>& f) {
        f.Add("displayObject", &TapInputDisplayer::displayObject);
    }

    void Update() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Tween showTween;
    engine::Ref<engine::Camera> mainCamera;
};

}  // namespace Skirmora::Controller
