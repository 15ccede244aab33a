#pragma once
#include "engine/core/Component.h"
#include "engine/core/Host.h"
#include "engine/core/Ref.h"

namespace TARVENGameKit {

// Keeps the reset functions of every singleton class that ever registered, so one call can put
// all of them back to their program-start state.
class SingletonRegistry {
public:
    using ResetFn = void (*)();
    static void Track(ResetFn reset);
    // Empties the Instance of every tracked singleton class.
    static void ResetAll();
};

// Base of the managers that exist once: T derives from Singleton<T>. The first created instance
// registers; a later one removes its own component (its object stays). Instance() reads empty
// once the registered component is destroyed.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() { return instance_.Get(); }
    // Program-start state: no instance.
    static void ResetStatics() { instance_.Reset(); }

protected:
    // Deriving classes that override these call the base version first. A duplicate is
    // already marked for destruction when Awake returns: test IsRegisteredInstance() before
    // doing work that only the live manager should do.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (T* current = instance_.Get(); current && current != self) {
            engine::Destroy(this);
            return;
        }
        instance_ = self;
        SingletonRegistry::Track(&Singleton<T>::ResetStatics);
    }
    void OnDestroy() override {
        if (instance_.Get() == static_cast<T*>(this)) instance_.Reset();
    }
    bool IsRegisteredInstance() const { return instance_.Get() == static_cast<const T*>(this); }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace TARVENGameKit
