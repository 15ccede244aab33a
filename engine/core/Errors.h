#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Raised by operations a type does not support (healing a lane unit, …).
class NotSupported : public std::logic_error {
public:
    explicit NotSupported(const std::string& what) : std::logic_error(what) {}
};

}  // namespace engine
