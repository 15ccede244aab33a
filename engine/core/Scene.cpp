/*
 * Keeps root objects in order while making removal cheap: each root remembers its slot, removal
 * blanks that slot, and Compact closes the gaps before the list is read.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

const std::vector<SceneObject*>& Scene::Roots() const {
    if (holes_) Compact();
    return roots_;
}

void Scene::AddRoot(SceneObject* root) {
    // With 5 slots, 3 holes trigger compaction (6 > 5) but 2 do not.
    if (holes_ * 2 > roots_.size()) Compact();
    root->rootSlot_ = roots_.size();
    roots_.push_back(root);
}

void Scene::RemoveRoot(SceneObject* root) {
    const std::size_t slot = root->rootSlot_;
    // Ignores an object that is not in this list, whose remembered slot may be stale.
    if (slot >= roots_.size() || roots_[slot] != root) return;
    roots_[slot] = nullptr;
    ++holes_;
    while (!roots_.empty() && !roots_.back()) {
        roots_.pop_back();
        --holes_;
    }
}

int Scene::IndexOf(const SceneObject* root) const {
    if (holes_) Compact();
    const std::size_t slot = root->rootSlot_;
    return slot < roots_.size() && roots_[slot] == root ? static_cast<int>(slot) : -1;
}

void Scene::Compact() const {
    std::size_t w = 0;
    for (SceneObject* o : roots_) {
        if (!o) continue;
        // Slots must be renumbered with the move, or RemoveRoot and IndexOf would miss the root.
        o->rootSlot_ = w;
        roots_[w++] = o;
    }
    roots_.resize(w);
    holes_ = 0;
}

}  // namespace engine
