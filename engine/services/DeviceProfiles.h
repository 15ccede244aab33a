#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// A phone to lay the UI out for: screen size in pixels and the safe area clear of its notch
// and home indicator (x, y, width, height, origin bottom left).
struct DeviceProfile {
    std::string name;
    int width = 0;
    int height = 0;
    glm::vec4 safeArea{0.f};
    float dpi = 0.f;
    std::string description;
};

// The phones tests and the headless runner can pretend to be.
class DeviceProfiles {
public:
    static const std::vector<DeviceProfile>& All();
    // None for an unknown name.
    static const DeviceProfile* Find(std::string_view name);
    // The names, comma separated, for help texts and errors.
    static std::string Names();
    // Sets the display's size, safe area and density to the profile's.
    static void Apply(const DeviceProfile& profile);
};

}  // namespace engine
