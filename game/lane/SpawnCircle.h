/*
 * Holds the ring's settings and its activated flag, which Update refreshes while the component is
 * enabled. Enabling and disabling set the flag directly, so it has a defined value outside those
 * updates too.
 */
#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Pathrift {

// An on-screen ring that takes its second colour while anything on detectionLayer stands in it.
class SpawnCircle : public engine::Component {
public:
    // Both colours start as white, so the ring looks the same in either state until one is
    // changed.
    engine::Color activatedColor = engine::Color::White();
    engine::Color deactivatedColor = engine::Color::White();
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::LayerMask detectionLayer{};
    // Radius of the tested sphere, centred on the object's position.
    float detectionRadius = 3.f;
    bool activated = false;  // the area is free

    void Update() override;

    static void Describe(engine::Fields<SpawnCircle>& f) {
        f.Add("activatedColor", &SpawnCircle::activatedColor)
            .Add("deactivatedColor", &SpawnCircle::deactivatedColor)
            .Add("spriteRenderer", &SpawnCircle::spriteRenderer)
            .Add("detectionLayer", &SpawnCircle::detectionLayer)
            .Add("detectionRadius", &SpawnCircle::detectionRadius);
    }

protected:
    // The area counts as free until the next Update has tested it.
    void OnEnable() override { activated = true; }
    // A disabled ring does not report a free area, whatever its last test found.
    void OnDisable() override { activated = false; }
};

}  // namespace Pathrift
