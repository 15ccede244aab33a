/*
 * Keeps the settings of a sprite image on top of the colour and raycast flag of Graphic. The class
 * draws nothing itself: its setters just store values, with limits on the fill amount and corner
 * radius, and its getters hand them out. Describe lists the base fields first and then its own,
 * and the EnumEntries overloads pair the enum values with their names.
 */
#pragma once
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (by name) drawn in its rectangle, optionally filled only in part.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    Type GetType() const { return type_; }
    // Leaves the fill method and amount as they are, so they survive a change to another type and
    // back.
    void SetType(Type t) { type_ = t; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    // 0..1, the part drawn by a filled image.
    float FillAmount() const { return std::clamp(fillAmount_, 0.f, 1.f); }
    // 1.5 is stored as 1. The getter clamps again, because Describe exposes the field itself and a
    // value written that way skips this setter.
    void SetFillAmount(float f) { fillAmount_ = std::clamp(f, 0.f, 1.f); }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    // Radius of the rounded corners in canvas units; 0 draws square corners.
    float CornerRadius() const { return cornerRadius_; }
    // A negative radius becomes 0, which means square corners.
    void SetCornerRadius(float r) { cornerRadius_ = std::max(0.f, r); }

    template <class T>
    static void Describe(Fields<T>& f) {
        // Without this call the colour and raycast flag would be missing from an image's described
        // fields.
        Graphic::Describe(f);
        f.Add("sprite", &Image::sprite_)
            .Add("type", &Image::type_)
            .Add("fillMethod", &Image::fillMethod_)
            .Add("fillAmount", &Image::fillAmount_)
            .Add("preserveAspect", &Image::preserveAspect_)
            .Add("cornerRadius", &Image::cornerRadius_);
    }

private:
    std::string sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    // Full by default, so switching the type to Filled alone hides no part.
    float fillAmount_ = 1.f;
    bool preserveAspect_ = false;
    float cornerRadius_ = 0.f;
};

// The enums are nested in Image, so these overloads must come after the class.
constexpr auto EnumEntries(Image::Type) {
    return std::array{std::pair{Image::Type::Simple, "Simple"}, std::pair{Image::Type::Sliced, "Sliced"},
                      std::pair{Image::Type::Tiled, "Tiled"}, std::pair{Image::Type::Filled, "Filled"}};
}
constexpr auto EnumEntries(Image::FillMethod) {
    return std::array{std::pair{Image::FillMethod::Horizontal, "Horizontal"},
                      std::pair{Image::FillMethod::Vertical, "Vertical"},
                      std::pair{Image::FillMethod::Radial360, "Radial360"}};
}

}  // namespace engine
