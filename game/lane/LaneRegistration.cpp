/*
 * Ties the lane battle's component classes to the names that content uses for them, and puts its
 * process-wide statics back to their starting state. The two functions are independent: one fills
 * the engine's type registry, the other calls the reset of each class that keeps static state.
 * LaneTypes.cpp defines functions with the same names and signatures for a smaller set, so one
 * program can link only one of the two files.
 */
#include "game/lane/LaneRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "game/lane/CameraBlendManager.h"
#include "game/lane/CameraManager.h"
#include "game/lane/Cheatcode.h"
#include "game/lane/EnergyManager.h"
#include "game/lane/EnergySlider.h"
#include "game/lane/Flag.h"
#include "game/lane/GameHelper.h"
#include "game/lane/GameManager.h"
#include "game/lane/Lane.h"
#include "game/lane/LevelManager.h"
#include "game/lane/LevelObjectives.h"
#include "game/lane/MilitaryBase.h"
#include "game/lane/OwnerMarks.h"
#include "game/lane/PopupUnlock.h"
#include "game/lane/SaveForcing.h"
#include "game/lane/SaveManager.h"
#include "game/lane/SceneManager.h"
#include "game/lane/Screen_Defeat.h"
#include "game/lane/Screen_Victory.h"
#include "game/lane/SpawnCircle.h"
#include "game/lane/SpawnController.h"
#include "game/lane/SpawnPoint.h"
#include "game/lane/Spawner.h"
#include "game/lane/SpeedSwitch.h"
#include "game/lane/Tutorial.h"
#include "game/lane/TutorialManager.h"

namespace Pathrift {

// Each name is written out as a string and not derived from the class. Renaming a class in C++
// therefore leaves content working as long as its string stays the same. A new component needs its
// own line here before content can name it.
void RegisterLaneTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<SceneManager>("Pathrift.SceneManager");
    r.RegisterComponent<SaveForcing>("Pathrift.SaveForcing");
    r.RegisterComponent<GameManager>("Pathrift.GameManager");
    r.RegisterComponent<Cheatcode>("Pathrift.Cheatcode");
    r.RegisterComponent<LevelManager>("Pathrift.LevelManager");
    r.RegisterComponent<LevelObjectives>("Pathrift.LevelObjectives");
    r.RegisterComponent<Lane>("Pathrift.Lane");
    r.RegisterComponent<MilitaryBase>("Pathrift.MilitaryBase");
    r.RegisterComponent<SpawnController>("Pathrift.SpawnController");
    r.RegisterComponent<EnergyManager>("Pathrift.EnergyManager");
    r.RegisterComponent<EnergySlider>("Pathrift.EnergySlider");
    r.RegisterComponent<Spawner>("Pathrift.Spawner");
    r.RegisterComponent<SpawnPoint>("Pathrift.SpawnPoint");
    r.RegisterComponent<SpawnCircle>("Pathrift.SpawnCircle");
    r.RegisterComponent<Flag>("Pathrift.Flag");
    r.RegisterComponent<OwnerMarks>("Pathrift.OwnerMarks");
    r.RegisterComponent<CameraManager>("Pathrift.CameraManager");
    r.RegisterComponent<Screen_Victory>("Pathrift.Screen_Victory");
    r.RegisterComponent<Screen_Defeat>("Pathrift.Screen_Defeat");
    r.RegisterComponent<TutorialManager>("Pathrift.TutorialManager");
    r.RegisterComponent<Tutorial>("Pathrift.Tutorial");
    r.RegisterComponent<PopupUnlock>("Pathrift.PopupUnlock");
    r.RegisterComponent<SpeedSwitch>("Pathrift.SpeedSwitch");
}

// A class that gains static state needs a line here, or its values carry over into the next start
// within the same process.
void ResetLaneStatics() {
    SaveManager::ResetStatics();
    GameManager::ResetStatics();
    GameHelper::ResetStatics();
    // This clears the level events with all their handlers, so a GameManager alive at this moment
    // would stop hearing about level ends.
    LevelManager::ResetStatics();
    CameraBlendManager::ResetStatics();
}

}  // namespace Pathrift
