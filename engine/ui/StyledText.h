#pragma once
#include <string>

#include "engine/ui/TextGraphic.h"

namespace engine {

// Rich text: the string may carry style tags (<b>, <i>, <color=#RRGGBB>, <size=N>…), which a
// renderer draws and PlainText strips.
class StyledText : public TextGraphic {
public:
    bool RichText() const { return richText_; }
    void SetRichText(bool on) { richText_ = on; }
    // The text without its tags ("<b>Go</b>" → "Go"); the text itself when rich text is off.
    std::string PlainText() const;

    static void Describe(Fields<StyledText>& f) {
        TextGraphic::Describe(f);
        f.Add("richText", &StyledText::richText_);
    }

private:
    bool richText_ = true;
};

}  // namespace engine
