/*
 * Runs lists of wired calls, keeps the registry of named actions, and converts the lists from and
 * to JSON. Reading works in two stages: each entry is checked and its argument parsed at once,
 * giving a binder, while the target is looked up in a deferred step that fills in the call's run
 * function. Until then, Invoke passes over the call.
 */
#include "engine/ui/WiredCallback.h"

namespace engine {

void WiredCallback::Invoke() const {
    // Calls added during the loop first run at the next Invoke.
    auto calls = calls_;  // a call may rewire this callback
    for (const auto& c : calls)
        if (c.run) c.run();
}

// The empty target marks a call wired from code, which Write leaves out; the description takes the
// place of the action name.
void WiredCallback::Add(std::string description, std::function<void()> fn) {
    calls_.push_back({"", std::move(description), nullptr, std::move(fn)});
}

ActionRegistry& ActionRegistry::Get() {
    static ActionRegistry registry;
    return registry;
}

void ActionRegistry::Add(Action action) {
    // The key is copied first because the action, name included, is moved into the map.
    // Registering a name again replaces the earlier action.
    std::string name = action.name;
    actions_.insert_or_assign(std::move(name), std::move(action));
}

const ActionRegistry::Action* ActionRegistry::Find(const std::string& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : &it->second;
}

std::vector<std::string> ActionRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [name, a] : actions_) out.push_back(name);
    return out;
}

void Codec<WiredCallback>::Read(const Json& j, WiredCallback& cb, ReadContext& ctx) {
    if (j.is_null()) {
        cb.calls_.clear();
        return;
    }
    // On this error the callback keeps the calls it had; null, by contrast, empties it.
    if (!j.is_array())
        return ctx.Error(
            "expected an array of calls [{\"target\": \"Object/Path\", \"action\": \"Type.Action\"}]");
    std::vector<WiredCallback::Call> calls;
    std::vector<ActionRegistry::Binder> binders;
    // With entries 0, 1 and 2 where 1 is rejected, this holds {0, 2}, so a later error on the
    // second kept call still points at entry 2.
    std::vector<std::size_t> indices;  // the JSON index of each kept call
    for (std::size_t i = 0; i < j.size(); ++i) {
        ReadContext::Scope item(ctx, std::to_string(i));
        const Json& e = j[i];
        if (!e.is_object() || !e.contains("target") || !e["target"].is_string() || !e.contains("action") ||
            !e["action"].is_string()) {
            ctx.Error("expected a call {\"target\": \"Object/Path\", \"action\": \"Type.Action\"}");
            continue;
        }
        bool badKey = false;
        for (auto& [key, value] : e.items()) {
            if (key != "target" && key != "action" && key != "argument") {
                ReadContext::Scope s(ctx, key);
                ctx.Error(fmt::format("unknown key '{}' of a wired call (target, action, argument)", key));
                badKey = true;
            }
        }
        if (badKey) continue;
        std::string actionName = e["action"].get<std::string>();
        const ActionRegistry::Action* action = ActionRegistry::Get().Find(actionName);
        if (!action) {
            ReadContext::Scope s(ctx, "action");
            ctx.Error(fmt::format("unknown action '{}'", actionName));
            continue;
        }
        // An explicit null counts as an argument given, so an action that takes none reports it.
        const Json* argument = e.contains("argument") ? &e["argument"] : nullptr;
        ActionRegistry::Binder binder = action->prepare(argument, ctx);
        // Skipping before the three pushes keeps calls, binders and indices in step.
        if (!binder) continue;
        calls.push_back(
            {e["target"].get<std::string>(), actionName, argument ? *argument : Json(nullptr), nullptr});
        binders.push_back(std::move(binder));
        indices.push_back(i);
    }
    cb.calls_ = std::move(calls);
    // The targets exist once the whole file is built.
    for (std::size_t i = 0; i < cb.calls_.size(); ++i) {
        // Captures cb by reference and a position in its list, so cb must stay in place with its
        // calls unchanged until the deferred step runs. If the target or its component is not
        // found, run stays empty.
        ctx.Defer([&cb, i, index = indices[i], binder = binders[i]](ReadContext& c) {
            ReadContext::Scope s(c, std::to_string(index));
            SceneObject* o = ResolveObjectPath(cb.calls_[i].target, c);
            if (!o) return;
            cb.calls_[i].run = binder(*o, c);
        });
    }
}

Json Codec<WiredCallback>::Write(const WiredCallback& cb) {
    Json a = Json::array();
    for (const auto& c : cb.calls_) {
        if (c.target.empty()) continue;  // wired from code
        Json e = {{"target", c.target}, {"action", c.action}};
        if (!c.argument.is_null()) e["argument"] = c.argument;
        a.push_back(std::move(e));
    }
    return a;
}

}  // namespace engine
