#pragma once
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/units/field/FieldUnitTypes.h"

namespace Skirmora {
namespace Leveldesign {
class FieldLevel;
class MilitaryBase;
}  // namespace Leveldesign
namespace Units {
class UnitData;
}
namespace UI {
class FieldModeButton;
class LevelEndScreen;
class Screen_FieldHUD;
class Screen_FieldLevelEnd;
class Screen_FieldStart;
}  // namespace UI
}  // namespace Skirmora
namespace Pathrift {
class PopupUnlock;
}

namespace app {

// What a player of the field mode sees: the way into the mode on the lane start screen, the
// field start, HUD and level-end screens and where their buttons are, the cards and the energy,
// and on the field the bases (whose, how hurt, which the mission asks for) and the opponent's
// units, with the screen points of the main camera's view.
class FieldGameView {
public:
    struct Card {
        const Skirmora::Units::UnitData* unit = nullptr;
        bool selected = false;
        std::optional<glm::vec2> tap;  // where a tap reaches it
    };
    struct Base {
        glm::vec3 position{0.f};
        bool ally = false;
        bool target = false;  // the mission asks for it
        bool defend = false;  // the mission asks to keep it
        float health = 1.f;   // relative
    };
    struct Enemy {
        glm::vec3 position{0.f};
        Skirmora::TargetType type = Skirmora::TargetType::Infantry;
    };

    void Refresh();

    std::optional<glm::vec2> FieldButton() const { return fieldButton_; }  // lane start screen
    bool FieldStartShown() const { return fieldStartShown_; }
    std::optional<glm::vec2> StartButton() const { return startButton_; }
    bool HudShown() const { return hudShown_; }
    // The field HUD's pause button, while the HUD is shown.
    std::optional<glm::vec2> PauseButton() const { return pauseButton_; }
    bool LevelEndShown() const { return levelEndShown_; }
    std::optional<glm::vec2> ContinueButton() const { return continueButton_; }
    std::optional<glm::vec2> UnlockPopup() const { return popup_; }

    Skirmora::Leveldesign::FieldLevel* Level() const;
    int Energy() const;
    const std::vector<Card>& Cards() const { return cards_; }
    const std::vector<Base>& Bases() const { return bases_; }
    const std::vector<Enemy>& Enemies() const { return enemies_; }
    glm::vec2 ScreenSize() const;
    // The screen point of a ground point, when it is in view and no control covers it.
    std::optional<glm::vec2> ScreenOf(const glm::vec3& world) const;
    // Whether a deployment at the ground point would be taken now (energy and zone rules).
    bool Deployable(const glm::vec3& world) const;

private:
    void FindUi();

    engine::Ref<Skirmora::UI::FieldModeButton> fieldButtonComponent_;
    engine::Ref<Skirmora::UI::Screen_FieldStart> fieldStart_;
    engine::Ref<Skirmora::UI::Screen_FieldHUD> hud_;
    engine::Ref<Skirmora::UI::Screen_FieldLevelEnd> levelEnd_;
    engine::Ref<Skirmora::UI::LevelEndScreen> wheelScreens_[2];  // won, lost
    engine::Ref<Pathrift::PopupUnlock> popupComponent_;
    long nextSearchFrame_ = 0;

    std::optional<glm::vec2> fieldButton_, startButton_, continueButton_, popup_, pauseButton_;
    bool fieldStartShown_ = false, hudShown_ = false, levelEndShown_ = false;
    std::vector<Card> cards_;
    std::vector<Base> bases_;
    std::vector<Enemy> enemies_;
};

}  // namespace app
