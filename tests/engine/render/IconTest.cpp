/*
 * Checks that icon content is either refused with one located error or drawn correctly by a UI
 * image. The fixture's Load writes JSON into a temporary content folder and reads it back through
 * a host's asset database, so the host passed in must be built on that same folder. The drawing
 * test then reads the UI vertices of a built frame and tells the shapes apart by colour alone.
 */
#include "engine/render/Icon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TempDir.h"

namespace {

struct IconContent : ::testing::Test {
    testsupport::TempDir dir;
    std::vector<engine::ContentError> errors;
    // Gives null both when the load fails and when the asset is of another type, because the cast
    // covers both. Every call overwrites the same file.
    const engine::Icon* Load(engine::Host& host, const std::string& json) {
        dir.Write("icons/Test.json", json);
        return dynamic_cast<const engine::Icon*>(host.Assets().LoadFile("icons/Test", errors));
    }
};

std::string Texts(const std::vector<engine::ContentError>& errors) {
    std::string out;
    for (const auto& e : errors) out += e.Text() + "\n";
    return out;
}

}  // namespace

TEST_F(IconContent, BadShapesGiveOneErrorNamingThePlace) {
    struct Case {
        const char* json;
        const char* where;  // a part of the error text: path and problem
    };
    // Equal min and max x of 0.5 leave the rectangle no width, and a ring 0.3 wide does not fit a
    // radius of 0.2. The five-point polygon's cross product is 0.2 at [1, 0] but -0.5 at [0.5,
    // 0.2]; the change of sign makes it concave.
    const Case cases[] = {
        {R"({"type": "Icon", "shapes": []})", "/shapes: an icon needs at least one shape"},
        {R"({"type": "Icon", "shapes": [{"kind": "Star"}]})", "/shapes/0/kind: unknown value 'Star'"},
        {R"({"type": "Icon", "shapes": [{"kind": "Rect", "min": [0.5, 0], "max": [0.5, 1]}]})",
         "/shapes/0: a rectangle needs min below max"},
        {R"({"type": "Icon", "shapes": [{"kind": "Rect"}, {"kind": "Circle", "radius": 0}]})",
         "/shapes/1: radius must be above 0"},
        {R"({"type": "Icon", "shapes": [{"kind": "Ring", "radius": 0.2, "width": 0.3}]})",
         "/shapes/0: a ring's width must be above 0 and at most its radius"},
        {R"({"type": "Icon", "shapes": [{"kind": "Polygon", "points": [[0, 0], [1, 1]]}]})",
         "/shapes/0: a polygon needs at least 3 points"},
        {R"({"type": "Icon", "shapes": [{"kind": "Polygon",
             "points": [[0, 0], [1, 0], [0.5, 0.2], [1, 1], [0, 1]]}]})",
         "/shapes/0: a polygon must be convex"},
    };
    for (const Case& c : cases) {
        // All cases share one path, so a new host keeps an earlier load from answering for this
        // one.
        engine::Host host({dir.Path(), {}, 0});
        // The list belongs to the fixture and outlives the loop pass; the count of one below must
        // cover this case alone.
        errors.clear();
        EXPECT_EQ(Load(host, c.json), nullptr) << c.json;
        ASSERT_EQ(errors.size(), 1u) << Texts(errors);
        EXPECT_NE(errors[0].Text().find(std::string("content/icons/Test.json: ") + c.where),
                  std::string::npos)
            << Texts(errors);
    }
}

// An image whose sprite names an icon draws the icon's shapes in its largest centred square,
// each in its colour times the image's; a sprite naming no icon draws the colour and says so once.
TEST_F(IconContent, AnImageDrawsTheIconItsSpriteNames) {
    engine::Host host({dir.Path(), {}, 0});
    ASSERT_NE(Load(host, R"({"type": "Icon", "shapes": [
        {"kind": "Rect", "min": [0, 0], "max": [0.5, 1], "color": [1, 0, 0, 1]},
        {"kind": "Polygon", "points": [[0.5, 0], [1, 0], [1, 0.5]], "color": [0, 1, 0, 1]}]})"),
              nullptr)
        << Texts(errors);
    auto* root = engine::CreateObject("Canvas");
    root->AddComponent<engine::Canvas>();
    auto* icon = engine::CreateObject("Icon", root);
    engine::RectTransform::Of(*icon).SetSizeDelta({400.f, 200.f});  // centred on 540, 960
    auto* image = icon->AddComponent<engine::Image>();
    image->SetSprite("Test");
    // Halves only the alpha, so the icon's red arrives as (1, 0, 0, 0.5). These values are exact
    // in binary, which lets the loop below compare colours with ==.
    image->SetColor({1, 1, 1, 0.5f});
    auto* plain = engine::CreateObject("Plain", root);
    auto* plainImage = plain->AddComponent<engine::Image>();
    plainImage->SetSprite("Missing");
    plainImage->SetColor({0, 0, 1, 1});
    engine::Log::Clear();

    // The second pass must draw the same again without logging the missing icon a second time.
    for (int pass = 0; pass < 2; ++pass) {
        const auto& frame = host.System<engine::RenderWorld>().Build();
        // The bounds start inside out, so the first vertex sets both ends and a shape that was not
        // drawn fails the checks.
        glm::vec2 redLo(1e9f), redHi(-1e9f), greenLo(1e9f), greenHi(-1e9f);
        int blue = 0;
        for (const auto& v : frame.uiVertices) {
            if (v.color == glm::vec4(1, 0, 0, 0.5f)) {
                redLo = glm::min(redLo, v.position);
                redHi = glm::max(redHi, v.position);
            } else if (v.color == glm::vec4(0, 1, 0, 0.5f)) {
                greenLo = glm::min(greenLo, v.position);
                greenHi = glm::max(greenHi, v.position);
            } else if (v.color == glm::vec4(0, 0, 1, 1)) {
                ++blue;
            } else {
                ADD_FAILURE() << "a vertex of another colour";
            }
        }
        // The largest square in 400 by 200 has side 200 and spans 440 to 640 by 860 to 1060. Red
        // fills its left half; green takes x from 0.5 to 1 and y from 0 to 0.5, so it ends at 860
        // + 100 = 960.
        EXPECT_EQ(redLo, glm::vec2(440.f, 860.f));
        EXPECT_EQ(redHi, glm::vec2(540.f, 1060.f));
        EXPECT_EQ(greenLo, glm::vec2(540.f, 860.f));
        EXPECT_EQ(greenHi, glm::vec2(640.f, 960.f));
        EXPECT_EQ(blue, 4);  // the plain image's rectangle
    }
    int missing = 0;
    for (const auto& e : engine::Log::Entries())
        if (e.level == engine::LogLevel::Error && e.text.find("icons/Missing") != std::string::npos)
            ++missing;
    EXPECT_EQ(missing, 1);
}
