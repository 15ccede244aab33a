/*
 * Formats content errors as text, one per line; an empty pointer prints as "/", as in
 * "content/a.json: /: file not found".
 */
#include "engine/core/ContentError.h"

namespace engine {

std::string ContentError::Text() const {
    return "content/" + file + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + message;
}

std::string FormatErrors(const std::vector<ContentError>& errors) {
    std::string out;
    for (const auto& e : errors) {
        if (!out.empty()) out += '\n';
        out += e.Text();
    }
    return out;
}

}  // namespace engine
