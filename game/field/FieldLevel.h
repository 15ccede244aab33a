#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/field/Mission.h"
#include "game/units/field/UnitData.h"

namespace Skirmora::Leveldesign {

// The driver of a field level scene: holds its missions in order, prepares the first when the
// level first runs, and when the game starts (GameManager::OnGameStart) prepares the unit pools
// and plays the missions one after the other, blending to each mission's camera. The last
// mission won completes the level (the field record's level and arena advance, the win gesture
// plays); a mission lost fails it (nothing advances, the fail gesture plays).
class FieldLevel : public engine::Component {
public:
    std::vector<Mission> missions;
    // Unit kinds the player deploys here; their pools are prepared with the enemy's.
    std::vector<const Units::UnitData*> playerUnits;
    // The card the player wins with the level (none: no card).
    const Units::UnitData* rewardCard = nullptr;
    // Shown on the battle HUD while the level is played (empty: nothing).
    std::string hint;

    static inline engine::Event<FieldLevel*> OnLevelWon;
    static inline engine::Event<FieldLevel*> OnLevelLost;

    // The mission being played, or nullptr before the start and after the end.
    Mission* CurrentMission();
    int CurrentMissionIndex() const { return current_; }
    bool IsOver() const { return over_; }
    // What the level's pools are made for: the player's kinds, then every enemy spawner's, once.
    std::vector<const Units::UnitData*> UnitKinds() const;

    // Starts the first mission (also what OnGameStart does).
    void StartLevel();

    static void Describe(engine::Fields<FieldLevel>& f);

    static void ResetStatics();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void GameManager_OnGameStart();
    void Play(int index);
    void Mission_OnVictory(Mission* mission);
    void Mission_OnLoose(Mission* mission);
    void End(bool won);

    int current_ = -1;
    bool over_ = false;
    bool subscribed_ = false;
};

}  // namespace Skirmora::Leveldesign
