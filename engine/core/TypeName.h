#pragma once
#include <string>
#include <typeinfo>

namespace engine {

// Readable C++ name of a type, for messages.
std::string DemangledName(const std::type_info& type);

}  // namespace engine
