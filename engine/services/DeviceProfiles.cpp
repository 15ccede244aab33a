#include "engine/services/DeviceProfiles.h"

#include "engine/services/Display.h"

namespace engine {

const std::vector<DeviceProfile>& DeviceProfiles::All() {
    static const std::vector<DeviceProfile> profiles = {
        {"phone", 1080, 1920, {0.f, 0.f, 1080.f, 1920.f}, 420.f, "1080x1920, no cut-out"},
        // A 130-pixel notch bar at the top, a 63-pixel home indicator at the bottom.
        {"notch", 1080, 2340, {0.f, 63.f, 1080.f, 2147.f}, 400.f, "1080x2340, top notch and home indicator"},
        // 47 points of notch and 34 of home indicator at 3 pixels per point.
        {"tall", 1170, 2532, {0.f, 102.f, 1170.f, 2289.f}, 460.f, "1170x2532, top notch and home indicator"},
    };
    return profiles;
}

const DeviceProfile* DeviceProfiles::Find(std::string_view name) {
    for (const DeviceProfile& p : All())
        if (p.name == name) return &p;
    return nullptr;
}

std::string DeviceProfiles::Names() {
    std::string out;
    for (const DeviceProfile& p : All()) out += (out.empty() ? "" : ", ") + p.name;
    return out;
}

void DeviceProfiles::Apply(const DeviceProfile& profile) {
    Display::SetSize(profile.width, profile.height);
    Display::SetSafeArea(profile.safeArea);
    Display::SetDpi(profile.dpi);
}

}  // namespace engine
