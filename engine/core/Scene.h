#pragma once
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
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    bool IsLoaded() const { return loaded_; }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Host;
    std::string name_;
    int handle_;
    bool loaded_ = true;
    std::vector<SceneObject*> roots_;
};

}  // namespace engine
