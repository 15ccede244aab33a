/*
 * Keeps an object's components, active flag and place in the scene. Only a root stores its scene,
 * and a child finds it by walking up. Transform::SetParent calls DetachFromParent, changes the
 * parent pointer, then calls AttachToParent, so each of the two sees the parent it has to update.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

SceneObject::SceneObject(Host& host, std::string name)
    : host_(host), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    host_.RefreshActive(*this);
}

Scene* SceneObject::GetScene() const {
    const SceneObject* o = this;
    while (o->transform_.Parent()) o = &o->transform_.Parent()->sceneObject();
    return o->scene_;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> c, unsigned hooks) {
    Component* raw = c.get();
    Attach(std::move(c), hooks);
    return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> c, unsigned hooks) {
    ++structureChanges_;
    c->object_ = this;
    c->hooks_ = hooks;
    Component& ref = *c;
    // In the list before the host hears of it, so whatever the host runs can find the component
    // through GetComponent.
    components_.push_back(std::move(c));
    host_.OnComponentAdded(ref);
}

void SceneObject::DetachFromParent() {
    ++structureChanges_;
    if (Transform* p = transform_.parent_) {
        auto& list = p->children_;
        list.erase(std::remove(list.begin(), list.end(), &transform_), list.end());
    } else if (scene_) {
        scene_->RemoveRoot(this);
    }
}

void SceneObject::AttachToParent(Scene* previousScene) {
    ++structureChanges_;
    if (Transform* p = transform_.parent_) {
        scene_ = nullptr;
        p->children_.push_back(&transform_);
    } else {
        scene_ = previousScene;
        if (scene_) scene_->AddRoot(this);
    }
    // Ancestors decide the active state, so a new parent may change it; staged objects are left
    // alone.
    if (live_) host_.RefreshActive(*this);
}

// Gives -1 for an object that holds no scene, as a child does.
int SceneObject::RootIndex() const {
    return scene_ ? scene_->IndexOf(this) : -1;
}

}  // namespace engine
