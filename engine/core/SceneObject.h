#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentClass.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Host;
class Scene;

// A node of the scene: name, layer, active flag, transform and ordered components.
class SceneObject final : public Object {
public:
    SceneObject(Host& host, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) {
        layer_ = layer & 31;
        ++layerChanges_;
    }
    // Counts SetLayer calls on every object, so a system that keeps layers knows when to look again.
    static std::uint64_t LayerChanges() { return layerChanges_; }
    // Counts, on every object, what can change the answers of GetComponent and Parent(): a
    // component added or marked for destruction, an object made, re-parented, moved among its
    // siblings or destroyed. While
    // it stays the same, such answers kept from before still hold.
    static std::uint64_t StructureChanges() { return structureChanges_; }
    bool ActiveSelf() const { return activeSelf_; }
    // It and all its ancestors are active (and it has been brought into play).
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* GetScene() const;
    Host& GetHost() const { return host_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c), Component::HooksOf<T>());
        return raw;
    }
    // Adds a component made elsewhere (the content loader's factories).
    Component* AddComponent(std::unique_ptr<Component> c, unsigned hooks);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroying_)
                if (auto* t = ComponentClass::Cast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentClass::Cast<T>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // Depth first in hierarchy order, this object included; inactive objects skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.Children())
            if (auto* t = child->sceneObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->Parent())
            if (auto* c = t->sceneObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Host;
    friend class Component;
    friend class Transform;
    friend class Scene;

    // Scene membership, kept by the transform when it is reparented.
    void DetachFromParent();
    void AttachToParent(Scene* previousScene);
    int RootIndex() const;
    void Attach(std::unique_ptr<Component> c, unsigned hooks);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = ComponentClass::Cast<T>(c.get()); t && !c->destroying_) out.push_back(t);
        for (Transform* child : transform_.Children())
            child->sceneObject().CollectInChildren(out, includeInactive);
    }

    Host& host_;
    std::string name_;
    int layer_ = 0;
    static inline std::uint64_t layerChanges_ = 0;
    static inline std::uint64_t structureChanges_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool live_ = false;        // brought into play (staged objects of a load are not yet)
    bool destroying_ = false;  // destruction requested, done at the end of the frame
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;    // for roots; children take their root's
    std::size_t rootSlot_ = 0;  // where scene_ keeps it among its roots
    std::size_t slot_ = 0;      // index in the host's object table
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
