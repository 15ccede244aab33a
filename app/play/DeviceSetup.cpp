/*
 * Validates the device name and banner height of a headless run, then applies each in its own
 * call, since the display and the banner are set at different moments of the start.
 */
#include "app/play/DeviceSetup.h"

#include <fmt/format.h>

#include "engine/core/Host.h"
#include "engine/services/Advertising.h"
#include "engine/services/DeviceProfiles.h"

namespace app {

std::optional<std::string> DeviceSetup::Check(const std::string& device, int banner) {
    // An empty name passes without a lookup, because it means no device was asked for.
    if (!device.empty() && !engine::DeviceProfiles::Find(device))
        return fmt::format("--device must be one of {} (got '{}')", engine::DeviceProfiles::Names(), device);
    if (banner < 0 || banner > kMaxBanner)
        return fmt::format("--banner must be 0 to {} pixels (got {})", kMaxBanner, banner);
    return std::nullopt;
}

void DeviceSetup::ApplyDisplay(const std::string& device) {
    if (const engine::DeviceProfile* profile = engine::DeviceProfiles::Find(device))
        engine::DeviceProfiles::Apply(*profile);
}

void DeviceSetup::LoadBanner(int banner) {
    // Zero means no banner, so the advertising system is not touched at all.
    if (banner <= 0) return;
    auto& kit = engine::Host::Current().System<engine::Advertising>();
    kit.SetBannerHeight({}, banner);
    kit.LoadBanner();
}

}  // namespace app
