#pragma once
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/units/lane/LaneUnitTypes.h"

namespace Pathrift {

// A base's flag: shows its side through the renderers' ally/enemy look and pops in when enabled,
// asking for its blend on the next camera switch.
class Flag : public engine::Component {
public:
    engine::Ref<engine::VirtualCamera> vCam;  // switched off whenever the flag is enabled
    UnitOwner owner = UnitOwner::Ally;        // the side shown when enabled; SetOwner leaves it
    engine::CameraBlend toFlagBlend;
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;

    static int foeShaderID();

    // Shows side, eased over duration seconds when duration > 0, else at once.
    void SetOwner(UnitOwner side, float duration);
    void Hide();

    static void Describe(engine::Fields<Flag>& f) {
        f.Add("vCam", &Flag::vCam)
            .Add("owner", &Flag::owner)
            .Add("toFlagBlend", &Flag::toFlagBlend)
            .Add("renderers", &Flag::renderers);
    }

protected:
    void OnEnable() override;
};

}  // namespace Pathrift
