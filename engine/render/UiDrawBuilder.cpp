/*
 * Turns UI objects into quads of four vertices and into draw commands that cover ranges of the
 * index buffer. Vertices pass through Push, which reads the current scissor_ and stencil_, so a
 * caller has to set both before it draws. AddCanvas starts the recursive Visit, which hands each
 * child a Walk with the matrix, rectangle, alpha, scissor and mask depth it inherits; each object
 * changes its own copy, so siblings do not affect one another. Positions reach Push in screen
 * pixels with y growing upwards, and later calls draw over earlier ones.
 */
#include "engine/render/UiDrawBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Icon.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/FloatingNumbers.h"
#include "engine/services/HealthBar.h"
#include "engine/services/HealthBarLibrary.h"
#include "engine/services/OutlineEffect.h"
#include "engine/services/ShineEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StencilMaterial.h"
#include "engine/ui/StyledText.h"

namespace engine {

namespace {

glm::vec4 ToVec(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Scale applies first, then rotation, then translation; Visit multiplies the result onto the
// parent's matrix.
glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
           glm::scale(glm::mat4(1.f), t.LocalScale());
}

glm::vec2 Apply(const glm::mat4& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec4(p, 0.f, 1.f));
}

// Rounds outwards so that partly covered pixels stay inside: 10.4 to 20.2 becomes x 10 with width
// 11.
ScissorRect ToScissor(glm::vec2 lo, glm::vec2 hi) {
    int x0 = static_cast<int>(std::floor(lo.x)), y0 = static_cast<int>(std::floor(lo.y));
    int x1 = static_cast<int>(std::ceil(hi.x)), y1 = static_cast<int>(std::ceil(hi.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rectangles that do not meet give a size of zero rather than a negative one, and Push drops
// whatever is drawn under such a scissor.
ScissorRect Intersect(const ScissorRect& a, const ScissorRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Breaks a paragraph into lines no wider than `width` at spaces; a word wider than the line
// stands on a line of its own.
void Wrap(const FontAtlas& font, std::string_view paragraph, float size, float width,
          std::vector<std::string>& lines) {
    std::string line;
    std::size_t i = 0;
    // The bound includes the end itself, so an empty paragraph still yields one empty line and
    // blank lines keep their height in the text block.
    while (i <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', i);
        if (end == std::string_view::npos) end = paragraph.size();
        std::string_view word = paragraph.substr(i, end - i);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // The line is measured with the next word already joined on. If "aa bb" fits and "aa bb
        // cc" does not, "aa bb" is stored and "cc" begins the next line. The check for an empty
        // line lets an overlong word through without storing an empty line before it.
        if (!line.empty() && font.LineWidth(candidate, size) > width) {
            lines.push_back(line);
            line = std::string(word);
        } else {
            line = std::move(candidate);
        }
        i = end + 1;
    }
    lines.push_back(line);
}

}  // namespace

void UiDrawBuilder::Push(const UiVertex (&v)[4]) {
    if (scissor_ && (scissor_->width <= 0 || scissor_->height <= 0)) return;  // fully clipped
    const auto next = static_cast<std::uint32_t>(out_.uiIndices.size());
    // The last command can be extended only if its state matches and its range ends where the new
    // indices begin. The second condition matters after Visit has added a command that reuses a
    // mask's earlier indices: growing that one would cover the wrong range.
    if (out_.uiCommands.empty() || out_.uiCommands.back().scissor != scissor_ ||
        out_.uiCommands.back().stencil != stencil_ ||
        out_.uiCommands.back().firstIndex + out_.uiCommands.back().indexCount != next)
        out_.uiCommands.push_back({next, 0, scissor_, stencil_});
    auto base = static_cast<std::uint32_t>(out_.uiVertices.size());
    for (const auto& x : v) out_.uiVertices.push_back(x);
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal, so corners must come in order around the
    // quad.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out_.uiIndices.push_back(base + i);
    out_.uiCommands.back().indexCount += 6;
}

void UiDrawBuilder::AddQuad(const glm::vec2 (&c)[4], glm::vec4 color, float radius) {
    // A clear quad is normally dropped, but a mask's shape has to reach the stencil whatever its
    // alpha.
    if (color.w <= 0.f && !writingMask_) return;
    // Sizes are taken from the edges rather than from x and y differences, so a rotated quad keeps
    // its true width and height. Corner 0 must therefore neighbour corners 1 and 3.
    glm::vec2 half(glm::length(c[1] - c[0]) * 0.5f, glm::length(c[3] - c[0]) * 0.5f);
    // A radius cannot pass half the shorter side: an 80 by 12 quad asked for 20 gets 6, which
    // makes its ends round.
    radius = std::clamp(radius, 0.f, std::min(half.x, half.y));
    const glm::vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    UiVertex v[4];
    for (int k = 0; k < 4; ++k) {
        v[k].position = c[k];
        v[k].color = color;
        v[k].local = local[k];
        v[k].halfSize = half;
        v[k].radius = radius;
        v[k].kind = static_cast<float>(UiVertexKind::Solid);
    }
    Push(v);
}

void UiDrawBuilder::AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
    UiVertex v[4];
    // Push takes four corners, so the last one is repeated and the second triangle, 0-2-3, has no
    // area. The fields not set below keep the defaults of UiVertex.
    const glm::vec2 p[4] = {a, b, c, c};
    for (int k = 0; k < 4; ++k) {
        v[k].position = p[k];
        v[k].color = color;
    }
    Push(v);
}

void UiDrawBuilder::AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, float radius) {
    const glm::vec2 c[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    AddQuad(c, color, radius);
}

void UiDrawBuilder::AddText(std::string_view text, const Rect& box, float size, TextAnchor anchor,
                            glm::vec4 color, bool wrap) {
    if (!font_ || text.empty() || (color.w <= 0.f && !writingMask_) || size <= 0.f) return;
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits at line breaks before any wrapping. A break at the very end gives one more empty
    // line, which counts towards the block height.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view paragraph = text.substr(start, end - start);
        if (wrap)
            Wrap(*font_, paragraph, size, box.width, lines);
        else
            lines.emplace_back(paragraph);
        start = end + 1;
    }
    // The anchor's number is row * 3 + column, so 4 gives column 1 and row 1, centred both ways.
    // Reordering the enum would break this.
    const int a = static_cast<int>(anchor);
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    const float lineHeight = font_->LineHeight(size);
    const float block = lineHeight * static_cast<float>(lines.size());
    // Finds the upper edge of the whole block. In a box from 0 to 100, three lines of height 20
    // make a block of 60, whose top is 100 for upper, 80 for middle and 60 for lower.
    float top = row == 0 ? box.YMax() : row == 1 ? box.Center().y + block * 0.5f : box.YMin() + block;
    // Centre the glyphs' own height in each line.
    float baseline =
        top - (lineHeight - font_->Ascent(size) - font_->Descent(size)) * 0.5f - font_->Ascent(size);
    std::vector<FontAtlas::PlacedGlyph> glyphs;
    for (const auto& line : lines) {
        // Each line is measured and aligned by itself, so centred or right-aligned lines of
        // different lengths start at different x positions.
        float w = font_->LineWidth(line, size);
        float x = column == 0 ? box.XMin() : column == 1 ? box.Center().x - w * 0.5f : box.XMax() - w;
        glyphs.clear();
        font_->PlaceLine(line, size, {x, baseline}, glyphs);
        for (const auto& g : glyphs) {
            UiVertex v[4];
            const glm::vec2 p[4] = {g.min, {g.max.x, g.min.y}, g.max, {g.min.x, g.max.y}};
            const glm::vec2 uv[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
            for (int k = 0; k < 4; ++k) {
                v[k].position = p[k];
                v[k].uv = uv[k];
                v[k].color = color;
                v[k].kind = static_cast<float>(UiVertexKind::Glyph);
            }
            Push(v);
        }
        baseline -= lineHeight;
    }
    if (!glyphs.empty() || !lines.empty()) out_.font = font_;
}

void UiDrawBuilder::AddIcon(const Icon& icon, const glm::mat4& world, const Rect& rect, glm::vec4 tint,
                            float scale) {
    // Icon shapes use unit coordinates, fitted into the largest centred square. In a rectangle of
    // 100 by 60 the side is 60, the square starts 20 from the left, and unit (0.5, 0.5) lands on
    // the centre.
    const float side = std::min(rect.width, rect.height);
    const glm::vec2 origin = rect.Center() - glm::vec2(side * 0.5f);
    auto at = [&](glm::vec2 unit) { return Apply(world, origin + unit * side); };
    constexpr int kRoundSteps = 40;
    // A point on a circle in unit coordinates. Step kRoundSteps comes back to step 0, to within
    // rounding, which closes a ring.
    auto around = [&](glm::vec2 centre, float radius, int k) {
        const float angle = 6.2831853f * static_cast<float>(k) / kRoundSteps;
        return at(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    };
    for (const IconShape& s : icon.shapes) {
        const glm::vec4 color = ToVec(s.color) * tint;
        if (color.w <= 0.f && !writingMask_) continue;
        switch (s.kind) {
            case IconShapeKind::Rect: {
                const glm::vec2 c[4] = {at(s.min), at({s.max.x, s.min.y}), at(s.max), at({s.min.x, s.max.y})};
                // The corners are already in pixels after at(), but the radius is still a fraction
                // of the icon, so it needs both the side and the world scale.
                AddQuad(c, color, s.radius * side * scale);
                break;
            }
            case IconShapeKind::Circle: {
                // A square rounded to its half side: the disc, with the smooth edge of rounded corners.
                const glm::vec2 lo = s.centre - glm::vec2(s.radius), hi = s.centre + glm::vec2(s.radius);
                const glm::vec2 c[4] = {at(lo), at({hi.x, lo.y}), at(hi), at({lo.x, hi.y})};
                AddQuad(c, color, s.radius * side * scale);
                break;
            }
            case IconShapeKind::Ring:
                // Each of the 40 steps fills the gap between the outer and inner circle with two
                // triangles.
                for (int k = 0; k < kRoundSteps; ++k) {
                    const glm::vec2 o0 = around(s.centre, s.radius, k),
                                    o1 = around(s.centre, s.radius, k + 1);
                    const glm::vec2 i0 = around(s.centre, s.radius - s.width, k),
                                    i1 = around(s.centre, s.radius - s.width, k + 1);
                    AddTriangle(o0, o1, i1, color);
                    AddTriangle(o0, i1, i0, color);
                }
                break;
            case IconShapeKind::Polygon:
                // A fan from the first point, which suits convex outlines. Writing the bound as k
                // + 1 avoids unsigned wraparound when there are no points; fewer than three draw
                // nothing.
                for (std::size_t k = 1; k + 1 < s.points.size(); ++k)
                    AddTriangle(at(s.points[0]), at(s.points[k]), at(s.points[k + 1]), color);
                break;
        }
    }
}

void UiDrawBuilder::AddHealthBars(const HealthBarLibrary& library, const Camera* camera, float scale) {
    // State left by earlier drawing must not clip or mask the bars, which belong to no canvas.
    scissor_.reset();
    stencil_ = {};
    for (const HealthBar* bar : library.LentBars()) {
        if (!bar || !bar->IsVisible()) continue;
        glm::vec2 at;
        // A bar with its own screen position needs no camera; the others are projected, and
        // skipped when there is no camera or their depth is not positive.
        if (bar->HasScreenPosition()) {
            at = bar->ScreenPosition();
        } else {
            if (!camera) continue;
            glm::vec3 p = camera->WorldToScreenPoint(bar->WorldPosition());
            if (p.z <= 0.f) continue;
            at = {p.x, p.y};
        }
        // At scale 1 the bar is 80 by 12 pixels. The inset of 2 leaves 76 by 8 for the fill, so a
        // fraction of 0.5 draws 38 pixels, in the middle colour because the comparison is strict.
        glm::vec2 half = glm::vec2(40.f, 6.f) * scale * bar->Scale();
        AddRect(at - half, at + half, {0.08f, 0.08f, 0.1f, 0.85f}, half.y * 0.5f);
        float f = bar->Fraction();
        glm::vec4 fill = f > 0.5f    ? glm::vec4(0.35f, 0.85f, 0.35f, 1.f)
                         : f > 0.25f ? glm::vec4(0.95f, 0.8f, 0.2f, 1.f)
                                     : glm::vec4(0.95f, 0.3f, 0.25f, 1.f);
        glm::vec2 inset(2.f * scale);
        glm::vec2 lo = at - half + inset, hi = at + half - inset;
        if (f > 0.f) AddRect(lo, {lo.x + (hi.x - lo.x) * f, hi.y}, fill, (hi.y - lo.y) * 0.5f);
    }
}

void UiDrawBuilder::AddFloatingNumbers(const FloatingNumbers& numbers, const Camera* camera, float scale) {
    scissor_.reset();
    stencil_ = {};
    if (!camera) return;
    for (const auto& n : numbers.Active()) {
        glm::vec3 p = camera->WorldToScreenPoint(n.position);
        if (p.z <= 0.f) continue;
        float size = 54.f * scale;
        // The box only serves to centre the text on the projected point; without wrapping, a long
        // number may run past its sides.
        Rect box{p.x - 300.f * scale, p.y - size, 600.f * scale, size * 2.f};
        glm::vec4 c = ToVec(n.color);
        Rect shadow = box;
        shadow.x += 3.f * scale;
        shadow.y -= 3.f * scale;
        // The shadow goes first so that the number covers it. It sits 3 scaled pixels right and
        // down and fades along with the number's own alpha.
        AddText(n.text, shadow, size, TextAnchor::MiddleCenter, {0.f, 0.f, 0.f, c.w * 0.6f}, false);
        AddText(n.text, box, size, TextAnchor::MiddleCenter, c, false);
    }
}

void UiDrawBuilder::AddConfetti(glm::vec2 centre, float scale, float time, float lifetime, float alpha) {
    static const glm::vec3 palette[] = {{0.95f, 0.3f, 0.3f},
                                        {0.3f, 0.6f, 1.f},
                                        {1.f, 0.8f, 0.2f},
                                        {0.4f, 0.85f, 0.4f},
                                        {0.85f, 0.45f, 0.95f}};
    constexpr int kPieces = 24;
    // The clamp also keeps a zero lifetime from dividing the time below.
    const float life = std::clamp(lifetime, 0.5f, 3.f);
    for (int i = 0; i < kPieces; ++i) {
        float phase = static_cast<float>(i) / kPieces;
        // Pieces start evenly staggered and loop: phase 0.25 at time 1 with a life of 2 gives age
        // 0.75. No state is stored, so the same time draws the same picture.
        float age = std::fmod(phase + time / life, 1.f);
        // The sideways reach depends on the piece alone, so it repeats its path on every loop.
        // Height peaks at 13.5 at age 0.15, is back at the start by 0.3 and ends 420 below it, all
        // times scale, while the piece fades out.
        float spread = (std::fmod(phase * 13.37f, 1.f) - 0.5f) * 700.f * scale;
        glm::vec2 at = centre + glm::vec2(spread * age, (180.f * age - 600.f * age * age) * scale);
        glm::vec2 half = glm::vec2(9.f, 14.f) * scale;
        glm::vec3 c = palette[i % 5];
        AddRect(at - half, at + half, glm::vec4(c, alpha * (1.f - age)), 0.f);
    }
}

void UiDrawBuilder::AddCanvas(const Canvas& canvas) {
    Walk top;
    // The walk starts at the canvas, so whatever lies above it has to be folded in here: the
    // parent's world matrix and the alpha of the groups over it.
    if (const Transform* parent = canvas.transform().Parent()) {
        top.world = parent->LocalToWorldMatrix();
        top.alpha = CanvasGroup::GroupAlpha(parent->sceneObject());
    }
    Visit(canvas.sceneObject(), top, true);
    scissor_.reset();
    stencil_ = {};
}

void UiDrawBuilder::Visit(const SceneObject& o, const Walk& parent, bool root) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
    Walk walk = parent;
    const RectTransform* rt = nullptr;
    const Mask* mask = nullptr;
    // A first pass collects what has to be known before anything is drawn, because a group,
    // rectangle or mask may stand after the graphic it affects. The first RectTransform and the
    // first enabled Mask win.
    for (const auto& c : o.Components()) {
        const Component* comp = c.get();
        if (comp->IsDestroying()) continue;
        if (auto* g = dynamic_cast<const CanvasGroup*>(comp)) {
            // Under a parent alpha of 0.5, a group of 0.8 gives 0.4, or 0.8 if it ignores its
            // parents.
            if (g->Enabled()) walk.alpha = g->IgnoreParentGroups() ? g->Alpha() : walk.alpha * g->Alpha();
        } else if (auto* r = dynamic_cast<const RectTransform*>(comp)) {
            if (!rt) rt = r;
        } else if (auto* m = dynamic_cast<const Mask*>(comp)) {
            if (!mask && m->MaskEnabled()) mask = m;
        }
    }
    // The graphic whose shape writes this object's stencil bit; none past the stencil's depth.
    const Graphic* maskGraphic =
        mask && parent.maskDepth < StencilMaterial::kMaxDepth ? mask->GetGraphic() : nullptr;
    // The state for effects that are not graphics, such as outlines and shines: inside a mask they
    // are held to it as its children are, outside they get the default.
    const UiStencil inherited =
        parent.maskDepth > 0 ? StencilMaterial::MaskedChildState(parent.maskDepth) : UiStencil{};
    std::uint32_t maskFirst = 0, maskEnd = 0;
    bool recordingMask = false;
    // A rectangle is resolved against its parent's, so parents have to be visited first; the root
    // resolves its own. An object without one draws nothing itself but still passes its matrix and
    // alpha to its children.
    if (rt) {
        if (root) {
            rt->Refresh();
            walk.rect = rt->Rect();
        } else {
            rt->PlaceIn(parent.rect);
            walk.rect = rt->RectIn(parent.rect.Size());
        }
    } else {
        walk.rect = {};
    }
    walk.world = parent.world * LocalMatrix(o.transform());
    const Rect& r = walk.rect;
    const glm::vec2 corners[4] = {Apply(walk.world, r.Min()), Apply(walk.world, {r.XMax(), r.YMin()}),
                                  Apply(walk.world, r.Max()), Apply(walk.world, {r.XMin(), r.YMax()})};
    // The upright box around the possibly rotated corners. Text, outlines, shines and scissors use
    // it, while plain images use the corners themselves.
    glm::vec2 lo = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
    glm::vec2 hi = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
    // The length of the matrix's x axis converts sizes such as radii and font sizes to pixels.
    const float scale = glm::length(glm::vec2(walk.world[0]));
    // Set afresh for each object, since an earlier sibling's subtree may have left another scissor
    // here. It is the parent's, so a RectMask does not clip graphics on its own object.
    scissor_ = parent.scissor;

    for (const auto& c : o.Components()) {
        const Component* comp = c.get();
        // The mask's index range is closed at the start of the next component because the drawing
        // branches below leave by continue; a mask graphic that comes last is closed after the
        // loop.
        if (recordingMask) {
            maskEnd = static_cast<std::uint32_t>(out_.uiIndices.size());
            recordingMask = writingMask_ = false;
        }
        if (comp->IsDestroying() || !comp->IsActiveAndEnabled() || !rt) continue;
        auto* image = dynamic_cast<const Image*>(comp);
        auto* text = image ? nullptr : dynamic_cast<const TextGraphic*>(comp);
        const Graphic* graphic = image ? static_cast<const Graphic*>(image) : text;
        // Outside every mask nothing was written, so no test is needed (and a cover that draws
        // where no mask wrote draws everywhere).
        if (graphic && (graphic == maskGraphic || parent.maskDepth > 0))
            stencil_ = StencilMaterial::Read(graphic->MaterialForRendering());
        else
            stencil_ = inherited;
        if (graphic && graphic == maskGraphic) {
            maskFirst = static_cast<std::uint32_t>(out_.uiIndices.size());
            recordingMask = writingMask_ = true;
        }
        if (image) {
            glm::vec4 color = ToVec(image->GetColor());
            color.w *= walk.alpha;
            // A full image falls through to the ordinary path below, while a partly filled one is
            // drawn as plain colour without its icon.
            if (image->GetType() == Image::Type::Filled && image->FillAmount() < 1.f) {
                float f = image->FillAmount();
                // If this is the mask's graphic, its range stays empty and no clearing command
                // follows.
                if (f <= 0.f) continue;
                if (image->GetFillMethod() == Image::FillMethod::Radial360) {
                    // Clockwise from the top, as a fan around the centre.
                    glm::vec2 centre = Apply(walk.world, r.Center());
                    glm::vec2 half = (hi - lo) * 0.5f;
                    // Up to 48 slices for a full turn: a fill of 0.25 takes 12, and a tiny one
                    // still gets one.
                    const int steps = std::max(1, static_cast<int>(std::ceil(f * 48.f)));
                    auto at = [&](float t) {
                        // Angles start at a quarter turn, the top, and decrease, so t = 0.25
                        // points right.
                        float angle = 1.5707963f - t * 6.2831853f;
                        return centre + glm::vec2(std::cos(angle), std::sin(angle)) * half;
                    };
                    for (int k = 0; k < steps; ++k)
                        AddTriangle(centre, at(f * static_cast<float>(k) / steps),
                                    at(f * static_cast<float>(k + 1) / steps), color);
                    continue;
                }
                // The minimum corner stays put, so the image fills from the left or from the
                // bottom: 200 by 20 at 0.25 becomes 50 by 20 when horizontal.
                Rect part = r;
                if (image->GetFillMethod() == Image::FillMethod::Horizontal)
                    part.width *= f;
                else
                    part.height *= f;
                const glm::vec2 pc[4] = {
                    Apply(walk.world, part.Min()), Apply(walk.world, {part.XMax(), part.YMin()}),
                    Apply(walk.world, part.Max()), Apply(walk.world, {part.XMin(), part.YMax()})};
                AddQuad(pc, color, image->CornerRadius() * scale);
                continue;
            }
            // The finder is called only if it is set and the sprite has a name; no icon means the
            // plain rectangle below.
            if (const Icon* icon = icons_ && !image->Sprite().empty() ? icons_(image->Sprite()) : nullptr) {
                AddIcon(*icon, walk.world, r, color, scale);
                continue;
            }
            AddQuad(corners, color, image->CornerRadius() * scale);
        } else if (text) {
            glm::vec4 color = ToVec(text->GetColor());
            color.w *= walk.alpha;
            auto* styled = dynamic_cast<const StyledText*>(text);
            std::string plain = styled ? styled->PlainText() : text->GetText();
            // Glyphs are laid out directly in pixels, so the font size is scaled here and the text
            // stays upright in the box even if the object is rotated.
            AddText(plain, Rect::MinMax(lo, hi), text->FontSize() * scale, text->Alignment(), color, true);
        } else if (auto* outline = dynamic_cast<const OutlineEffect*>(comp)) {
            if (!outline->IsVisible()) continue;
            // At least one pixel, so a thin outline survives a small scale. The upper and lower
            // strips include the corners and the side strips do not, so a translucent colour is
            // never laid twice.
            float w = std::max(1.f, 6.f * outline->Width() * scale);
            glm::vec4 color = ToVec(outline->color);
            color.w *= walk.alpha;
            AddRect({lo.x - w, lo.y - w}, {hi.x + w, lo.y}, color);
            AddRect({lo.x - w, hi.y}, {hi.x + w, hi.y + w}, color);
            AddRect({lo.x - w, lo.y}, {lo.x, hi.y}, color);
            AddRect({hi.x, lo.y}, {hi.x + w, hi.y}, color);
        } else if (auto* shine = dynamic_cast<const ShineEffect*>(comp)) {
            // A period that is not positive would break the division, so one second is used.
            float period = shine->period > 0.f ? shine->period : 1.f;
            float band = (hi.x - lo.x) * std::clamp(shine->width, 0.f, 1.f);
            // The remainder is taken in double before narrowing, which keeps the motion smooth
            // when the clock is large.
            float t = static_cast<float>(std::fmod(time_, static_cast<double>(period))) / period;
            // The band enters from beyond the left edge and leaves past the right one. For a box
            // from 0 to 100 and a width of 0.2 it starts at -20, covers 40 to 60 halfway, and is
            // cut to the box below.
            float x0 = lo.x - band + t * (hi.x - lo.x + band);
            float a0 = std::max(lo.x, x0), a1 = std::min(hi.x, x0 + band);
            glm::vec4 color = ToVec(shine->color);
            color.w *= 0.35f * walk.alpha;
            if (a1 > a0) AddRect({a0, lo.y}, {a1, hi.y}, color);
        } else if (auto* particles = dynamic_cast<const ParticleSystem*>(comp)) {
            if (particles->IsAlive())
                AddConfetti(Apply(walk.world, r.Center()), scale, particles->Time(), particles->startLifetime,
                            walk.alpha);
        } else if (dynamic_cast<const RectMask*>(comp)) {
            // Narrows the walk's scissor for the children and leaves scissor_ alone. Nested masks
            // intersect, so a child can never show outside an outer one.
            ScissorRect mine = ToScissor(lo, hi);
            walk.scissor = walk.scissor ? Intersect(*walk.scissor, mine) : mine;
        }
    }
    if (recordingMask) {
        maskEnd = static_cast<std::uint32_t>(out_.uiIndices.size());
        writingMask_ = false;
    }
    // Raised only after this object's own components are drawn, as they belong to the parent's
    // depth.
    if (maskGraphic) walk.maskDepth = parent.maskDepth + 1;
    for (const Transform* child : o.transform().Children()) Visit(child->sceneObject(), walk, false);
    // The mask's shape once more, clearing its bit, so what follows draws unmasked.
    if (maskGraphic && maskEnd > maskFirst)
        out_.uiCommands.push_back(
            {maskFirst, maskEnd - maskFirst, parent.scissor, StencilMaterial::UnmaskState(parent.maskDepth)});
}

}  // namespace engine
