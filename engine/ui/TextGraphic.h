/*
 * Gives a UI graphic a string, a font size and one of nine alignments, and describes them as named
 * fields that derived types include in their own description. The setters only store what they are
 * given, without checking it.
 */
#pragma once
#include <array>
#include <string>
#include <utility>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The parameter only selects this overload by type. An enumerator added above needs a pair here as
// well, since nothing ties the two lists together.
constexpr auto EnumEntries(TextAnchor) {
    return std::array{std::pair{TextAnchor::UpperLeft, "UpperLeft"},
                      std::pair{TextAnchor::UpperCenter, "UpperCenter"},
                      std::pair{TextAnchor::UpperRight, "UpperRight"},
                      std::pair{TextAnchor::MiddleLeft, "MiddleLeft"},
                      std::pair{TextAnchor::MiddleCenter, "MiddleCenter"},
                      std::pair{TextAnchor::MiddleRight, "MiddleRight"},
                      std::pair{TextAnchor::LowerLeft, "LowerLeft"},
                      std::pair{TextAnchor::LowerCenter, "LowerCenter"},
                      std::pair{TextAnchor::LowerRight, "LowerRight"}};
}

// What the two text graphics share: the string, its size and alignment.
class TextGraphic : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }

    // A template so that each derived text type can pass its own Fields object up the chain;
    // Graphic's fields are added before these three.
    template <class T>
    static void Describe(Fields<T>& f) {
        Graphic::Describe(f);
        f.Add("text", &TextGraphic::text_)
            .Add("fontSize", &TextGraphic::fontSize_)
            .Add("alignment", &TextGraphic::alignment_);
    }

protected:
    std::string text_;
    float fontSize_ = 14.f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
