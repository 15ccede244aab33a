#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/kit/TweenData.h"
#include "game/kit/Tweener.h"

// Base of the tweeners that move a transform or UI rectangle: interpolates lerpValue between an
// entry's origin and target. Without an assigned rectangle or object the first UI rectangle on
// the object or below it, else the object's own transform, is looked up on every step.
class TransformTweener : public Tweener<TransformTweenData> {
public:
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Ref<engine::SceneObject> m_Transform;  // the object whose transform moves
    glm::vec3 LerpValue() const { return lerpValue; }

    template <class D>
    static void Describe(engine::Fields<D>& f) {
        Tweener<TransformTweenData>::Describe(f);
        f.Add("m_RectTransform", &TransformTweener::m_RectTransform)
            .Add("m_Transform", &TransformTweener::m_Transform);
    }

protected:
    void InterpolateTween(const TransformTweenData& tween, float progress) override;
    engine::RectTransform* TargetRect() const;
    engine::Transform& TargetTransform() const;

    glm::vec3 lerpValue{0.f};
};
