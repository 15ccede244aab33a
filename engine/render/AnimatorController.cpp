/*
 * Looks up a controller's parts by name and checks its data for mistakes. Lookups walk the lists
 * in order, so the first match wins, and give -1 or null when nothing matches. Validate gathers
 * the problems it finds instead of stopping at the first, and OnLoaded passes each one to the
 * ReadContext as an error. Neither changes the controller.
 */
#include "engine/render/AnimatorController.h"

#include <map>
#include <set>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/ReadContext.h"

namespace engine {

int AnimatorLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// Gives -1 only for a layer without states. An empty or unknown defaultState falls back to index
// 0, so a layer that has states always starts in one.
int AnimatorLayer::DefaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    int i = FindState(defaultState);
    return i < 0 ? 0 : i;
}

// The pointer is into parameters, so it holds only until that vector changes.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

std::vector<std::string> AnimatorController::Validate() const {
    std::vector<std::string> problems;
    // Name indexes: a large controller is checked in O(n log n), and each duplicate is named once.
    std::map<std::string_view, int> parameterCount;
    // The keys are views of the parameters' own names, which stay put while this runs.
    std::map<std::string_view, const AnimatorParameter*> parameterByName;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string& name = parameters[i].name;
        if (name.empty()) {
            problems.push_back(fmt::format("parameter {} has no name", i));
            continue;
        }
        // Reported as the count reaches 2, so a third declaration adds no message. The emplace
        // below keeps the first one, the same that FindParameter returns.
        if (++parameterCount[name] == 2)
            problems.push_back(fmt::format("parameter '{}' is declared twice", name));
        parameterByName.emplace(name, &parameters[i]);
    }
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const AnimatorLayer& layer = layers[l];
        auto where = [&](const std::string& what) {
            return fmt::format("layer {} ('{}'): {}", l, layer.name, what);
        };
        std::set<std::string_view> states;
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            states.insert(layer.states[s].name);
            if (layer.states[s].name.empty())
                problems.push_back(where(fmt::format("state {} has no name", s)));
            if (layer.states[s].length < 0.f)
                problems.push_back(
                    where(fmt::format("state '{}' has a negative length", layer.states[s].name)));
        }
        auto exists = [&](const std::string& name) { return states.count(name) > 0; };
        if (!layer.defaultState.empty() && !exists(layer.defaultState))
            problems.push_back(where(fmt::format("default state '{}' does not exist", layer.defaultState)));
        for (std::size_t t = 0; t < layer.transitions.size(); ++t) {
            const AnimatorTransition& tr = layer.transitions[t];
            auto at = [&](const std::string& what) {
                return where(fmt::format("transition {}: {}", t, what));
            };
            if (!tr.from.empty() && !exists(tr.from))
                problems.push_back(at(fmt::format("state '{}' does not exist", tr.from)));
            // Unlike from, an empty target has no special meaning: it is reported unless some
            // state has an empty name.
            if (!exists(tr.to)) problems.push_back(at(fmt::format("state '{}' does not exist", tr.to)));
            // It would fire on every frame.
            if (tr.conditions.empty() && !tr.hasExitTime)
                problems.push_back(at("needs a condition or an exit time"));
            for (const auto& c : tr.conditions) {
                auto found = parameterByName.find(c.parameter);
                if (found == parameterByName.end()) {
                    problems.push_back(at(fmt::format("parameter '{}' does not exist", c.parameter)));
                    // Without a parameter there is no type to compare the mode with.
                    continue;
                }
                const AnimatorParameter* p = found->second;
                // Type and mode must be of the same kind: Greater on a Trigger is reported, and so
                // is If on a Float.
                bool boolean =
                    p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger;
                bool boolMode = c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
                if (boolean != boolMode)
                    problems.push_back(
                        at(fmt::format("condition mode does not suit parameter '{}'", c.parameter)));
            }
        }
    }
    return problems;
}

void AnimatorController::OnLoaded(ReadContext& ctx) {
    for (const auto& p : Validate()) ctx.Error(p);
}

}  // namespace engine
