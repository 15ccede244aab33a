#pragma once
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "game/kit/BasicGameManager.h"
#include "game/lane/GameHelper.h"
#include "game/lane/GameStatePolicy.h"
#include "game/lane/Lane.h"
#include "game/lane/SpawnController.h"
#include "game/units/lane/UnitData.h"

namespace Pathrift {

// The lane battle's game state: the player's deck, the lane selection, the deployment
// controller and (from the kit) the program-wide energy and currencies. Starts a battle when the
// start screen asks and reacts to the end of a level. The currencies start from the loaded save
// record and are written back into it before every save.
class GameManager : public TARVENGameKit::BasicGameManager<GameManager, GameStatePolicy> {
public:
    static constexpr float ENERGY_PER_SECOND_PLAYER = 0.75f;
    static constexpr float ENERGY_PER_SECOND_ENEMY = 0.75f;  // design-time estimate only
    static constexpr int LEVEL_PER_ARENA = 10;

    engine::Ref<SpawnController> controller;
    std::vector<const UnitData*> _deckUnits;
    int _selectedSplineIndex = 0;

    const std::vector<const UnitData*>& DeckUnits() const { return _deckUnits; }
    // The selected lane while it exists, else the current level's lane at _selectedSplineIndex
    // (nullptr without a level or with the index out of its lanes).
    Lane* SelectedLane() const;
    const std::vector<engine::Ref<Lane>>& ActiveLanes() const { return _activeLanes; }

    // Starts the battle on the registered level; asked before a level has registered, it runs
    // as soon as one does.
    void StartGame();
    void SelectLane(Lane* lane);

    void LevelManager_OnLevelComplete();
    void LevelManager_OnLevelFailed();

    static void Describe(engine::Fields<GameManager>& f) {
        f.Add("controller", &GameManager::controller)
            .Add("_deckUnits", &GameManager::_deckUnits)
            .Add("_selectedSplineIndex", &GameManager::_selectedSplineIndex);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Lane_OnDisabled(Lane* lane);
    void LevelManager_OnLevelRegistered();
    void DisableController();

    engine::Ref<Lane> _selectedLane;
    std::vector<engine::Ref<Lane>> _activeLanes;
    bool startWhenRegistered_ = false;
    std::vector<engine::ScopedConnection> subscriptions_;  // level callbacks, lane clicks
    engine::ScopedConnection selectedLaneDisabled_;
};

}  // namespace Pathrift

// Instantiated once, in game/lane/GameManager.cpp.
extern template class TARVENGameKit::BasicGameManager<Pathrift::GameManager, Pathrift::GameStatePolicy>;
