#pragma once
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

// What a tween is bound to: a key for the by-target operations and, for engine objects, the life
// that stops the tween once the target is destroyed. A transform lives as long as its scene
// object. Targets that are not engine objects are keyed by address and not tracked.
struct TweenTarget {
    const void* key = nullptr;
    LifeSlots::Handle life;

    template <class T>
    static TweenTarget Of(const T& target) {
        TweenTarget t;
        if constexpr (std::is_same_v<T, Transform>) {
            t.key = &target;
            t.life = target.sceneObject().LifeSlot();
        } else if constexpr (std::is_polymorphic_v<T>) {
            t.key = dynamic_cast<const void*>(&target);
            if (auto* o = dynamic_cast<const Object*>(&target)) t.life = o->LifeSlot();
        } else {
            t.key = &target;
        }
        return t;
    }
};

}  // namespace engine
