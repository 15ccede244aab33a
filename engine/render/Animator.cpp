/*
 * Runs an animation controller for one object: it copies the controller's parameters and layers
 * into state of its own, then moves each layer through its states. Binding is lazy: accessors
 * compare the controller with the one last bound and rebuild when they differ. Binding also links
 * the transitions into index tables, which Advance walks to find the one to take. paramRevision_
 * ties the writers to Advance: a layer where no transition could fire is skipped while the
 * revision and its state stay the same.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/AnimatorSystem.h"

namespace engine {

// Numbering starts at 1, so the 0 in a fresh Parameter matches no layout. Relaxed order is enough:
// only uniqueness matters, and no other data is published through the counter.
std::uint64_t Animator::NextLayout() {
    static std::atomic<std::uint64_t> layouts{0};
    return layouts.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Animator::SetController(const AnimatorController* c) {
    controller = c;
    EnsureBound();
}

// This catches a direct write to the public controller field as well as SetController. Setting the
// same pointer again resets nothing; that takes Rebind.
void Animator::EnsureBound() const {
    if (everBound_ && bound_ == controller) return;
    const_cast<Animator*>(this)->Rebind();
}

void Animator::Rebind() {
    everBound_ = true;
    ++paramRevision_;
    // Set before Link, whose lookups come back through EnsureBound: with the old pointer still
    // here they would start Rebind again without end.
    bound_ = controller;
    if (controller) {
        params_.clear();
        layout_ = NextLayout();
        // Copied in the controller's order. A trigger starts cleared whatever its defaultBool
        // says.
        for (const auto& p : controller->parameters)
            params_.push_back({p.name, p.type, p.defaultFloat, p.defaultInt,
                               p.type == AnimatorParameterType::Trigger ? false : p.defaultBool});
        layers_.assign(controller->layers.size(), {});
        for (std::size_t l = 0; l < layers_.size(); ++l)
            layers_[l].state = controller->layers[l].DefaultStateIndex();
        Link();
    } else {
        // The parameters keep their places and lose only their values, so layout_ stays and an
        // index cached in a Parameter remains right.
        for (auto& p : params_) p.f = 0.f, p.i = 0, p.b = false;
        layers_.clear();
    }
}

// The type is used only to create a parameter; an existing one is returned by name whatever its
// type. The pointer is into params_, so it lasts only until the next creation or rebind.
Animator::Param* Animator::Find(std::string_view name, AnimatorParameterType type, bool create) {
    EnsureBound();
    for (auto& p : params_)
        if (p.name == name) return &p;
    if (!controller && create) {
        params_.push_back({std::string(name), type});
        ++paramRevision_;
        return &params_.back();
    }
    // Warned once per name: units write their parameters every frame.
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        Log::Warning(
            fmt::format("Animator on '{}': parameter '{}' does not exist", sceneObject().Name(), name));
    }
    return nullptr;
}

const Animator::Param* Animator::Find(std::string_view name) const {
    EnsureBound();
    for (const auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

// A write that changes nothing keeps the revision, so settled layers stay settled.
void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = Find(name, AnimatorParameterType::Float, true)) {
        if (p->f != value) ++paramRevision_;
        p->f = value;
    }
}
void Animator::SetFloat(Parameter& parameter, float value) {
    // Binding comes first because it can change layout_: a cached layout tested before it could
    // let an old index into a new params_.
    EnsureBound();
    if (parameter.animator != this || parameter.layout != layout_) {
        Param* found = Find(parameter.name, AnimatorParameterType::Float, true);
        if (!found) return;
        parameter.animator = this;
        parameter.layout = layout_;
        parameter.index = static_cast<std::size_t>(found - params_.data());
    }
    Param& p = params_[parameter.index];
    if (p.f != value) ++paramRevision_;
    p.f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = Find(name);
    return p ? p->f : 0.f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = Find(name, AnimatorParameterType::Int, true)) {
        if (p->i != value) ++paramRevision_;
        p->i = value;
    }
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = Find(name);
    return p ? p->i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = Find(name, AnimatorParameterType::Bool, true)) {
        if (p->b != value) ++paramRevision_;
        p->b = value;
    }
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = Find(name);
    return p && p->b;
}
void Animator::SetTrigger(std::string_view name) {
    if (Param* p = Find(name, AnimatorParameterType::Trigger, true)) {
        // A trigger is one flag, not a count: set twice before a transition takes it, it fires
        // once.
        if (!p->b) ++paramRevision_;
        p->b = true;
    }
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = Find(name, AnimatorParameterType::Trigger, true)) {
        if (p->b) ++paramRevision_;
        p->b = false;
    }
}
bool Animator::IsTriggerSet(std::string_view name) const {
    return GetBool(name);
}

// Layer 2 is tried alone, while -1 tries 0, 1, 2 and so on until one has the state. A layer past
// the end skips the loop and reaches the warning, as does an animator without a controller, whose
// layer count is 0.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    EnsureBound();
    int count = LayerCount();
    for (int l = (layer < 0 ? 0 : layer); l < count; ++l) {
        int s = controller->layers[static_cast<std::size_t>(l)].FindState(stateName);
        if (s >= 0) {
            layers_[static_cast<std::size_t>(l)] = {s, normalizedTime};
            return;
        }
        if (layer >= 0) break;
    }
    Log::Warning(fmt::format("Animator on '{}': state '{}' not found{}", sceneObject().Name(), stateName,
                             layer >= 0 ? fmt::format(" in layer {}", layer) : std::string()));
}

int Animator::LayerCount() const {
    EnsureBound();
    return static_cast<int>(layers_.size());
}

// Null for a bad layer or one without a current state; otherwise a pointer into the controller's
// own data, not a copy. LayerCount binds first, so layers_ matches the controller when it is
// indexed.
const std::string* Animator::StateNameOf(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return nullptr;
    int s = layers_[static_cast<std::size_t>(layer)].state;
    if (s < 0) return nullptr;
    return &controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(s)].name;
}

std::string Animator::CurrentState(int layer) const {
    const std::string* name = StateNameOf(layer);
    return name ? *name : std::string();
}

// Compared in place: asked every frame, so no copy of the name.
bool Animator::IsInState(std::string_view stateName, int layer) const {
    const std::string* name = StateNameOf(layer);
    return name ? *name == stateName : stateName.empty();
}

float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0.f;
    return layers_[static_cast<std::size_t>(layer)].normalizedTime;
}

void Animator::Link() {
    // New links may order or join the transitions differently: every layer is checked afresh.
    for (auto& ls : layers_) ls.settledState = -1;
    Links built(controller->layers.size());
    for (std::size_t l = 0; l < built.size(); ++l) {
        const AnimatorLayer& layer = controller->layers[l];
        LayerLinks& links = built[l];
        links.states = layer.states.size();
        links.transitions = layer.transitions.size();
        // Each call appends one list to order and records where it begins. With states Idle and
        // Run and transitions 0 Idle to Run, 1 any to Idle, 2 Run to Idle, order becomes 1, 0, 2
        // and firsts 0, 1, 2, 3. Run is state 1, so it reads order from firsts[2] up to firsts[3],
        // which is transition 2.
        const auto add = [&](auto&& takes) {
            links.firsts.push_back(static_cast<std::uint32_t>(links.order.size()));
            for (std::size_t k = 0; k < layer.transitions.size(); ++k)
                if (takes(layer.transitions[k])) links.order.push_back(static_cast<std::uint32_t>(k));
        };
        add([](const AnimatorTransition& tr) { return tr.from.empty(); });
        for (const auto& st : layer.states)
            add([&](const AnimatorTransition& tr) { return !tr.from.empty() && tr.from == st.name; });
        links.firsts.push_back(static_cast<std::uint32_t>(links.order.size()));
        for (const auto& tr : layer.transitions) {
            links.conditionAt.push_back(static_cast<std::uint32_t>(links.params.size()));
            for (const auto& c : tr.conditions) {
                const Param* p = Find(c.parameter);
                // An index, not a pointer, because animators that share these links each have
                // their own params_.
                links.params.push_back(p ? static_cast<std::int32_t>(p - params_.data()) : -1);
            }
        }
        links.conditionAt.push_back(static_cast<std::uint32_t>(links.params.size()));
    }
    // Without a host (an animator bound outside any), the links are its own.
    if (Host* host = Host::TryCurrent())
        links_ = host->System<AnimatorSystem>().Share(*controller, std::move(built));
    else
        links_ = std::make_shared<const Links>(std::move(built));
}

bool Animator::Holds(const AnimatorCondition& c) const {
    return Holds(c, Find(c.parameter));
}

// A missing parameter fails every mode, IfNot included. Comparisons read i for an Int and f for
// the other types, so an Int of 3 passes Greater with a threshold of 2.5. Equality is exact, with
// no tolerance.
bool Animator::Holds(const AnimatorCondition& c, const Param* p) const {
    if (!p) return false;
    float v = p->type == AnimatorParameterType::Int ? static_cast<float>(p->i) : p->f;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return p->b;
        case AnimatorConditionMode::IfNot:
            return !p->b;
        case AnimatorConditionMode::Greater:
            return v > c.threshold;
        case AnimatorConditionMode::Less:
            return v < c.threshold;
        case AnimatorConditionMode::Equals:
            return v == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return v != c.threshold;
    }
    return false;
}

void Animator::Advance(float dt) {
    EnsureBound();
    if (!controller) return;
    // A controller edited after it was bound is linked again.
    bool fits = links_ && links_->size() == controller->layers.size();
    for (std::size_t l = 0; fits && l < links_->size(); ++l)
        fits = (*links_)[l].states == controller->layers[l].states.size() &&
               (*links_)[l].transitions == controller->layers[l].transitions.size();
    if (!fits) Link();
    const Links& all = *links_;
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        LayerState& ls = layers_[l];
        const AnimatorLayer& layer = controller->layers[l];
        if (ls.state < 0) continue;
        const AnimatorState& st = layer.states[static_cast<std::size_t>(ls.state)];
        const LayerLinks& links = all[l];
        // With dt 0.5, speed 1, state speed 2 and length 4 this adds 0.25. A looping state's time
        // is not wrapped: 2.25 is a quarter into its third pass. A length of zero or less counts
        // as finished at once.
        if (st.length > 0.f)
            ls.normalizedTime += dt * speed * st.speed / st.length;
        else
            ls.normalizedTime = 1.f;
        if (!st.loop) ls.normalizedTime = std::min(ls.normalizedTime, 1.f);
        // Nothing a settled check reads has changed. A threshold or mode edited in place on a
        // bound controller is seen once a parameter value or the state next changes.
        if (ls.settledState == ls.state && ls.settledAt == paramRevision_) continue;

        // Transitions from any state are checked before those of the current state.
        const AnimatorTransition* taken = nullptr;
        // timed notes that a transition looked at depends on time, which passes without touching
        // the revision, so the layer must not settle.
        bool timed = false, allLinked = true;
        for (int pass = 0; pass < 2 && !taken; ++pass) {
            const std::size_t list = pass == 0 ? 0 : static_cast<std::size_t>(ls.state) + 1;
            for (std::uint32_t i = links.firsts[list]; i < links.firsts[list + 1]; ++i) {
                const std::uint32_t k = links.order[i];
                const AnimatorTransition& tr = layer.transitions[k];
                if (tr.hasExitTime) {
                    timed = true;
                    if (ls.normalizedTime < tr.exitTime) continue;
                }
                const std::uint32_t at = links.conditionAt[k];
                const bool linked = links.conditionAt[k + 1] - at == tr.conditions.size();
                allLinked = allLinked && linked;
                bool holds = true;
                for (std::size_t c = 0; holds && c < tr.conditions.size(); ++c) {
                    if (!linked) {
                        holds = Holds(tr.conditions[c]);
                        continue;
                    }
                    const std::int32_t param = links.params[at + c];
                    holds = Holds(tr.conditions[c],
                                  param < 0 ? nullptr : &params_[static_cast<std::size_t>(param)]);
                }
                if (!holds) continue;
                taken = &tr;
                break;
            }
        }
        if (!taken) {
            // A transition edited since linking is read by name every time: never settled.
            if (!timed && allLinked) ls.settledState = ls.state, ls.settledAt = paramRevision_;
            continue;
        }
        // The transition taken uses up its triggers: later layers in this same call already see
        // them cleared, and the new revision makes settled layers check again.
        for (const auto& c : taken->conditions) {
            for (auto& p : params_)
                if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) {
                    if (p.b) ++paramRevision_;
                    p.b = false;
                }
        }
        int to = layer.FindState(taken->to);
        // The new state starts at 0, dropping any time past the exit, with settledState back at -1
        // so that the next Advance checks its transitions. An unknown target leaves the layer
        // where it was.
        if (to >= 0) ls = {to, 0.f};
    }
}

void Animator::OnEnable() {
    Host::Current().System<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    // When the host has no AnimatorSystem there is nothing to leave.
    if (auto* s = Host::Current().FindSystem<AnimatorSystem>()) s->Remove(*this);
}

}  // namespace engine
