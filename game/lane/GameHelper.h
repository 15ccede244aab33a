#pragma once
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/units/lane/LaneUnitTypes.h"

namespace engine {
class SceneObject;
}

namespace Pathrift {

// The lane battle's currency and energy operations with their change events, the pause, the
// owner colours and the side layers.
class GameHelper {
public:
    GameHelper() = delete;

    static constexpr int AllyLayer = 10;   // the player's units and bases
    static constexpr int EnemyLayer = 11;  // the opponent's units and bases

    static bool GameIsPause() { return gameIsPause_; }
    // Pauses (time scale 0) or resumes (1), at once or eased over smoothDuration real seconds.
    // Asking for the state the game is already in does nothing, onComplete included. The pause
    // flag changes at once, even while the eased time scale is still on its way.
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

    // Material property ids of the ally/enemy look (0 ally, 1 enemy) and of the hit flash.
    static int shaderOwnerFillPropertyID();
    static int enemyHitReactionShaderID();

    // Each renderer's own material takes the side's look; target goes on the side's layer and
    // shows the side's mark (OwnerMarks on target).
    static void SetLayerAndMaterialsColor(const std::vector<engine::Ref<engine::Renderer>>& renderers,
                                          UnitOwner owner, engine::SceneObject& target);
    // Stops the previous flash (without completing it) and starts a new one: each renderer's
    // hit property jumps to 1 and fades to 0 over 0.15 s, all together, after a 0.1 s delay.
    // Callers keep the returned sequence and pass it back on the next hit.
    static engine::Sequence HitFeedback(engine::Sequence hitTween,
                                        const std::vector<engine::Ref<engine::Renderer>>& renderers);

    // Magenta for a value outside the enumeration.
    static engine::Color GetOwnerColor(UnitOwner owner);
    static engine::Color GetOwnerColorBuilding(UnitOwner owner);
    static engine::Color GetOtherColor(UnitOwner owner);

    static inline engine::Event<bool> onGamePauseChange;
    static inline engine::Event<int> OnGoldValueChanged;
    static inline engine::Event<int> OnGemValueChanged;
    static inline engine::Event<int> OnTicketValueChanged;
    static engine::Event<int> OnEnergyValueChanged;  // holds a no-op handler from the start

    static inline engine::Color allyColor{0.2708868f, 0.9137255f, 0.254902f, 1.f};
    static inline engine::Color allyBuildingColor{0.05784979f, 0.703778f, 0.9433962f, 1.f};
    static inline engine::Color enemyColor{0.9150943f, 0.2546725f, 0.2546725f, 1.f};
    static inline engine::Color enemyBuildingColor{1.f, 0.f, 0.f, 1.f};

    // Program-start state: not paused, no eased pause running, events with their initial
    // handlers only, the default colours.
    static void ResetStatics();

private:
    static inline bool gameIsPause_ = false;
};

}  // namespace Pathrift
