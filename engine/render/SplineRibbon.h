#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/spline/Spline.h"

namespace engine {

class MeshRenderer;

// A flat band along a spline (a lane's path), built once when its object wakes and drawn by the
// MeshRenderer of the same object: a middle strip of `color` between two edges of `edgeColor`,
// lying `lift` above the curve and facing up. `spline` defaults to the one on this object.
class SplineRibbon : public Component {
public:
    Ref<Spline> spline;
    float width = 2.4f;
    float edgeWidth = 0.25f;
    float lift = 0.02f;
    float step = 0.5f;  // distance between cross-sections along the curve
    Color color{0.82f, 0.72f, 0.52f, 1.f};
    Color edgeColor{0.55f, 0.45f, 0.32f, 1.f};

    static void Describe(Fields<SplineRibbon>& f) {
        f.Add("spline", &SplineRibbon::spline)
            .Add("width", &SplineRibbon::width)
            .Add("edgeWidth", &SplineRibbon::edgeWidth)
            .Add("lift", &SplineRibbon::lift)
            .Add("step", &SplineRibbon::step)
            .Add("color", &SplineRibbon::color)
            .Add("edgeColor", &SplineRibbon::edgeColor);
    }

    void Awake() override;
    void OnDestroy() override;

    // Builds the band again from the spline's present points and hands it to the renderer.
    void Rebuild();
    const Mesh& Built() const { return mesh_; }

private:
    Mesh mesh_;
    Ref<MeshRenderer> renderer_;
};

}  // namespace engine
