#pragma once
#include <functional>
#include "engine/tween/Tween.h"

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "game/units/field/FieldUnitTypes.h"

namespace Skirmora {

// The field module's currencies, energy, pause and owner colours. Every currency change
// copies the new running total into the field save record (it does not write the file).
class GameHelper {
public:
    GameHelper() = delete;

    static bool GameIsPause() { return gameIsPause_; }
    // Pauses (time scale 0) or resumes (1), at once or eased over smoothDuration real seconds;
    // asking for the state the game is already in does nothing. onComplete runs when the time
    // scale has arrived.
    static void PauseGame(bool value, float smoothDuration = 0.f, std::function<void()> onComplete = {});

    // Amounts are passed to the events as given, positive for removals too; totals may go
    // below zero. An amount of 0 changes and raises nothing.
    static void AddGolds(int amount);
    static void RemoveGolds(int amount);
    static void AddGems(int amount);
    static void RemoveGems(int amount);
    static void AddTickets(int amount);
    static void RemoveTickets(int amount);

    // Energy stays within 0..MaxEnergy; the event carries the new total.
    static void AddEnergy(int amount);
    static void RemoveEnergy(int amount);

    // Magenta for a value outside the enumeration.
    static engine::Color GetOwnerColor(UnitOwner owner);
    static engine::Color GetOwnerColorBuilding(UnitOwner owner);
    static engine::Color GetOtherColor(UnitOwner owner);

    static inline engine::Event<bool> onGamePauseChange;
    static inline engine::Tween smoothPauseTween;  // the running smooth pause, if any
    static inline engine::Event<int> OnGoldValueChanged;
    static inline engine::Event<int> OnGemValueChanged;
    static inline engine::Event<int> OnTicketValueChanged;
    static engine::Event<int> OnEnergyValueChanged;  // holds a no-op handler from the start

    static inline engine::Color allyColor{0.2708868f, 0.9137255f, 0.254902f, 1.f};
    static inline engine::Color allyBuildingColor{0.05784979f, 0.703778f, 0.9433962f, 1.f};
    static inline engine::Color enemyColor{0.9150943f, 0.2546725f, 0.2546725f, 1.f};
    static inline engine::Color enemyBuildingColor{1.f, 0.f, 0.f, 1.f};

    // Program-start state: not paused, no smooth pause running, events with their initial
    // handlers only, the default colours.
    static void ResetStatics();

private:
    static inline bool gameIsPause_ = false;
};

}  // namespace Skirmora
