#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Connection.h"

namespace engine {

// Identity of a handler: who it calls, so that Remove can find it again.
struct DelegateKey {
    const void* object = nullptr;
    const std::type_info* type = nullptr;
    std::array<unsigned char, 32> code{};

    bool operator==(const DelegateKey& o) const {
        return object == o.object && (type == o.type || (type && o.type && *type == *o.type)) &&
               code == o.code;
    }

    template <class F>
    static DelegateKey Of(const void* object, F fn) {
        static_assert(sizeof(F) <= 32, "delegate code too large");
        DelegateKey k;
        k.object = object;
        k.type = &typeid(F);
        std::memcpy(k.code.data(), &fn, sizeof(F));
        return k;
    }
    // A key for a lambda or other callable: the caller names it with any pointer it owns.
    static DelegateKey Explicit(const void* owner, int tag = 0) {
        DelegateKey k;
        k.object = owner;
        std::memcpy(k.code.data(), &tag, sizeof(tag));
        return k;
    }
};

// Multicast callback. Add appends (twice added, twice called) and returns a connection to that
// one handler; Remove drops the last matching occurrence; a raise calls the list as it stood when
// the raise began. A copy starts with the same handlers; connections stay with the original.
template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) : state_(other.state_ ? std::make_shared<State>(*other.state_) : nullptr) {}
    Event& operator=(const Event& other) {
        if (this != &other) state_ = other.state_ ? std::make_shared<State>(*other.state_) : nullptr;
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    template <class C, class M>
    Connection Add(C* object, M member) {
        return Insert(DelegateKey::Of(object, member),
                      [object, member](Args... a) { (object->*member)(a...); });
    }
    template <class C, class M>
    void Remove(C* object, M member) {
        Erase(DelegateKey::Of(object, member));
    }
    Connection Add(void (*fn)(Args...)) { return Insert(DelegateKey::Of(nullptr, fn), fn); }
    void Remove(void (*fn)(Args...)) { Erase(DelegateKey::Of(nullptr, fn)); }
    Connection Add(const DelegateKey& key, Fn fn) { return Insert(key, std::move(fn)); }
    void Remove(const DelegateKey& key) { Erase(key); }

    void Raise(Args... args) const {
        if (!state_) return;
        auto snapshot = state_->list;  // keeps the raise's list alive while handlers change the event
        if (!snapshot) return;
        for (const auto& h : *snapshot) h.fn(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    bool Empty() const { return Count() == 0; }
    explicit operator bool() const { return !Empty(); }
    std::size_t Count() const { return state_ && state_->list ? state_->list->size() : 0; }
    void Clear() {
        if (state_) state_->list.reset();
    }

private:
    struct Handler {
        DelegateKey key;
        Fn fn;
        std::uint64_t id = 0;
    };
    using List = std::vector<Handler>;

    // Shared with the connections (weakly), so they outlive the event harmlessly.
    struct State final : ConnectionSource {
        std::shared_ptr<const List> list;
        std::uint64_t nextId = 1;

        // Lists are copied on change: a raise in progress keeps the one it began with.
        void EraseAt(std::size_t i) {
            auto next = std::make_shared<List>(*list);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            list = std::move(next);
        }
        void Disconnect(std::uint64_t id) override {
            if (!list) return;
            for (std::size_t i = 0; i < list->size(); ++i)
                if ((*list)[i].id == id) return EraseAt(i);
        }
        bool Holds(std::uint64_t id) const override {
            if (!list) return false;
            for (const auto& h : *list)
                if (h.id == id) return true;
            return false;
        }
    };

    Connection Insert(const DelegateKey& key, Fn fn) {
        if (!state_) state_ = std::make_shared<State>();
        auto next = state_->list ? std::make_shared<List>(*state_->list) : std::make_shared<List>();
        const std::uint64_t id = state_->nextId++;
        next->push_back({key, std::move(fn), id});
        state_->list = std::move(next);
        return Connection(state_, id);
    }
    void Erase(const DelegateKey& key) {
        if (!state_ || !state_->list) return;
        const List& list = *state_->list;
        for (auto i = list.size(); i-- > 0;)
            if (list[i].key == key) return state_->EraseAt(i);
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
