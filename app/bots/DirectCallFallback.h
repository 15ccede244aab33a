#pragma once
#include <functional>
#include <map>
#include <string>

namespace engine {
class Component;
}
namespace Pathrift {
class UnitData;
}

namespace app {

// The game's own entry points that its buttons call, for a main scene that does not (yet) have
// the screen or control a player would tap: the start button (UIManager::StartScreen_OnClickStart, then
// GameManager::StartGame), a unit card (SpawnController::Notify_SpawnUnit, after the card's own energy check)
// and a result screen's continue button (LevelManager::NotifyLoadNextLevel). Every use is counted and
// reported, so a run that did not play through input alone says so.
class DirectCallFallback {
public:
    explicit DirectCallFallback(bool allowed) : allowed_(allowed) {}

    bool Allowed() const { return allowed_; }
    // Each returns whether the call was made.
    // hudScreen: the battle HUD's screen component, shown as the start button has it shown.
    bool StartGame(engine::Component* hudScreen);
    bool Deploy(const Pathrift::UnitData& unit);
    bool Continue();

    const std::map<std::string, int>& Uses() const { return uses_; }
    // Told of every call made: its name ("start", "deploy", "continue") and a deploy's unit asset.
    std::function<void(const std::string& call, const std::string& unit)> onCall;

private:
    void Used(const std::string& call, const std::string& unit = {});

    bool allowed_;
    std::map<std::string, int> uses_;
};

}  // namespace app
