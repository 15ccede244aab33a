/*
 * Ties the field module into the game's start and restart: one function enters its components and
 * assets in the engine's type registry, the other returns its static state to a fresh start.
 * RegisterFieldTypes has no guard of its own and relies on RegisterGameTypes to call it once.
 * ResetFieldStatics passes most of the work to the classes that own the state and clears the rest
 * directly, so new static state in this module needs a matching line there.
 */
#include "game/field/FieldRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "game/field/ColorProvider.h"
#include "game/field/EconomySO.h"
#include "game/field/FieldDeployController.h"
#include "game/field/FieldLevel.h"
#include "game/field/FieldLevelManager.h"
#include "game/field/GameHelper.h"
#include "game/field/GameManager.h"
#include "game/field/MilitaryBase.h"
#include "game/field/MilitaryBaseAnimator.h"
#include "game/field/MilitaryBaseProgressionData.h"
#include "game/field/PlayerInputHandler.h"
#include "game/field/PoolManager.h"
#include "game/field/RarityColorSO.h"
#include "game/field/SaveManager.h"
#include "game/field/SceneManager.h"
#include "game/field/SimpleEnemySpawn.h"
#include "game/field/SpawnPoint.h"
#include "game/field/Spawner.h"
#include "game/field/TapInputDisplayer.h"
#include "game/field/UnitCollection.h"
#include "game/field/UnitDataBase.h"
#include "game/units/field/BattleHelper.h"
#include "game/units/field/Unit.h"
#include "game/units/field/UnitFactory.h"

namespace Skirmora {

void RegisterFieldTypes() {
    auto& r = engine::TypeRegistry::Get();
    // The string is the name a type is registered under, independent of the C++ identifier:
    // renaming a class leaves it unchanged, while editing the string changes the name that content
    // has to use.
    r.RegisterComponent<GameManager>("Skirmora.GameManager");
    r.RegisterComponent<SceneManager>("Skirmora.SceneManager");
    // Data objects derived from engine::Asset go through RegisterAsset, and scene components
    // through RegisterComponent.
    r.RegisterAsset<EconomySO>("Skirmora.EconomySO");
    r.RegisterComponent<PoolManager>("Skirmora.PoolManager");
    r.RegisterComponent<UnitDataBase>("Skirmora.UnitDataBase");
    r.RegisterAsset<RarityColorSO>("Skirmora.RarityColorSO");
    r.RegisterComponent<Leveldesign::MilitaryBase>("Skirmora.Leveldesign.MilitaryBase");
    r.RegisterComponent<Leveldesign::MilitaryBaseAnimator>("Skirmora.Leveldesign.MilitaryBaseAnimator");
    r.RegisterComponent<Leveldesign::ColorProvider>("Skirmora.Leveldesign.ColorProvider");
    r.RegisterAsset<Leveldesign::MilitaryBaseProgressionData>(
        "Skirmora.Leveldesign.MilitaryBaseProgressionData");
    r.RegisterComponent<Leveldesign::Spawner>("Skirmora.Leveldesign.Spawner");
    r.RegisterComponent<Leveldesign::SpawnPoint>("Skirmora.Leveldesign.SpawnPoint");
    r.RegisterComponent<Leveldesign::SimpleEnemySpawn>("Skirmora.Leveldesign.SimpleEnemySpawn");
    r.RegisterComponent<Leveldesign::FieldLevel>("Skirmora.Leveldesign.FieldLevel");
    r.RegisterComponent<Leveldesign::FieldLevelManager>("Skirmora.Leveldesign.FieldLevelManager");
    r.RegisterComponent<Controller::FieldDeployController>("Skirmora.Controller.FieldDeployController");
    r.RegisterComponent<Controller::PlayerInputHandler>("Skirmora.Controller.PlayerInputHandler");
    r.RegisterComponent<Controller::TapInputDisplayer>("Skirmora.Controller.TapInputDisplayer");
}

void ResetFieldStatics() {
    SaveManager::ResetStatics();
    GameManager::ResetStatics();
    GameHelper::ResetStatics();
    // The pools' objects belong to the host of their time; a fresh game starts without pools.
    Units::UnitFactory::ClearPools();
    Units::BattleHelper::ResetStatics();
    // These events are static and outlive their listeners' scenes, so handlers from the previous
    // game have to be dropped here.
    Units::Unit::ON_WIN_GESTURE.Clear();
    Units::Unit::ON_FAIL_GESTURE.Clear();
    // A plain static flag with no reset function of its own, so it is put back to false by hand.
    Controller::PlayerInputHandler::deviceSupportsTouch = false;
    Leveldesign::FieldLevel::ResetStatics();
    Controller::FieldDeployController::ResetStatics();
    UnitCollection::ResetStatics();
}

}  // namespace Skirmora
