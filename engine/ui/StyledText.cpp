/*
 * Strips style tags in one left-to-right scan, copying every other character; names are not
 * checked against a list, so "<foo>" goes too.
 */
#include "engine/ui/StyledText.h"

#include <string_view>

namespace engine {

std::string StyledText::PlainText() const {
    if (!richText_) return text_;
    std::string out;
    out.reserve(text_.size());
    for (std::size_t i = 0; i < text_.size(); ++i) {
        if (text_[i] == '<') {
            std::size_t close = text_.find('>', i + 1);
            // A tag is <name>, </name> or <name=value>, the name without spaces.
            if (close != std::string::npos && close > i + 1) {
                std::string_view name(text_.data() + i + 1, close - i - 1);
                if (name.front() == '/') name.remove_prefix(1);
                name = name.substr(0, name.find('='));
                // Anything else stays literal: "<<b>" first yields the name "<b", so one '<' is
                // kept, then "<b>" is stripped.
                if (!name.empty() && name.find_first_of(" <") == std::string_view::npos) {
                    i = close;
                    continue;
                }
            }
        }
        out += text_[i];
    }
    return out;
}

}  // namespace engine
