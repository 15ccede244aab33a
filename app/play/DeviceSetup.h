#pragma once
#include <optional>
#include <string>

namespace app {

// The phone a headless run pretends to be: its display (size and safe area) and the banner
// advertisement it shows.
class DeviceSetup {
public:
    static constexpr int kMaxBanner = 500;

    // The first problem with a device name (empty: none asked for) and a banner height, as one line.
    static std::optional<std::string> Check(const std::string& device, int banner);
    // Sets the display to the named device's; an empty name changes nothing.
    static void ApplyDisplay(const std::string& device);
    // Gives the advertising kit's default banner this height and has it load. Called after the
    // first frame, so the layout helpers of the scene, which start then, hear it load.
    static void LoadBanner(int banner);
};

}  // namespace app
