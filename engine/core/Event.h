#pragma once
#include <algorithm>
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
        for (const auto& h : snapshot->items)
            if (h.live) h.fn(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    bool Empty() const { return Count() == 0; }
    explicit operator bool() const { return !Empty(); }
    std::size_t Count() const {
        return state_ && state_->list ? state_->list->items.size() - state_->list->dead : 0;
    }
    void Clear() {
        if (state_) state_->list.reset();
    }

private:
    struct Handler {
        DelegateKey key;
        Fn fn;
        std::uint64_t id = 0;
        bool live = true;
    };
    // In the order added, so ids ascend; removed handlers stay as gaps until they are the majority.
    struct List {
        std::vector<Handler> items;
        std::size_t dead = 0;
    };

    // Shared with the connections (weakly), so they outlive the event harmlessly.
    struct State final : ConnectionSource {
        std::shared_ptr<List> list;
        std::uint64_t nextId = 1;

        // The list to change: changed in place when nothing else holds it, else replaced by a copy,
        // so that a raise in progress (or a copy of the event) keeps the list it has.
        List& Writable() {
            if (!list) {
                list = std::make_shared<List>();
            } else if (list.use_count() > 1) {
                auto next = std::make_shared<List>();
                next->items.reserve(list->items.size() - list->dead + 1);
                for (const auto& h : list->items)
                    if (h.live) next->items.push_back(h);
                list = std::move(next);
            }
            return *list;
        }
        static Handler* Find(List& l, std::uint64_t id) {
            auto it = std::lower_bound(l.items.begin(), l.items.end(), id,
                                       [](const Handler& h, std::uint64_t v) { return h.id < v; });
            return it != l.items.end() && it->id == id && it->live ? &*it : nullptr;
        }
        void Drop(std::uint64_t id) {
            if (!list || !Find(*list, id)) return;
            List& l = Writable();
            Handler* h = Find(l, id);
            h->live = false;
            h->fn = nullptr;  // lets go of what the handler holds now, as an erase would
            if (++l.dead * 2 > l.items.size()) {
                std::erase_if(l.items, [](const Handler& x) { return !x.live; });
                l.dead = 0;
            }
        }
        void Disconnect(std::uint64_t id) override { Drop(id); }
        bool Holds(std::uint64_t id) const override { return list && Find(*list, id); }
    };

    Connection Insert(const DelegateKey& key, Fn fn) {
        if (!state_) state_ = std::make_shared<State>();
        List& l = state_->Writable();
        const std::uint64_t id = state_->nextId++;
        l.items.push_back({key, std::move(fn), id});
        return Connection(state_, id);
    }
    void Erase(const DelegateKey& key) {
        if (!state_ || !state_->list) return;
        const auto& items = state_->list->items;
        for (auto i = items.size(); i-- > 0;)
            if (items[i].live && items[i].key == key) return state_->Drop(items[i].id);
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
