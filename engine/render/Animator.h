#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/AnimatorController.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };
constexpr auto EnumEntries(AnimatorUpdateMode) {
    return std::array{std::pair{AnimatorUpdateMode::Normal, "Normal"},
                      std::pair{AnimatorUpdateMode::UnscaledTime, "UnscaledTime"}};
}

// Plays an animation controller: keeps the parameter values and, per layer, the current state
// and its normalised time. States change through Play or through the controller's transitions,
// which AnimatorSystem evaluates once per frame between Update and LateUpdate.
// Without a controller the parameters are still kept (made on first write), but there are no
// states.
class Animator : public Component {
public:
    const AnimatorController* controller = nullptr;
    float speed = 1.f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void SetController(const AnimatorController* c);

    // A parameter looked up by name once, then written without comparing names. It remembers
    // the animator and the parameter layout it was found in, so used on another animator or
    // after a rebind to another controller it looks its name up again. Held by one writer (a
    // unit keeps its own); `name` must outlive it.
    struct Parameter {
        explicit Parameter(std::string_view parameterName) : name(parameterName) {}
        std::string_view name;
        const Animator* animator = nullptr;
        std::uint64_t layout = 0;
        std::size_t index = 0;
    };

    void SetFloat(std::string_view name, float value);
    void SetFloat(Parameter& parameter, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Jumps to a state: layer -1 takes the first layer that has it. An unknown state logs a
    // warning and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.f);
    // Name of the current state of a layer; empty without a controller or for a bad layer.
    std::string CurrentState(int layer = 0) const;
    bool IsInState(std::string_view stateName, int layer = 0) const;
    float NormalizedTime(int layer = 0) const;
    int LayerCount() const;
    // Back to the controller's defaults: parameter values, triggers cleared, default states.
    void Rebind();

    // Advances the states by dt seconds (scaled by speed) and takes at most one transition per layer.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

    // Per layer, worked out when the controller is bound: the transitions a state can take, in
    // the order they are checked (from any state first), and each condition's parameter, so
    // that a frame looks at only those transitions and compares no names.
    struct LayerLinks {
        std::size_t states = 0, transitions = 0;  // the layer's sizes when linked
        std::vector<std::uint32_t> order;         // transition indices: any state, then by state
        std::vector<std::uint32_t> firsts;        // into order: any state at 0, state s at s + 1
        std::vector<std::uint32_t> conditionAt;   // per transition: its first entry in params
        std::vector<std::int32_t> params;         // per condition: its parameter, -1 when none
        bool operator==(const LayerLinks&) const = default;
    };
    using Links = std::vector<LayerLinks>;

    static void Describe(Fields<Animator>& f) {
        f.Add("controller", &Animator::controller).Add("speed", &Animator::speed);
        f.Add("updateMode", &Animator::updateMode);
    }

private:
    struct Param {
        std::string name;
        AnimatorParameterType type;
        float f = 0.f;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        int state = -1;
        float normalizedTime = 0.f;
        // The state and parameter revision at which none of its transitions held, none of them
        // waiting on an exit time: until either changes the same check would find nothing again.
        int settledState = -1;
        std::uint64_t settledAt = 0;
    };
    void EnsureBound() const;
    Param* Find(std::string_view name, AnimatorParameterType type, bool create);
    const Param* Find(std::string_view name) const;
    const std::string* StateNameOf(int layer) const;
    bool Holds(const AnimatorCondition& c) const;
    bool Holds(const AnimatorCondition& c, const Param* p) const;
    void Link();

    mutable const AnimatorController* bound_ = nullptr;
    mutable bool everBound_ = false;
    mutable std::vector<Param> params_;
    mutable std::vector<LayerState> layers_;
    mutable std::uint64_t paramRevision_ = 1;  // bumped whenever a parameter's value changes
    // Names the order of params_: new whenever they are laid out afresh, and unique across
    // animators (and threads), so a Parameter found in another can never match.
    std::uint64_t layout_ = NextLayout();
    static std::uint64_t NextLayout();
    std::shared_ptr<const Links> links_;  // usually one copy for all animators of a controller
    std::vector<std::string> warned_;
    // Where AnimatorSystem keeps this animator, so that adding and removing need no search.
    friend class AnimatorSystem;
    std::size_t systemSlot_ = static_cast<std::size_t>(-1);
};

}  // namespace engine
