/*
 * Stores and finds component and asset descriptions in two maps, by content name or by C++ type.
 * Lookups return pointers into the maps, null when nothing matches; map nodes do not move, so such
 * a pointer outlives later registrations.
 */
#include "engine/core/TypeRegistry.h"

namespace engine {

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::AddComponentType(ComponentType t) {
    auto name = t.name;
    // Registering a name again overwrites its entry in place.
    components_.insert_or_assign(name, std::move(t));
}

void TypeRegistry::AddAssetType(AssetType t) {
    auto name = t.name;
    assets_.insert_or_assign(name, std::move(t));
}

const ComponentType* TypeRegistry::FindComponent(std::string_view name) const {
    auto it = components_.find(name);
    return it == components_.end() ? nullptr : &it->second;
}

const AssetType* TypeRegistry::FindAsset(std::string_view name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : &it->second;
}

const ComponentType* TypeRegistry::ComponentOf(std::type_index type) const {
    // A scan in name order: of two names for one type, the first wins.
    for (auto& [n, t] : components_)
        if (t.type == type) return &t;
    return nullptr;
}

const AssetType* TypeRegistry::AssetOf(std::type_index type) const {
    for (auto& [n, t] : assets_)
        if (t.type == type) return &t;
    return nullptr;
}

}  // namespace engine
