#pragma once
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/HostSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"

namespace engine {
class SceneObject;
}
namespace Pathrift {
class LevelObjectives;
class Unit;
}  // namespace Pathrift

namespace app {

// Counts, for the level being played, the player's units that appeared at the player's base and
// the opponent's units that were killed. It looks in the frame's camera phase, after every
// update and before destruction, so a unit killed this frame is still there with no health.
class BattleObserver : public engine::HostSystem {
public:
    void BeginLevel(Pathrift::LevelObjectives& level);
    void EndLevel();
    bool Watching() const { return watching_; }

    int UnitsDeployed() const { return deployed_; }
    int EnemiesKilled() const { return killed_; }
    // Energy the player paid out since the level began (every drop of the energy counts).
    int EnergySpent() const { return spent_; }
    // Energy held, as last changed during play (the game refills it at the level's end without
    // telling anyone, so this is what the player had left).
    int EnergyHeld() const { return lastEnergy_; }

    void OnFrame(engine::FramePhase phase) override;
    int Order() const override { return 1000; }

private:
    struct Watched {
        const Pathrift::Unit* unit;
        bool atPlayerBase;
    };
    void Look(engine::SceneObject& object, bool atPlayerBase);
    void Note(const Pathrift::Unit& unit, bool atPlayerBase);
    void See(const Pathrift::Unit& unit, bool atPlayerBase);

    engine::Ref<Pathrift::LevelObjectives> level_;
    bool watching_ = false;
    int deployed_ = 0;
    int killed_ = 0;
    int spent_ = 0;
    int lastEnergy_ = 0;
    engine::ScopedConnection energyChanged_;
    std::unordered_set<std::uint64_t> seenAllies_;
    std::unordered_set<std::uint64_t> seenKilled_;
    // The units the last walk found, in its order. The walk finds the same while the scenes'
    // structure stays and the bases' containers are the same ones.
    struct Container {
        engine::SceneObject* object;
        bool atPlayerBase;
        bool operator==(const Container&) const = default;
    };
    std::vector<Watched> watched_;
    std::vector<Container> containers_;
    std::vector<Container> scratch_;
    std::uint64_t watchedAt_ = ~std::uint64_t{0};
};

}  // namespace app
