#pragma once
#include <glm/glm.hpp>

#include "engine/camera/CameraTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ray.h"

namespace engine {

// A real camera: looks along its object's forward axis (+Z), right is +X and up is +Y, and
// fills the display (engine::Display) whose size gives the aspect. Screen points are pixels
// with the origin at the bottom left.
class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60.f;      // vertical, degrees (perspective)
    float orthographicSize = 5.f;  // half the view height in world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool isMain = false;  // the main camera when several are enabled

    // The enabled camera marked isMain (the first enabled of those), else the first enabled one.
    static Camera* Main();

    float Aspect() const;
    // The ray from the near plane through the pixel.
    Ray ScreenPointToRay(glm::vec2 pixel) const;
    // Pixels, and in z the distance in front of the camera along its forward axis.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The inverse: a pixel and a distance in front of the camera to a world point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    LensSettings Lens() const { return {fieldOfView, orthographicSize, nearClipPlane, farClipPlane}; }
    void SetLens(const LensSettings& lens);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Fields<Camera>& f) {
        f.Add("orthographic", &Camera::orthographic)
            .Add("fieldOfView", &Camera::fieldOfView)
            .Add("orthographicSize", &Camera::orthographicSize)
            .Add("nearClipPlane", &Camera::nearClipPlane)
            .Add("farClipPlane", &Camera::farClipPlane)
            .Add("isMain", &Camera::isMain);
    }

private:
    // Half extents of the view at distance 1 (perspective) or in world units (orthographic).
    glm::vec2 HalfView() const;
};

}  // namespace engine
