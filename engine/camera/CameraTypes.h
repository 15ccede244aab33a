#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/CameraBlend.h"
#include "engine/core/Fields.h"

namespace engine {

// A blend for one pair of virtual cameras, named by their objects; an empty name matches any.
struct CameraBlendPair {
    std::string from;
    std::string to;
    CameraBlend blend;

    static void Describe(Fields<CameraBlendPair>& f) {
        f.Add("from", &CameraBlendPair::from)
            .Add("to", &CameraBlendPair::to)
            .Add("blend", &CameraBlendPair::blend);
    }
};

// The optics a virtual camera gives the real one.
struct LensSettings {
    float fieldOfView = 60.f;  // vertical, degrees
    float orthographicSize = 5.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;

    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t) {
        auto mix = [t](float x, float y) { return x + (y - x) * t; };
        return {mix(a.fieldOfView, b.fieldOfView), mix(a.orthographicSize, b.orthographicSize),
                mix(a.nearClipPlane, b.nearClipPlane), mix(a.farClipPlane, b.farClipPlane)};
    }
    bool operator==(const LensSettings&) const = default;

    static void Describe(Fields<LensSettings>& f) {
        f.Add("fieldOfView", &LensSettings::fieldOfView)
            .Add("orthographicSize", &LensSettings::orthographicSize)
            .Add("nearClipPlane", &LensSettings::nearClipPlane)
            .Add("farClipPlane", &LensSettings::farClipPlane);
    }
};

}  // namespace engine
