#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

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

// Multicast callback. Add appends (twice added, twice called); Remove drops the last matching
// occurrence; a raise calls the list as it stood when the raise began.
template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    template <class C, class M>
    void Add(C* object, M member) {
        Insert(DelegateKey::Of(object, member), [object, member](Args... a) { (object->*member)(a...); });
    }
    template <class C, class M>
    void Remove(C* object, M member) {
        Erase(DelegateKey::Of(object, member));
    }
    void Add(void (*fn)(Args...)) { Insert(DelegateKey::Of(nullptr, fn), fn); }
    void Remove(void (*fn)(Args...)) { Erase(DelegateKey::Of(nullptr, fn)); }
    void Add(const DelegateKey& key, Fn fn) { Insert(key, std::move(fn)); }
    void Remove(const DelegateKey& key) { Erase(key); }

    void Raise(Args... args) const {
        auto snapshot = list_;  // keeps the raise's list alive while handlers change the event
        if (!snapshot) return;
        for (const auto& h : *snapshot) h.fn(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    bool Empty() const { return !list_ || list_->empty(); }
    explicit operator bool() const { return !Empty(); }
    std::size_t Count() const { return list_ ? list_->size() : 0; }
    void Clear() { list_.reset(); }

private:
    struct Handler {
        DelegateKey key;
        Fn fn;
    };
    using List = std::vector<Handler>;

    void Insert(const DelegateKey& key, Fn fn) {
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        next->push_back({key, std::move(fn)});
        list_ = std::move(next);
    }
    void Erase(const DelegateKey& key) {
        if (!list_) return;
        for (auto i = list_->size(); i-- > 0;) {
            if ((*list_)[i].key == key) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const List> list_;
};

}  // namespace engine
