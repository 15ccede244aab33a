#pragma once
#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class SceneObject;

// Alpha, interactability and raycast blocking for a whole UI subtree. Groups combine with the
// groups above them unless ignoreParentGroups is set; a disabled group has no effect.
class CanvasGroup : public Component {
public:
    float Alpha() const { return std::clamp(alpha_, 0.f, 1.f); }
    void SetAlpha(float a) { alpha_ = std::clamp(a, 0.f, 1.f); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // What the groups on an object and above it allow.
    static bool GroupsAllowInteraction(const SceneObject& object);
    static bool GroupsAllowRaycasts(const SceneObject& object);
    static float GroupAlpha(const SceneObject& object);

    static void Describe(Fields<CanvasGroup>& f) {
        f.Add("alpha", &CanvasGroup::alpha_)
            .Add("interactable", &CanvasGroup::interactable_)
            .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
            .Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
    }

private:
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
