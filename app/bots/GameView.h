#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine
namespace Pathrift {
class Lane;
class LevelObjectives;
class UnitData;
}  // namespace Pathrift

namespace app {

// What a player sees of the game, read from the running scenes: which screen is up, where its
// controls are on the screen, the energy, the deck cards and the lanes. Screens and controls
// are found by their component types' content names, so the view works on whatever main scene
// the content provides; a control counts as visible only when a tap at its centre would reach it.
class GameView {
public:
    struct Card {
        const Pathrift::UnitData* unit = nullptr;
        std::size_t slot = 0;  // the card's place in the selector
    };
    struct LaneView {
        Pathrift::Lane* lane = nullptr;
        bool selected = false;
        // Opposing units on the lane, each weighted by how close it has come to the player's base.
        float threat = 0.f;
        // The player's units on the lane.
        int allies = 0;
        float enemyBaseHealth = 1.f;  // relative
    };

    // Reads the present state; call once a frame before acting.
    void Refresh();

    // Screens: present in the scene at all, and shown now.
    bool HasStartScreen() const { return startScreen_.Get() != nullptr; }
    bool HasResultScreens() const { return victoryScreen_.Get() || defeatScreen_.Get(); }
    bool HasCards() const { return !toggles_.empty(); }
    // Where a tap reaches a control, as of the last Refresh; ask in the same frame.
    std::optional<glm::vec2> StartButton() const { return ResolveTaps(&startButton_), startButton_; }
    std::optional<glm::vec2> ContinueButton() const { return ResolveTaps(&continueButton_), continueButton_; }
    std::optional<glm::vec2> UnlockPopup() const { return ResolveTaps(&popup_), popup_; }
    // The battle HUD's pause button, while the HUD is shown.
    std::optional<glm::vec2> PauseButton() const { return ResolveTaps(&pauseButton_), pauseButton_; }
    // The same button while the HUD shows the battle paused: the control that resumes it.
    std::optional<glm::vec2> ResumeButton() const { return hudPaused_ ? PauseButton() : std::nullopt; }
    // The battle HUD's speed switch, while the HUD is shown, and the speed it runs the game at.
    std::optional<glm::vec2> SpeedButton() const { return ResolveTaps(&speedButton_), speedButton_; }
    int Speed() const;
    bool HasHud() const { return hudScreen_.Get() != nullptr; }
    engine::Component* HudScreen() const { return hudScreen_.Get(); }
    // A tutorial is running: its hints are up and its steps wait for taps.
    bool TutorialShown() const { return tutorialShown_; }
    // The controls shown inside the running tutorial, where a tap reaches them.
    const std::vector<glm::vec2>& TutorialButtons() const { return ResolveTaps(nullptr), tutorialButtons_; }
    bool ResultScreenShown() const { return resultShown_; }
    bool StartScreenShown() const { return startShown_; }

    Pathrift::LevelObjectives* Level() const;
    int Energy() const;
    int SavedLevel() const;
    const std::vector<Card>& Cards() const { return cards_; }
    // Where a tap reaches the card; empty while it is not shown. Asked only when a player is
    // about to tap, as finding it casts a ray through the UI.
    std::optional<glm::vec2> CardTap(const Card& card) const;
    const std::vector<LaneView>& Lanes() const { return lanes_; }
    // Whether something stands at the selected lane's start, where a deployment would be refused.
    bool DeploymentBlocked() const;
    glm::vec2 ScreenSize() const;
    // A point of the screen whose tap reaches the lane through the main camera; empty when no
    // point along it does.
    std::optional<glm::vec2> LaneTap(const Pathrift::Lane& lane) const;

    // The screens and controls that were found only by their object's name, or not at all, while
    // their component types exist: those that cannot act yet (space separated, empty when none).
    std::string WithoutTheirClass(bool withResultScreens = true) const;

    // The content name of a component's registered type, empty for an unregistered one.
    static std::string_view TypeName(const engine::Component& c);
    // Whether the type name is `name`, with or without a namespace prefix ("A.B.name").
    static bool IsType(std::string_view typeName, std::string_view name);

private:
    void FindUi();
    void Walk(engine::SceneObject& o);
    void Classify(engine::SceneObject& o);
    void ReadLanes();
    // The controls whose tap places Refresh found; one raycast walk answers them all when the
    // first is asked for.
    void AddTap(const engine::SceneObject& o, std::optional<glm::vec2>* into, bool tutorial = false);
    // Makes the walk if `control` (nullptr: any tutorial button) waits for its answer.
    void ResolveTaps(const std::optional<glm::vec2>* control) const;
    struct TapEntry {
        const engine::SceneObject* object;
        std::optional<glm::vec2> centre;
        std::optional<glm::vec2>* into;
        bool tutorial;
    };

    engine::Ref<engine::Component> startScreen_, hudScreen_, victoryScreen_, defeatScreen_, popupComponent_,
        speedSwitch_;
    std::vector<engine::Ref<engine::Component>> toggles_;
    std::vector<engine::Ref<engine::Component>> tutorials_;
    bool uiSearched_ = false;
    std::vector<std::string> byType_;  // roles found by their component type
    long nextSearchFrame_ = 0;

    // The screen's button ButtonOf found, kept while SceneObject::StructureChanges stays at `at`
    // (object names are given when objects are built).
    struct ButtonFound {
        const engine::Component* screen;
        std::string_view word;
        std::uint64_t at;
        engine::SceneObject* button;
    };
    engine::SceneObject* KeptButtonOf(const engine::Component& screen, std::string_view word);
    std::vector<ButtonFound> buttons_;

    mutable std::vector<TapEntry> taps_;
    mutable std::vector<glm::vec2> tapPoints_;
    long tapsFrame_ = -1;
    bool popupShown_ = false;
    bool hudPaused_ = false;
    mutable std::vector<std::optional<glm::vec2>> tutorialTaps_;
    mutable std::optional<glm::vec2> startButton_, continueButton_, popup_, pauseButton_, speedButton_;
    bool resultShown_ = false;
    bool startShown_ = false;
    bool tutorialShown_ = false;
    mutable std::vector<glm::vec2> tutorialButtons_;
    std::vector<Card> cards_;
    std::vector<LaneView> lanes_;
};

}  // namespace app
