#pragma once
#include <string>
#include <vector>

namespace engine {

// One problem in a content file: which file, where in it (a JSON pointer) and what was expected.
struct ContentError {
    std::string file;     // relative to the content root, e.g. "scenes/Level_3.json"
    std::string pointer;  // e.g. "/objects/4/components/1/health"
    std::string message;  // e.g. "expected an integer"
    std::string Text() const;
};

std::string FormatErrors(const std::vector<ContentError>& errors);

}  // namespace engine
