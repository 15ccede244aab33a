#include "engine/core/ComponentClass.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

std::uint32_t ComponentClass::IdOf(const Component& c) {
    if (c.typeId_ == 0) c.typeId_ = Assign(typeid(c));
    return c.typeId_;
}

// Numbers classes in order of first sight. size() + 1 makes the first 1, because 0 in typeId_
// means not yet numbered; a known class keeps its number.
std::uint32_t ComponentClass::Assign(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::uint32_t> ids;
    auto [it, added] = ids.try_emplace(type, static_cast<std::uint32_t>(ids.size() + 1));
    return it->second;
}

}  // namespace engine
