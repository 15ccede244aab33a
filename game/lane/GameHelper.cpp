#include "game/lane/GameHelper.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "game/lane/GameManager.h"
#include "game/lane/OwnerMarks.h"

namespace Pathrift {

namespace {

const engine::Color kMagenta{1.f, 0.f, 1.f, 1.f};

void NoEnergyHandler(int) {}

engine::Event<int> WithNoEnergyHandler() {
    engine::Event<int> ev;
    ev.Add(&NoEnergyHandler);
    return ev;
}

// Totals saturate at the int range instead of overflowing.
int Saturated(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

void ChangeCurrency(std::int64_t delta, int& total, const engine::Event<int>& changed, int reported) {
    total = Saturated(total + delta);
    changed.Raise(reported);
}

void ChangeEnergy(std::int64_t delta) {
    const std::int64_t next = static_cast<std::int64_t>(GameManager::CurrentEnergy) + delta;
    GameManager::CurrentEnergy =
        static_cast<int>(std::max<std::int64_t>(0, std::min<std::int64_t>(next, GameManager::MaxEnergy)));
    GameHelper::OnEnergyValueChanged.Raise(GameManager::CurrentEnergy);
}

}  // namespace

engine::Event<int> GameHelper::OnEnergyValueChanged = WithNoEnergyHandler();

void GameHelper::PauseGame(bool value, float smoothDuration, std::function<void()> onComplete) {
    if (gameIsPause_ == value) return;
    if (smoothPauseTween.IsActive()) smoothPauseTween.Kill(false);
    const float target = value ? 0.f : 1.f;
    if (smoothDuration > 0.f) {
        smoothPauseTween = engine::Tweens::TimeScale(target, smoothDuration).SetUpdate(true);
        if (onComplete) smoothPauseTween.OnComplete(std::move(onComplete));
    } else {
        engine::Time::SetTimeScale(target);
        if (onComplete) onComplete();
    }
    gameIsPause_ = value;
    onGamePauseChange.Raise(value);
}

void GameHelper::AddGolds(int amount) {
    if (amount != 0) ChangeCurrency(amount, GameManager::CurrentGolds, OnGoldValueChanged, amount);
}
void GameHelper::RemoveGolds(int amount) {
    if (amount != 0)
        ChangeCurrency(-static_cast<std::int64_t>(amount), GameManager::CurrentGolds, OnGoldValueChanged,
                       amount);
}
void GameHelper::AddGems(int amount) {
    if (amount != 0) ChangeCurrency(amount, GameManager::CurrentGems, OnGemValueChanged, amount);
}
void GameHelper::RemoveGems(int amount) {
    if (amount != 0)
        ChangeCurrency(-static_cast<std::int64_t>(amount), GameManager::CurrentGems, OnGemValueChanged,
                       amount);
}
void GameHelper::AddTickets(int amount) {
    if (amount != 0) ChangeCurrency(amount, GameManager::CurrentTickets, OnTicketValueChanged, amount);
}
void GameHelper::RemoveTickets(int amount) {
    if (amount != 0)
        ChangeCurrency(-static_cast<std::int64_t>(amount), GameManager::CurrentTickets, OnTicketValueChanged,
                       amount);
}

void GameHelper::AddEnergy(int amount) {
    if (amount != 0) ChangeEnergy(amount);
}
void GameHelper::RemoveEnergy(int amount) {
    if (amount != 0) ChangeEnergy(-static_cast<std::int64_t>(amount));
}

int GameHelper::shaderOwnerFillPropertyID() {
    static const int id = engine::Material::PropertyToID("_EnemyFill");
    return id;
}

int GameHelper::enemyHitReactionShaderID() {
    static const int id = engine::Material::PropertyToID("_HitReactionFill");
    return id;
}

void GameHelper::SetLayerAndMaterialsColor(const std::vector<engine::Ref<engine::Renderer>>& renderers,
                                           UnitOwner owner, engine::SceneObject& target) {
    const float fill = owner == UnitOwner::Enemy ? 1.f : 0.f;
    for (const auto& renderer : renderers)
        if (auto* r = renderer.Get()) r->GetMaterial().SetFloat(shaderOwnerFillPropertyID(), fill);
    target.SetLayer(owner == UnitOwner::Enemy ? EnemyLayer : AllyLayer);
    if (auto* marks = target.GetComponent<OwnerMarks>()) marks->Show(owner);
}

engine::Sequence GameHelper::HitFeedback(engine::Sequence hitTween,
                                         const std::vector<engine::Ref<engine::Renderer>>& renderers) {
    hitTween.Kill(false);
    auto sequence = engine::Tweens::NewSequence();
    const int id = enemyHitReactionShaderID();
    for (const auto& renderer : renderers) {
        auto* r = renderer.Get();
        if (!r) continue;
        auto& material = r->GetMaterial();
        material.SetFloat(id, 1.f);
        sequence.Join(engine::Tweens::MaterialFloat(material, id, 0.f, 0.15f).SetLink(*r));
    }
    sequence.SetDelay(0.1f);
    return sequence;
}

engine::Color GameHelper::GetOwnerColor(UnitOwner owner) {
    switch (owner) {
        case UnitOwner::Ally:
            return allyColor;
        case UnitOwner::Enemy:
            return enemyColor;
    }
    return kMagenta;
}
engine::Color GameHelper::GetOwnerColorBuilding(UnitOwner owner) {
    switch (owner) {
        case UnitOwner::Ally:
            return allyBuildingColor;
        case UnitOwner::Enemy:
            return enemyBuildingColor;
    }
    return kMagenta;
}
engine::Color GameHelper::GetOtherColor(UnitOwner owner) {
    switch (owner) {
        case UnitOwner::Ally:
            return enemyColor;
        case UnitOwner::Enemy:
            return allyColor;
    }
    return kMagenta;
}

void GameHelper::ResetStatics() {
    smoothPauseTween.Kill(false);
    smoothPauseTween = {};
    gameIsPause_ = false;
    onGamePauseChange.Clear();
    OnGoldValueChanged.Clear();
    OnGemValueChanged.Clear();
    OnTicketValueChanged.Clear();
    OnEnergyValueChanged.Clear();
    OnEnergyValueChanged.Add(&NoEnergyHandler);
    allyColor = {0.2708868f, 0.9137255f, 0.254902f, 1.f};
    allyBuildingColor = {0.05784979f, 0.703778f, 0.9433962f, 1.f};
    enemyColor = {0.9150943f, 0.2546725f, 0.2546725f, 1.f};
    enemyBuildingColor = {1.f, 0.f, 0.f, 1.f};
}

}  // namespace Pathrift
