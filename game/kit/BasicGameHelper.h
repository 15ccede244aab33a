#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/kit/RecordSaveManager.h"

namespace TARVENGameKit {

// Where a battle module's running currency totals reach its save record.
enum class CurrencyRecord {
    CopiedOnSave,        // the game manager copies them just before each save
    CopiedOnEachChange,  // every currency change copies the new total (nothing is written)
};

// The currencies, energy, pause and owner colours of one battle module. Policy names the module:
//   using Manager = ...;  // its game manager, a BasicGameManager<Manager, Policy>
//   using Owner = ...;    // its owner enumeration (Ally, Enemy)
//   using Record = ...;   // its save record, kept by RecordSaveManager<Record>
//   static constexpr int startEnergy = ...;
//   static constexpr CurrencyRecord currencyRecord = ...;
// Each module derives its GameHelper from this and instantiates it once, beside its manager.
template <class Policy>
class BasicGameHelper {
    static void NoEnergyHandler(int) {}

public:
    using Owner = typename Policy::Owner;

    BasicGameHelper() = delete;

    static bool GameIsPause() { return gameIsPause_; }
    // Pauses (time scale 0) or resumes (1), at once or eased over smoothDuration real seconds;
    // onComplete runs when the time scale has arrived. Asking for the state the game is already
    // in does nothing, onComplete included. The pause flag changes at once, even while the eased
    // time scale is still on its way.
    static void PauseGame(bool value, float smoothDuration = 0.f, std::function<void()> onComplete = {});
    static inline engine::Tween smoothPauseTween;  // the running eased pause, if any

    // The events carry the amount as given, positive for removals too; totals have no bounds.
    // An amount of 0 changes and raises nothing.
    static void AddGolds(int amount);
    static void RemoveGolds(int amount);
    static void AddGems(int amount);
    static void RemoveGems(int amount);
    static void AddTickets(int amount);
    static void RemoveTickets(int amount);

    // Energy stays within 0..MaxEnergy; the event carries the new total. 0 raises nothing.
    static void AddEnergy(int amount);
    static void RemoveEnergy(int amount);

    // Magenta for a value outside the enumeration.
    static engine::Color GetOwnerColor(Owner owner);
    static engine::Color GetOwnerColorBuilding(Owner owner);
    static engine::Color GetOtherColor(Owner owner);

    static inline engine::Event<bool> onGamePauseChange;
    static inline engine::Event<int> OnGoldValueChanged;
    static inline engine::Event<int> OnGemValueChanged;
    static inline engine::Event<int> OnTicketValueChanged;
    // Holds a no-op handler from the start, so it can always be raised.
    static inline engine::Event<int> OnEnergyValueChanged = [] {
        engine::Event<int> ev;
        ev.Add(&NoEnergyHandler);
        return ev;
    }();

    static inline engine::Color allyColor{0.2708868f, 0.9137255f, 0.254902f, 1.f};
    static inline engine::Color allyBuildingColor{0.05784979f, 0.703778f, 0.9433962f, 1.f};
    static inline engine::Color enemyColor{0.9150943f, 0.2546725f, 0.2546725f, 1.f};
    static inline engine::Color enemyBuildingColor{1.f, 0.f, 0.f, 1.f};

    // Program-start state: not paused, no eased pause running, events with their initial
    // handlers only, the default colours.
    static void ResetStatics();

private:
    using Manager = typename Policy::Manager;
    using Record = typename Policy::Record;

    static void ChangeCurrency(std::int64_t delta, int& total, int Record::*saved,
                               const engine::Event<int>& changed, int reported);
    static void ChangeEnergy(std::int64_t delta);

    static inline bool gameIsPause_ = false;
};

template <class Policy>
void BasicGameHelper<Policy>::PauseGame(bool value, float smoothDuration, std::function<void()> onComplete) {
    if (gameIsPause_ == value) return;
    if (smoothPauseTween.IsActive()) smoothPauseTween.Kill(false);
    const float target = value ? 0.f : 1.f;
    if (smoothDuration > 0.f) {
        smoothPauseTween = engine::Tweens::TimeScale(target, smoothDuration).SetUpdate(true);
        if (onComplete) smoothPauseTween.OnComplete(std::move(onComplete));
    } else {
        engine::Time::SetTimeScale(target);
        if (onComplete) onComplete();
    }
    gameIsPause_ = value;
    onGamePauseChange.Raise(value);
}

// Totals saturate at the int range instead of overflowing.
template <class Policy>
void BasicGameHelper<Policy>::ChangeCurrency(std::int64_t delta, int& total, int Record::*saved,
                                             const engine::Event<int>& changed, int reported) {
    total = static_cast<int>(std::clamp<std::int64_t>(total + delta, INT32_MIN, INT32_MAX));
    if constexpr (Policy::currencyRecord == CurrencyRecord::CopiedOnEachChange)
        RecordSaveManager<Record>::currentSave.*saved = total;
    changed.Raise(reported);
}

template <class Policy>
void BasicGameHelper<Policy>::AddGolds(int amount) {
    if (amount != 0)
        ChangeCurrency(amount, Manager::CurrentGolds, &Record::currentGolds, OnGoldValueChanged, amount);
}
template <class Policy>
void BasicGameHelper<Policy>::RemoveGolds(int amount) {
    if (amount != 0)
        ChangeCurrency(-static_cast<std::int64_t>(amount), Manager::CurrentGolds, &Record::currentGolds,
                       OnGoldValueChanged, amount);
}
template <class Policy>
void BasicGameHelper<Policy>::AddGems(int amount) {
    if (amount != 0)
        ChangeCurrency(amount, Manager::CurrentGems, &Record::currentGems, OnGemValueChanged, amount);
}
template <class Policy>
void BasicGameHelper<Policy>::RemoveGems(int amount) {
    if (amount != 0)
        ChangeCurrency(-static_cast<std::int64_t>(amount), Manager::CurrentGems, &Record::currentGems,
                       OnGemValueChanged, amount);
}
template <class Policy>
void BasicGameHelper<Policy>::AddTickets(int amount) {
    if (amount != 0)
        ChangeCurrency(amount, Manager::CurrentTickets, &Record::currentTickets, OnTicketValueChanged,
                       amount);
}
template <class Policy>
void BasicGameHelper<Policy>::RemoveTickets(int amount) {
    if (amount != 0)
        ChangeCurrency(-static_cast<std::int64_t>(amount), Manager::CurrentTickets, &Record::currentTickets,
                       OnTicketValueChanged, amount);
}

template <class Policy>
void BasicGameHelper<Policy>::ChangeEnergy(std::int64_t delta) {
    const std::int64_t next = static_cast<std::int64_t>(Manager::CurrentEnergy) + delta;
    Manager::CurrentEnergy =
        static_cast<int>(std::max<std::int64_t>(0, std::min<std::int64_t>(next, Manager::MaxEnergy)));
    OnEnergyValueChanged.Raise(Manager::CurrentEnergy);
}
template <class Policy>
void BasicGameHelper<Policy>::AddEnergy(int amount) {
    if (amount != 0) ChangeEnergy(amount);
}
template <class Policy>
void BasicGameHelper<Policy>::RemoveEnergy(int amount) {
    if (amount != 0) ChangeEnergy(-static_cast<std::int64_t>(amount));
}

template <class Policy>
engine::Color BasicGameHelper<Policy>::GetOwnerColor(Owner owner) {
    switch (owner) {
        case Owner::Ally:
            return allyColor;
        case Owner::Enemy:
            return enemyColor;
    }
    return {1.f, 0.f, 1.f, 1.f};
}
template <class Policy>
engine::Color BasicGameHelper<Policy>::GetOwnerColorBuilding(Owner owner) {
    switch (owner) {
        case Owner::Ally:
            return allyBuildingColor;
        case Owner::Enemy:
            return enemyBuildingColor;
    }
    return {1.f, 0.f, 1.f, 1.f};
}
template <class Policy>
engine::Color BasicGameHelper<Policy>::GetOtherColor(Owner owner) {
    switch (owner) {
        case Owner::Ally:
            return enemyColor;
        case Owner::Enemy:
            return allyColor;
    }
    return {1.f, 0.f, 1.f, 1.f};
}

template <class Policy>
void BasicGameHelper<Policy>::ResetStatics() {
    // Cleared as well as killed: the handle must not outlive the host that ran its tween.
    smoothPauseTween.Kill(false);
    smoothPauseTween = {};
    gameIsPause_ = false;
    onGamePauseChange.Clear();
    OnGoldValueChanged.Clear();
    OnGemValueChanged.Clear();
    OnTicketValueChanged.Clear();
    OnEnergyValueChanged.Clear();
    OnEnergyValueChanged.Add(&NoEnergyHandler);
    allyColor = {0.2708868f, 0.9137255f, 0.254902f, 1.f};
    allyBuildingColor = {0.05784979f, 0.703778f, 0.9433962f, 1.f};
    enemyColor = {0.9150943f, 0.2546725f, 0.2546725f, 1.f};
    enemyBuildingColor = {1.f, 0.f, 0.f, 1.f};
}

}  // namespace TARVENGameKit
