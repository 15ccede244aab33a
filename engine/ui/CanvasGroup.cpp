/*
 * Answers what the enabled canvas groups on an object and its ancestors allow, and how opaque they
 * leave it. The three queries share one upward walk and differ in the visitor they pass to it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Walks the enabled groups from the object up, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const SceneObject& object, F visit) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->sceneObject().GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!visit(*g)) return;
            // Acted on after the inner loop, so the other groups on the same object still count.
            stop = stop || g->IgnoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

bool CanvasGroup::GroupsAllowInteraction(const SceneObject& object) {
    bool allowed = true;
    // The assigned value is also the visitor's answer: the first group that refuses ends the walk.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.Interactable(); });
    return allowed;
}

bool CanvasGroup::GroupsAllowRaycasts(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.BlocksRaycasts(); });
    return allowed;
}

float CanvasGroup::GroupAlpha(const SceneObject& object) {
    float alpha = 1.f;
    // Alphas multiply: 0.5 under 0.5 gives 0.25.
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

}  // namespace engine
