/*
 * Keeps one process-wide table from content names to C++ types, so code that holds only a name can
 * create the object and reach its fields. The Register templates are where the concrete type is
 * known: they wrap it in type-erased functions and pass the finished entry to the private Add
 * methods.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Asset;
class Component;
class SceneObject;

struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<Component*(SceneObject&)> add;  // adds a default-constructed component
    // Not owned: the address of what FieldsOf returns, which must outlive the entry.
    const std::vector<FieldInfo>* fields;
    // The result is the address of the T itself, which can differ from that of its Component base
    // under multiple inheritance.
    std::function<void*(Component*)> cast;  // to the registered type, for the fields
};

struct AssetType {
    std::string name;
    std::type_index type;
    // The caller owns the new asset.
    std::function<std::unique_ptr<Asset>()> create;
    const std::vector<FieldInfo>* fields;
    std::function<void*(Asset*)> cast;
};

// Content names of the component and asset types, with their field descriptions. Filled once by
// the registration functions of each layer (engine::RegisterEngineTypes, game::RegisterGameTypes).
class TypeRegistry {
public:
    static TypeRegistry& Get();

    template <class T>
    void RegisterComponent(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>);
        AddComponentType({name, typeid(T), [](SceneObject& o) -> Component* { return o.AddComponent<T>(); },
                          &FieldsOf<T>(), [](Component* c) -> void* { return static_cast<T*>(c); }});
    }
    template <class T>
    void RegisterAsset(const std::string& name) {
        static_assert(std::is_base_of_v<Asset, T>);
        AddAssetType({name, typeid(T), [] { return std::unique_ptr<Asset>(new T()); }, &FieldsOf<T>(),
                      [](Asset* a) -> void* { return static_cast<T*>(a); }});
    }

    const ComponentType* FindComponent(std::string_view name) const;
    const AssetType* FindAsset(std::string_view name) const;
    const ComponentType* ComponentOf(std::type_index type) const;
    const AssetType* AssetOf(std::type_index type) const;

private:
    void AddComponentType(ComponentType t);
    void AddAssetType(AssetType t);
    // std::less<> lets a string_view be looked up without building a std::string.
    std::map<std::string, ComponentType, std::less<>> components_;
    std::map<std::string, AssetType, std::less<>> assets_;
};

}  // namespace engine
