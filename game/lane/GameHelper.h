#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Sequence.h"
#include "game/kit/BasicGameHelper.h"
#include "game/lane/GameStatePolicy.h"

namespace engine {
class SceneObject;
}

// Instantiated once, in game/lane/GameHelper.cpp.
extern template class TARVENGameKit::BasicGameHelper<Pathrift::GameStatePolicy>;

namespace Pathrift {

// The lane battle's currency and energy operations with their change events, the pause and the
// owner colours (all from the kit), the side layers and the material looks.
class GameHelper : public TARVENGameKit::BasicGameHelper<GameStatePolicy> {
public:
    GameHelper() = delete;

    static constexpr int AllyLayer = 10;   // the player's units and bases
    static constexpr int EnemyLayer = 11;  // the opponent's units and bases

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
};

}  // namespace Pathrift
