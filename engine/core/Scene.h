#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// One open scene: its name and its root objects in order.
class Scene {
public:
    explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    const std::vector<SceneObject*>& Roots() const;
    bool IsLoaded() const { return loaded_; }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Host;

    // A root leaves its slot empty and the list closes up when next read (or when half of it is
    // empty), so removing many roots costs O(1) each and the order of the others stays.
    void AddRoot(SceneObject* root);
    void RemoveRoot(SceneObject* root);
    // Position among the roots, or -1.
    int IndexOf(const SceneObject* root) const;
    void Compact() const;

    std::string name_;
    int handle_;
    bool loaded_ = true;
    mutable std::vector<SceneObject*> roots_;  // the last one is never an empty slot
    mutable std::size_t holes_ = 0;
};

}  // namespace engine
