#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

// A callback wired in content: a list of calls, each naming a target object of the same file and
// a registered action ("ComponentType.ActionName") run on the first component of that type on the
// target (or on the object itself for "SceneObject.…" actions), with an optional argument:
//   [{"target": "Canvas/Panel", "action": "SceneObject.SetActive", "argument": false}]
class WiredCallback {
public:
    struct Call {
        std::string target;
        std::string action;
        Json argument;              // null when the action takes none
        std::function<void()> run;  // bound when the file's references resolve; checks its target
    };

    // Runs the calls in order. A call whose target has been destroyed is skipped.
    void Invoke() const;
    bool Empty() const { return calls_.empty(); }
    std::size_t Count() const { return calls_.size(); }
    const std::vector<Call>& Calls() const { return calls_; }
    // Wiring from code: the call runs fn.
    void Add(std::string description, std::function<void()> fn);
    void Clear() { calls_.clear(); }

private:
    friend struct Codec<WiredCallback>;
    std::vector<Call> calls_;
};

// The actions content may name, by "ComponentType.ActionName".
class ActionRegistry {
public:
    // Reads the argument now and, once the target object is known, binds the call (or reports why
    // it cannot); an empty result means an error was reported.
    using Binder = std::function<std::function<void()>(SceneObject& target, ReadContext& ctx)>;
    struct Action {
        std::string name;
        std::string argumentType;  // empty: no argument
        std::function<Binder(const Json* argument, ReadContext& ctx)> prepare;
    };

    static ActionRegistry& Get();
    void Add(Action action);
    const Action* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Action, std::less<>> actions_;
};

namespace detail {

template <class T>
T* ActionTarget(SceneObject& object) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return &object;
    } else {
        Component* c = FindComponentOf(object, [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
        return c ? dynamic_cast<T*>(c) : nullptr;
    }
}

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// Binds a call of fn(T&[, Arg]) on the target; Arg is void for an action without argument.
template <class T, class Arg, class F>
void AddAction(const std::string& name, F fn) {
    static_assert(!IsRef<Arg>::value, "wired action arguments are plain values");
    ActionRegistry::Action action;
    action.name = name;
    if constexpr (!std::is_void_v<Arg>) action.argumentType = DemangledName(typeid(Arg));
    action.prepare = [name, fn](const Json* argument, ReadContext& ctx) -> ActionRegistry::Binder {
        auto bindTo = [name, fn](auto value) -> ActionRegistry::Binder {
            return [name, fn, value](SceneObject& object, ReadContext& c) -> std::function<void()> {
                T* target = ActionTarget<T>(object);
                if (!target) {
                    c.Error(fmt::format("action '{}': object '{}' has no component of type {}", name,
                                        object.Name(), DemangledName(typeid(T))));
                    return {};
                }
                Ref<T> ref(target);
                return [ref, fn, value]() {
                    if (T* t = ref.Get()) std::apply([&](const auto&... v) { fn(*t, v...); }, value);
                };
            };
        };
        if constexpr (std::is_void_v<Arg>) {
            if (argument) {
                ReadContext::Scope s(ctx, "argument");
                ctx.Error(fmt::format("action '{}' takes no argument", name));
                return {};
            }
            return bindTo(std::tuple<>{});
        } else {
            if (!argument) {
                ctx.Error(
                    fmt::format("action '{}' needs an argument ({})", name, DemangledName(typeid(Arg))));
                return {};
            }
            Arg value{};
            ReadContext::Scope s(ctx, "argument");
            auto before = ctx.Errors().size();
            Codec<Arg>::Read(*argument, value, ctx);
            if (ctx.Errors().size() != before) return {};
            return bindTo(std::tuple<Arg>{value});
        }
    };
    ActionRegistry::Get().Add(std::move(action));
}

template <class... A>
struct FirstArg {
    using type = void;
};
template <class A>
struct FirstArg<A> {
    using type = std::decay_t<A>;
};

}  // namespace detail

// Registers a member function of T (a component type, an interface, or SceneObject) as an action
// that content can wire: RegisterAction<Lane>("Lane.Select", &Lane::Select). Results are dropped.
template <class T, class C, class R, class... A>
void RegisterAction(const std::string& name, R (C::*method)(A...)) {
    static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
    static_assert(sizeof...(A) <= 1, "a wired action takes at most one argument");
    detail::AddAction<T, typename detail::FirstArg<A...>::type>(
        name, [method](T& t, const auto&... a) { (t.*method)(a...); });
}
template <class T, class C, class R, class... A>
void RegisterAction(const std::string& name, R (C::*method)(A...) const) {
    static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
    static_assert(sizeof...(A) <= 1, "a wired action takes at most one argument");
    detail::AddAction<T, typename detail::FirstArg<A...>::type>(
        name, [method](T& t, const auto&... a) { (t.*method)(a...); });
}
// An action written as a function of the target: RegisterAction<Slider>("Slider.Fill", [](Slider& s) {…}).
template <class T, class F, class = std::enable_if_t<std::is_invocable_v<F, T&>>>
void RegisterAction(const std::string& name, F fn) {
    detail::AddAction<T, void>(name, [fn](T& t) { fn(t); });
}

// Content form of a wired callback: an array of calls (or null for none).
template <>
struct Codec<WiredCallback> {
    static void Read(const Json& j, WiredCallback& cb, ReadContext& ctx);
    static Json Write(const WiredCallback& cb);
};

}  // namespace engine
