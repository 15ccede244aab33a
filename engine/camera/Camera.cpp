/*
 * Converts between display pixels and world space for a camera, and lists the camera with its
 * host's systems while it is enabled. The conversions share one path: a pixel becomes coordinates
 * in -1..1, is scaled by HalfView and then turned and moved by the object's transform, or the same
 * steps run backwards. Display size and lens fields are read on every call, so a change to either
 * takes effect at once.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/camera/CameraSystem.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/services/Display.h"

namespace engine {

Camera* Camera::Main() {
    Host* host = Host::TryCurrent();
    if (!host) return nullptr;
    auto* system = host->FindSystem<CameraSystem>();
    return system ? system->MainCamera() : nullptr;
}

float Camera::Aspect() const {
    return Display::Height() > 0
               ? static_cast<float>(Display::Width()) / static_cast<float>(Display::Height())
               : 1.f;
}

glm::vec2 Camera::HalfView() const {
    // With a 60 degree field of view the half height is tan(30°), about 0.577; on a 1920x1080
    // display the half width is then about 1.026.
    float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

Ray Camera::ScreenPointToRay(glm::vec2 pixel) const {
    glm::vec2 size = Display::Size();
    // A display without width or height maps to the centre of the view (0.5 * 2 - 1 = 0) instead
    // of dividing by zero.
    glm::vec2 ndc =
        glm::vec2(size.x > 0 ? pixel.x / size.x : 0.5f, size.y > 0 ? pixel.y / size.y : 0.5f) * 2.f - 1.f;
    glm::vec2 half = HalfView();
    const Transform& t = transform();
    glm::quat rot = t.Rotation();
    if (orthographic) {
        glm::vec3 local(ndc.x * half.x, ndc.y * half.y, nearClipPlane);
        return {t.Position() + rot * local, glm::normalize(rot * glm::vec3(0, 0, 1))};
    }
    // z stays 1 so that scaling by nearClipPlane puts the origin on the near plane; normalizing
    // first would put it on a sphere around the camera.
    glm::vec3 dir(ndc.x * half.x, ndc.y * half.y, 1.f);
    return {t.Position() + rot * (dir * nearClipPlane), glm::normalize(rot * dir)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Transform& t = transform();
    // The conjugate undoes the rotation only because the quaternion has unit length.
    glm::vec3 local = glm::conjugate(t.Rotation()) * (world - t.Position());
    glm::vec2 half = HalfView();
    glm::vec2 ndc(local.x / half.x, local.y / half.y);
    // Behind the camera z is negative and the pixel comes out mirrored, so callers must check the
    // returned z before using x and y.
    if (!orthographic) ndc /= (local.z != 0.f ? local.z : 1e-6f);
    glm::vec2 pixel = (ndc + 1.f) * 0.5f * Display::Size();
    return {pixel.x, pixel.y, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::vec2 size = Display::Size();
    glm::vec2 ndc =
        glm::vec2(size.x > 0 ? screen.x / size.x : 0.5f, size.y > 0 ? screen.y / size.y : 0.5f) * 2.f - 1.f;
    glm::vec2 half = HalfView();
    glm::vec3 local(ndc.x * half.x, ndc.y * half.y, screen.z);
    if (!orthographic) {
        // HalfView is measured at distance 1 here, so at distance 10 the sideways offsets are ten
        // times as large.
        local.x *= screen.z;
        local.y *= screen.z;
    }
    const Transform& t = transform();
    return t.Position() + t.Rotation() * local;
}

void Camera::SetLens(const LensSettings& lens) {
    fieldOfView = lens.fieldOfView;
    orthographicSize = lens.orthographicSize;
    nearClipPlane = lens.nearClipPlane;
    farClipPlane = lens.farClipPlane;
}

void Camera::OnEnable() {
    sceneObject().GetHost().System<CameraSystem>().Add(*this);
    sceneObject().GetHost().System<RenderWorld>().Add(*this);
}

void Camera::OnDisable() {
    if (auto* s = sceneObject().GetHost().FindSystem<CameraSystem>()) s->Remove(*this);
    if (auto* w = sceneObject().GetHost().FindSystem<RenderWorld>()) w->Remove(*this);
}

}  // namespace engine
