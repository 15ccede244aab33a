#include <gtest/gtest.h>

#include <string>

#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "support/Command.h"
#include "support/TempDir.h"

namespace {

// A shot of a scene masked through the stencil (tests/fixtures/cutout, canvas units = pixels at
// 1080 × 1920, centre 540, 960): a dark cover with a round hole above a green field and a blue
// target, a white badge across the hole's edge drawn after it, and lower down a yellow window
// masking a round lens whose red fill shows only where both overlap.
TEST(CutoutShot, TheCoverDrawsOutsideItsHoleAndNestedMasksShowTheirOverlap) {
    testsupport::TempDir dir;
    const std::string content = std::string(PATHRIFT_TEST_FIXTURES) + "/cutout";
    const auto out = dir.Path() / "cutout.png";
    auto r = testsupport::RunPathrift("--content " + content + " shot --out " + out.string(), true,
                                      testsupport::kDrawsWithGl);
    ASSERT_EQ(r.status, 0) << r.output;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(out.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    ASSERT_EQ(w, 1080);
    ASSERT_EQ(h, 1920);
    // The colour at canvas units from the centre (y up), by name.
    auto at = [&](int dx, int dy) {
        const int x = 540 + dx, y = 960 + dy;
        const unsigned char* p = px + (static_cast<std::size_t>(h - 1 - y) * w + x) * 3;
        const int red = p[0], green = p[1], blue = p[2];
        if (red > 230 && green > 230 && blue > 230) return std::string("white");
        if (red < 40 && green < 40 && blue < 60) return std::string("cover");
        if (green > 150 && red < 150 && blue < 150) return std::string("green");
        if (blue > 200 && red < 100) return std::string("blue");
        if (red > 200 && green > 170 && blue < 90) return std::string("yellow");
        if (red > 200 && green < 80 && blue < 80) return std::string("red");
        return "(" + std::to_string(red) + "," + std::to_string(green) + "," + std::to_string(blue) + ")";
    };
    struct Case {
        const char* where;
        int dx, dy;
        const char* expected;
    };
    const Case cases[] = {
        {"the hole's centre shows the target behind", 0, 450, "blue"},
        {"inside the hole, off the target", 0, 620, "green"},
        {"the hole's square corner, outside its circle", -195, 645, "cover"},
        {"far from the hole", -500, 900, "cover"},
        {"below the hole", 0, 100, "cover"},
        {"the badge inside the hole", 180, 450, "white"},
        {"the badge outside the hole (the mask was cleared)", 245, 450, "white"},
        {"the window outside the lens", -200, -450, "yellow"},
        {"the window inside the lens", 200, -450, "red"},
        {"the lens outside the window", 380, -450, "cover"},
        {"the fill outside both", 0, -800, "cover"},
    };
    for (const Case& c : cases) EXPECT_EQ(at(c.dx, c.dy), c.expected) << c.where;
    stbi_image_free(px);
}

}  // namespace
