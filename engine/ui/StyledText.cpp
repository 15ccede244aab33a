#include "engine/ui/StyledText.h"

namespace engine {

std::string StyledText::PlainText() const {
    if (!richText_) return text_;
    std::string out;
    out.reserve(text_.size());
    for (std::size_t i = 0; i < text_.size(); ++i) {
        if (text_[i] == '<') {
            std::size_t close = text_.find('>', i + 1);
            // A tag is a name (optionally "/name" or "name=value") without spaces before its first '='.
            if (close != std::string::npos && close > i + 1) {
                std::string tag = text_.substr(i + 1, close - i - 1);
                std::size_t nameEnd = tag.find('=');
                std::string name = tag.substr(tag[0] == '/' ? 1 : 0, nameEnd == std::string::npos ? std::string::npos
                                                                                                    : nameEnd - (tag[0] == '/' ? 1 : 0));
                bool isTag = !name.empty() && name.find(' ') == std::string::npos && name.find('<') == std::string::npos;
                if (isTag) {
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
