#include <gtest/gtest.h>

#include <string>

#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "support/Command.h"
#include "support/TempDir.h"

namespace {

// A shot of a small scene whose "SafeArea" child carries a yellow bar at its top and a blue bar
// at its bottom over a dark screen: the bars sit where the device's cut-outs and the banner end.
TEST(DeviceShot, TheSafeAreaClearsTheDevicesCutOutsAndTheBanner) {
    struct Case {
        const char* device;
        int banner;
        int width, height;
        int bottom, top;  // edges of the safe area in pixels from the bottom
    };
    const Case cases[] = {
        {"phone", 50, 1080, 1920, 50, 1920},
        {"notch", 0, 1080, 2340, 63, 2210},
        {"notch", 90, 1080, 2340, 153, 2210},
        {"tall", 90, 1170, 2532, 192, 2391},
    };
    testsupport::TempDir dir;
    const std::string content = std::string(PATHRIFT_TEST_FIXTURES) + "/safearea";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.device << " banner " << c.banner);
        const auto out = dir.Path() / (std::string(c.device) + std::to_string(c.banner) + ".png");
        auto r =
            testsupport::RunPathrift("--content " + content + " shot --device " + c.device + " --banner " +
                                         std::to_string(c.banner) + " --out " + out.string(),
                                     true, testsupport::kDrawsWithGl);
        ASSERT_EQ(r.status, 0) << r.output;
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(out.c_str(), &w, &h, &n, 3);
        ASSERT_NE(px, nullptr);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        // The colour at a height from the bottom, in the middle column.
        auto at = [&](int fromBottom) {
            const unsigned char* p = px + (static_cast<std::size_t>(h - 1 - fromBottom) * w + w / 2) * 3;
            if (p[2] > 200 && p[0] < 120) return 'B';  // blue bar
            if (p[0] > 200 && p[2] < 100) return 'Y';  // yellow bar
            if (p[0] < 60 && p[1] < 60) return 'D';    // dark outside
            return '?';
        };
        if (c.bottom > 5) {
            EXPECT_EQ(at(c.bottom - 5), 'D');
        }
        EXPECT_EQ(at(c.bottom + 5), 'B');
        if (c.top < h - 5) {
            EXPECT_EQ(at(c.top + 5), 'D');
        }
        EXPECT_EQ(at(c.top - 5), 'Y');
        stbi_image_free(px);
    }
}

}  // namespace
