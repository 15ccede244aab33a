#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/FrameDrawList.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextGraphic.h"

namespace engine {

class Camera;
class Canvas;
class FloatingNumbers;
class FontAtlas;
class HealthBarLibrary;
class Icon;
class SceneObject;

// Appends screen-space UI to a frame's one UI vertex buffer: health bars, floating numbers and
// canvases. A canvas is walked in hierarchy order (later children draw above earlier ones):
// images as their colour with rounded corners, texts as glyph runs from the font atlas, masks
// as scissor rectangles for their children, canvas-group alpha multiplied down the tree,
// outline and shine effects around and across their rectangles, stencil masks (Mask) as the
// shape of their graphic for their children, each graphic tested as its material says.
// Consecutive quads with the same scissor and stencil state share one draw command.
// An image whose sprite names an icon draws the icon's shapes instead of its rectangle.
class UiDrawBuilder {
public:
    UiDrawBuilder(const FontAtlas* font, FrameDrawList& out, double realTime)
        : font_(font), out_(out), time_(realTime) {}

    void AddHealthBars(const HealthBarLibrary& bars, const Camera* camera, float scale);
    void AddFloatingNumbers(const FloatingNumbers& numbers, const Camera* camera, float scale);
    void AddCanvas(const Canvas& canvas);
    // Finds the icon an image's sprite names (null: none, the image draws as its colour).
    void SetIcons(std::function<const Icon*(const std::string&)> find) { icons_ = std::move(find); }

    // Primitives, in screen pixels.
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, float radius = 0.f);
    void AddText(std::string_view text, const Rect& box, float size, TextAnchor anchor, glm::vec4 color,
                 bool wrap);

private:
    struct Walk {
        glm::mat4 world{1.f};
        Rect rect;
        float alpha = 1.f;
        std::optional<ScissorRect> scissor;
        int maskDepth = 0;  // stencil masks enclosing the children
    };
    void Visit(const SceneObject& o, const Walk& parent, bool root);
    void AddQuad(const glm::vec2 (&corners)[4], glm::vec4 color, float radius);
    void AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color);
    void AddIcon(const Icon& icon, const glm::mat4& world, const Rect& rect, glm::vec4 tint, float scale);
    void Push(const UiVertex (&v)[4]);
    void AddConfetti(glm::vec2 centre, float scale, float time, float lifetime, float alpha);

    const FontAtlas* font_;
    FrameDrawList& out_;
    double time_;
    std::optional<ScissorRect> scissor_;
    std::function<const Icon*(const std::string&)> icons_;
    UiStencil stencil_;
    // While a mask's graphic is drawn: its shape counts even where its colour is clear.
    bool writingMask_ = false;
};

}  // namespace engine
