/*
 * Keeps the battle counts of one level by combining an energy callback with a look at the units in
 * the camera phase of each frame. BeginLevel zeroes the counts and must come before the frames to
 * be counted; EndLevel stops counting but leaves the totals readable. A frame either walks the
 * base containers and scene roots for units or, if nothing moved, revisits the units of the last
 * walk. Both routes end in See, where id sets make a unit count once however often it is seen.
 */
#include "app/play/BattleObserver.h"

#include "engine/core/ComponentClass.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/lane/GameHelper.h"
#include "game/lane/GameManager.h"
#include "game/lane/LevelObjectives.h"
#include "game/lane/MilitaryBase.h"
#include "game/units/lane/Unit.h"

namespace app {

namespace {
// The object's unit, also while its destruction is pending (GetComponent no longer sees it).
const Pathrift::Unit* UnitOn(const engine::SceneObject& o) {
    for (const auto& c : o.Components())
        if (auto* unit = engine::ComponentClass::Cast<Pathrift::Unit>(c.get())) return unit;
    return nullptr;
}
}  // namespace

void BattleObserver::BeginLevel(Pathrift::LevelObjectives& level) {
    level_ = &level;
    watching_ = true;
    deployed_ = 0;
    killed_ = 0;
    spent_ = 0;
    lastEnergy_ = Pathrift::GameManager::CurrentEnergy;
    energyChanged_ = Pathrift::GameHelper::OnEnergyValueChanged.Add(engine::DelegateKey::Explicit(this),
                                                                    [this](int energy) {
                                                                        // Only drops add up: energy going 50, 30, 45, 40
                                                                        // counts 20 and 5, so 25 spent. A rise just moves
                                                                        // the baseline.
                                                                        if (watching_ && energy < lastEnergy_)
                                                                            spent_ += lastEnergy_ - energy;
                                                                        lastEnergy_ = energy;
                                                                    });
    seenAllies_.clear();
    seenKilled_.clear();
}

void BattleObserver::EndLevel() {
    watching_ = false;
    energyChanged_ = {};
}

void BattleObserver::OnFrame(engine::FramePhase phase) {
    if (phase != engine::FramePhase::Cameras || !watching_) return;
    auto* level = level_.Get();
    if (!level) return;
    const auto* playerBase = level->StartingBase();
    scratch_.clear();
    for (const auto& ref : level->levelBases) {
        const auto* base = ref.Get();
        if (!base) continue;
        if (auto* container = base->unitContainer.Get()) scratch_.push_back({container, base == playerBase});
    }
    // An unchanged structure count and the same containers mean the last walk still holds, which
    // is also what keeps its raw unit pointers usable. Health and ownership can change without
    // either, so the units are still examined.
    if (watchedAt_ == engine::SceneObject::StructureChanges() && scratch_ == containers_) {
        for (const Watched& w : watched_) See(*w.unit, w.atPlayerBase);
        return;
    }
    watched_.clear();
    // Swapping instead of copying lets both vectors keep their storage from frame to frame.
    containers_.swap(scratch_);
    watchedAt_ = engine::SceneObject::StructureChanges();
    for (const Container& c : containers_) Look(*c.object, c.atPlayerBase);
    // A base without a container puts its units at the top of the scene they were made in.
    auto& scenes = engine::Host::Current().Scenes();
    // These are noted as not at the player's base, so an ally here adds no deployment while an
    // opponent can still count as killed.
    for (int i = 0; i < scenes.SceneCount(); ++i)
        for (auto* root : scenes.GetSceneAt(i)->Roots())
            if (auto* unit = UnitOn(*root)) Note(*unit, false);
}

void BattleObserver::Look(engine::SceneObject& container, bool atPlayerBase) {
    auto& t = container.transform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i)
        if (auto* unit = UnitOn(t.GetChild(i)->sceneObject())) Note(*unit, atPlayerBase);
}

void BattleObserver::Note(const Pathrift::Unit& unit, bool atPlayerBase) {
    watched_.push_back({&unit, atPlayerBase});
    See(unit, atPlayerBase);
}

void BattleObserver::See(const Pathrift::Unit& unit, bool atPlayerBase) {
    if (!unit.Data()) return;  // not spawned yet
    const auto id = unit.InstanceId();
    if (unit.GetOwner() == Pathrift::UnitOwner::Ally) {
        // The insert reports true only for a new id, so later frames leave the count alone.
        if (atPlayerBase && seenAllies_.insert(id).second) ++deployed_;
    } else if (unit.CurrentHealth() <= 0 && seenKilled_.insert(id).second) {
        ++killed_;
    }
}

}  // namespace app
