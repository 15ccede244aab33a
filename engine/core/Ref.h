#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Weak reference to an object, a component or an interface a component implements. Reads empty
// once its target is destroyed and never keeps it alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // From anything that is (or whose most-derived object is) an engine Object.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(U* p) {
        Assign(p);
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.RawUnchecked()), token_(o.TokenUnchecked()) {}

    T* Get() const { return (ptr_ && token_ && token_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return Identity() == o.Identity();
    }
    template <class U>
    bool operator==(U* p) const {
        return Get() == p;
    }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }
    // Whether this was made from p, even if its target has been destroyed since.
    template <class U>
    bool RefersTo(const U* p) const {
        return ptr_ == p;
    }
    bool RefersTo(std::nullptr_t) const { return ptr_ == nullptr; }
    const void* Identity() const {
        T* p = Get();
        if constexpr (std::is_polymorphic_v<T>)
            return p ? dynamic_cast<const void*>(p) : nullptr;
        else
            return p;
    }

private:
    template <class>
    friend class Ref;

    T* RawUnchecked() const { return ptr_; }
    const std::shared_ptr<LifeToken>& TokenUnchecked() const { return token_; }
    template <class U>
    void Assign(U* p) {
        ptr_ = p;
        if (!p) return;
        if constexpr (std::is_base_of_v<Object, U>) {
            token_ = static_cast<const Object*>(p)->Token();
        } else {
            auto* o = dynamic_cast<const Object*>(p);
            if (o)
                token_ = o->Token();
            else
                ptr_ = nullptr;  // not an engine object: cannot be tracked
        }
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
