#pragma once
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// A flat image in the world, tinted by its own colour rather than by its material.
class SpriteRenderer : public Renderer {
public:
    std::string sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    static void Describe(Fields<SpriteRenderer>& f) {
        Renderer::Describe(f);
        f.Add("sprite", &SpriteRenderer::sprite).Add("color", &SpriteRenderer::color);
        f.Add("flipX", &SpriteRenderer::flipX).Add("flipY", &SpriteRenderer::flipY);
    }
};

}  // namespace engine
