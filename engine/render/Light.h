#pragma once
#include <array>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
constexpr auto EnumEntries(LightType) {
    return std::array{std::pair{LightType::Directional, "Directional"}, std::pair{LightType::Point, "Point"},
                      std::pair{LightType::Spot, "Spot"}};
}

// A light source; range and spot angle matter for point and spot lights only.
class Light : public Component {
public:
    LightType lightType = LightType::Point;
    Color color = Color::White();
    float intensity = 1.f;
    float range = 10.f;
    float spotAngle = 30.f;

    static void Describe(Fields<Light>& f) {
        f.Add("lightType", &Light::lightType).Add("color", &Light::color).Add("intensity", &Light::intensity);
        f.Add("range", &Light::range).Add("spotAngle", &Light::spotAngle);
    }

    // Lights the world while enabled on an active object.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
