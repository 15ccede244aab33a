#pragma once
#include <algorithm>

#include "engine/core/Event.h"
#include "game/kit/BasicGameHelper.h"
#include "game/kit/RecordSaveManager.h"
#include "game/kit/Singleton.h"

namespace TARVENGameKit {

// The program-wide energy and currencies of one battle module, its start event, and the record
// they are loaded from and saved with. Derived is the module's GameManager; Policy is the one
// its BasicGameHelper takes. The statics are not reset when a manager is created or destroyed.
template <class Derived, class Policy>
class BasicGameManager : public Singleton<Derived> {
public:
    static inline int CurrentEnergy = Policy::startEnergy;
    static inline int MaxEnergy = Policy::startEnergy;
    static inline int CurrentGolds = 0;
    static inline int CurrentGems = 0;
    static inline int CurrentTickets = 0;
    static inline engine::Event<> OnGameStart;

    // CurrentEnergy / MaxEnergy within 0..1 (0 when MaxEnergy is not positive).
    static float RelativeEnergy();

    // Writes the record, with the running totals copied into it first when they are copied on
    // save.
    static void SaveGame();
    // Debug grant: 1000 gold and 10 gems, then a save.
    void AddMoney();

    // Program-start state: full energy, currencies 0, no OnGameStart handlers.
    static void ResetStatics();

protected:
    // Loads the record and starts the running totals from it.
    static void LoadGame();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    using Saves = RecordSaveManager<typename Policy::Record>;
};

template <class Derived, class Policy>
float BasicGameManager<Derived, Policy>::RelativeEnergy() {
    if (MaxEnergy <= 0) return 0.f;
    return std::clamp(static_cast<float>(CurrentEnergy) / static_cast<float>(MaxEnergy), 0.f, 1.f);
}

template <class Derived, class Policy>
void BasicGameManager<Derived, Policy>::SaveGame() {
    if constexpr (Policy::currencyRecord == CurrencyRecord::CopiedOnSave) {
        Saves::currentSave.currentGolds = CurrentGolds;
        Saves::currentSave.currentGems = CurrentGems;
        Saves::currentSave.currentTickets = CurrentTickets;
    }
    Saves::SaveGame();
}

template <class Derived, class Policy>
void BasicGameManager<Derived, Policy>::AddMoney() {
    BasicGameHelper<Policy>::AddGolds(1000);
    BasicGameHelper<Policy>::AddGems(10);
    SaveGame();
}

template <class Derived, class Policy>
void BasicGameManager<Derived, Policy>::ResetStatics() {
    CurrentEnergy = Policy::startEnergy;
    MaxEnergy = Policy::startEnergy;
    CurrentGolds = 0;
    CurrentGems = 0;
    CurrentTickets = 0;
    OnGameStart.Clear();
}

template <class Derived, class Policy>
void BasicGameManager<Derived, Policy>::LoadGame() {
    Saves::LoadGame();
    CurrentGolds = Saves::currentSave.currentGolds;
    CurrentGems = Saves::currentSave.currentGems;
    CurrentTickets = Saves::currentSave.currentTickets;
}

template <class Derived, class Policy>
void BasicGameManager<Derived, Policy>::OnApplicationPause(bool) {
    SaveGame();
}

template <class Derived, class Policy>
void BasicGameManager<Derived, Policy>::OnApplicationQuit() {
    SaveGame();
}

}  // namespace TARVENGameKit
