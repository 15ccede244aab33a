#pragma once
#include <string>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace Skirmora::Units {
class UnitData;
}

namespace Skirmora::Leveldesign {

class MilitaryBase;

// One objective of a field level: enemy bases to take and the player's bases to defend, framed by
// a camera. While active it follows every owner change of its bases, keeps the enemy-held ones
// spawning, and reports victory when none is left to take and defeat when none is left to
// defend. A plain record of the level driver, which calls Initialize, StartMission and Dispose
// in that order (and StartMission only on an inactive mission); it must not move in memory
// while active, since its bases hold its handlers.
class Mission {
public:
    std::string missionName;
    std::vector<engine::Ref<MilitaryBase>> defendMilitaryBases;
    std::vector<engine::Ref<MilitaryBase>> targetMilitaryBases;
    engine::Ref<engine::VirtualCamera> cameraLandMark;
    engine::CameraBlend cameraBlend;

    engine::Event<Mission*> onVictory;
    engine::Event<Mission*> onLoose;

    Mission() = default;
    Mission(const Mission& other);
    Mission& operator=(const Mission& other);
    ~Mission();

    engine::VirtualCamera* GetCam() const { return cameraLandMark.Get(); }
    const engine::CameraBlend& GetCamBlend() const { return cameraBlend; }
    bool IsActive() const { return isActive_; }
    const std::vector<engine::Ref<MilitaryBase>>& GetTargetMilitaryBases() const { return targets_; }
    const std::vector<engine::Ref<MilitaryBase>>& GetDefendMilitaryBases() const { return defends_; }
    // The unit kind of every action of every target base's spawner, duplicates kept.
    std::vector<const Units::UnitData*> GetSpawnerUnitData() const;

    // Owners before play: the target bases become the enemy's, and for the first mission the
    // defended bases the player's and the camera is switched on.
    void Initialize(bool isFirstMission);
    // The argument has no effect.
    void StartMission(bool withCameraTravelling);
    // Stops every spawner and unsubscribes from every base; owners and health stay.
    void Dispose();

    void EnableCamera(bool value);
    void EnableEnemyBases(bool value);
    void EnableAllyBases(bool value);
    void EnableAllBases(bool value);

    // Declared here, defined beside the class: the referenced types must be complete.
    static void Describe(engine::Fields<Mission>& f);

private:
    static inline const engine::Color EnemyBaseGUIColor{1, 0, 0, 1};  // level editor only
    static inline const engine::Color AllyBaseGUIColor{0, 1, 0, 1};

    void NotifyEnemyBaseWasConquered(MilitaryBase* base);
    void NotifyAllyBaseWasConquered(MilitaryBase* base);
    void NotifyWin();
    void NotifyLoose();
    void Unsubscribe(MilitaryBase& base);

    bool isActive_ = false;
    std::vector<engine::Ref<MilitaryBase>> targets_;
    std::vector<engine::Ref<MilitaryBase>> defends_;
};

}  // namespace Skirmora::Leveldesign
