/*
 * Runs a mission as two working lists of bases, targets_ to conquer and defends_ to hold.
 * StartMission fills them from the editor lists, sets each base's side and subscribes to its
 * conquest event. Each conquest moves the base to the other list, switches its spawner and swaps
 * its handler; an empty targets_ raises onVictory, an empty defends_ raises onLoose. Dispose stops
 * the spawners and unsubscribes.
 */
#include "game/field/Mission.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/field/MilitaryBase.h"
#include "game/field/Spawner.h"

namespace Skirmora::Leveldesign {

void Mission::Describe(engine::Fields<Mission>& f) {
    f.Add("missionName", &Mission::missionName)
        .Add("defendMilitaryBases", &Mission::defendMilitaryBases)
        .Add("targetMilitaryBases", &Mission::targetMilitaryBases)
        .Add("cameraLandMark", &Mission::cameraLandMark)
        .Add("cameraBlend", &Mission::cameraBlend);
}

namespace {
// Removes the first match only; a base that is not listed leaves the list unchanged.
void Erase(std::vector<engine::Ref<MilitaryBase>>& list, MilitaryBase* base) {
    auto it = std::find_if(list.begin(), list.end(), [base](const auto& r) { return r.Get() == base; });
    if (it != list.end()) list.erase(it);
}
void SetSpawning(MilitaryBase& base, bool on) {
    auto* spawner = base.GetSpawner();
    if (!spawner) return;
    if (on)
        spawner->StartSpawn();
    else
        spawner->StopSpawn();
}
}  // namespace

// Copies are of the editor fields only: a copy is a new, inactive mission.
Mission::Mission(const Mission& other)
    : missionName(other.missionName),
      defendMilitaryBases(other.defendMilitaryBases),
      targetMilitaryBases(other.targetMilitaryBases),
      cameraLandMark(other.cameraLandMark),
      cameraBlend(other.cameraBlend) {}

Mission& Mission::operator=(const Mission& other) {
    if (this == &other) return *this;
    // Must come before the lists are overwritten, because Dispose finds the subscribed bases
    // through them. The self-assignment check above keeps a running mission from being stopped by
    // it.
    Dispose();
    missionName = other.missionName;
    defendMilitaryBases = other.defendMilitaryBases;
    targetMilitaryBases = other.targetMilitaryBases;
    cameraLandMark = other.cameraLandMark;
    cameraBlend = other.cameraBlend;
    return *this;
}

// The bases must not keep handlers of a mission that no longer exists.
Mission::~Mission() {
    Dispose();
}

// Reads the editor list, so it also works before StartMission. Duplicates stay: two bases spawning
// the same kind list it twice.
std::vector<const Units::UnitData*> Mission::GetSpawnerUnitData() const {
    std::vector<const Units::UnitData*> out;
    for (const auto& ref : targetMilitaryBases)
        if (auto* base = ref.Get())
            if (auto* spawner = base->GetSpawner())
                for (const auto* kind : spawner->GetunitData()) out.push_back(kind);
    return out;
}

void Mission::Initialize(bool isFirstMission) {
    for (const auto& ref : targetMilitaryBases)
        if (auto* base = ref.Get()) base->Initialize(UnitOwner::Enemy);
    // Later missions leave their defended bases and camera alone at this point; StartMission sets
    // the bases' side when the mission begins.
    if (!isFirstMission) return;
    for (const auto& ref : defendMilitaryBases)
        if (auto* base = ref.Get()) base->Initialize(UnitOwner::Ally);
    EnableCamera(true);
}

void Mission::StartMission(bool) {
    // Conquests change only these copies, so the editor lists still name every base of the mission
    // when Dispose needs them.
    targets_ = targetMilitaryBases;
    defends_ = defendMilitaryBases;
    for (const auto& ref : targets_)
        if (auto* base = ref.Get()) {
            base->Initialize(UnitOwner::Enemy);
            base->onMilitaryBaseWasConquered.Add(this, &Mission::NotifyEnemyBaseWasConquered);
            SetSpawning(*base, true);
        }
    for (const auto& ref : defends_)
        if (auto* base = ref.Get()) {
            base->Initialize(UnitOwner::Ally);
            base->onMilitaryBaseWasConquered.Add(this, &Mission::NotifyAllyBaseWasConquered);
        }
    isActive_ = true;
}

void Mission::NotifyEnemyBaseWasConquered(MilitaryBase* base) {
    defends_.emplace_back(base);
    Erase(targets_, base);
    SetSpawning(*base, false);
    // This swap runs while the base is still raising the event. It relies on the added handler not
    // being called in that same raise, which would send the base straight back to targets_.
    base->onMilitaryBaseWasConquered.Remove(this, &Mission::NotifyEnemyBaseWasConquered);
    base->onMilitaryBaseWasConquered.Add(this, &Mission::NotifyAllyBaseWasConquered);
    // Checked after the move, so NotifyWin also refills the base just taken. With two targets, the
    // first conquest leaves one and the second wins.
    if (targets_.empty()) NotifyWin();
}

void Mission::NotifyAllyBaseWasConquered(MilitaryBase* base) {
    Erase(defends_, base);
    targets_.emplace_back(base);
    // The enemy holds the base again, so its spawner runs until the base is retaken or the mission
    // is disposed.
    SetSpawning(*base, true);
    base->onMilitaryBaseWasConquered.Remove(this, &Mission::NotifyAllyBaseWasConquered);
    base->onMilitaryBaseWasConquered.Add(this, &Mission::NotifyEnemyBaseWasConquered);
    if (defends_.empty()) NotifyLoose();
}

void Mission::NotifyWin() {
    // With targets_ empty, defends_ holds all the mission's bases, both those held from the start
    // and those conquered. The mission stays active and subscribed until Dispose.
    for (const auto& ref : defends_)
        if (auto* base = ref.Get()) base->FullHealth();
    onVictory.Raise(this);
}

void Mission::NotifyLoose() {
    for (const auto& ref : targets_)
        if (auto* base = ref.Get()) base->FullHealth();
    onLoose.Raise(this);
}

void Mission::Unsubscribe(MilitaryBase& base) {
    SetSpawning(base, false);
    // A base may carry either handler, depending on who holds it now, so both are removed.
    base.onMilitaryBaseWasConquered.Remove(this, &Mission::NotifyEnemyBaseWasConquered);
    base.onMilitaryBaseWasConquered.Remove(this, &Mission::NotifyAllyBaseWasConquered);
}

void Mission::Dispose() {
    // A mission that is not running must not touch the spawners, which another mission sharing the
    // bases may have started.
    if (!isActive_) return;
    for (const auto& ref : targetMilitaryBases)
        if (auto* base = ref.Get()) Unsubscribe(*base);
    for (const auto& ref : defendMilitaryBases)
        if (auto* base = ref.Get()) Unsubscribe(*base);
    isActive_ = false;
}

void Mission::EnableCamera(bool value) {
    if (auto* cam = cameraLandMark.Get()) cam->sceneObject().SetActive(value);
}

// Works on the current holders, not the editor lists: a conquered base answers to EnableAllyBases,
// and before the first StartMission both calls do nothing.
void Mission::EnableEnemyBases(bool value) {
    for (const auto& ref : targets_)
        if (auto* base = ref.Get()) base->sceneObject().SetActive(value);
}

void Mission::EnableAllyBases(bool value) {
    for (const auto& ref : defends_)
        if (auto* base = ref.Get()) base->sceneObject().SetActive(value);
}

void Mission::EnableAllBases(bool value) {
    EnableEnemyBases(value);
    EnableAllyBases(value);
}

}  // namespace Skirmora::Leveldesign
