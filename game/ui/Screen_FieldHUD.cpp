/*
 * Shows the battle's state by polling: Update reads energy, mission and selection afresh, so the
 * overlay needs no change events for them. Enabling binds the deck to the card slots and makes
 * sure the deploy controller has a deck unit selected. A tapped card only changes the controller's
 * selection, and its highlight follows at the next Update. The level number and hint are written
 * in Display alone.
 */
#include "game/ui/Screen_FieldHUD.h"

#include <algorithm>
#include <string>

#include "game/field/FieldDeployController.h"
#include "game/field/FieldLevel.h"
#include "game/field/FieldLevelManager.h"
#include "game/field/GameHelper.h"
#include "game/field/GameManager.h"
#include "game/field/SaveManager.h"
#include "game/field/UnitCollection.h"
#include "game/ui/UIManager.h"

namespace Skirmora::UI {

namespace {
void ShowHealthBars(bool show) {
    auto* ui = UIManager::Instance();
    // The folder belongs to the UI manager, not to this screen, so it has to be switched by hand
    // on enable and disable. Without a manager or folder nothing happens.
    if (auto* folder = ui ? ui->healthBarFolder.Get() : nullptr) folder->SetActive(show);
}
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}
void SetText(const engine::Ref<engine::TextGraphic>& text, std::string value) {
    if (auto* t = text.Get()) t->SetText(std::move(value));
}
Leveldesign::FieldLevel* Level() {
    auto* manager = Leveldesign::FieldLevelManager::Instance();
    return manager ? manager->CurrentLevel() : nullptr;
}
}  // namespace

void Screen_FieldHUD::OnEnable() {
    ShowHealthBars(true);
    if (auto* button = pauseBtn.Get())
        pauseClick_ = button->OnClick.Add(this, &Screen_FieldHUD::Pause_OnClick);
    // The deck as the collection holds it now; cards beyond it are hidden.
    const auto deck = UnitCollection::Deck();
    auto* controller = Controller::FieldDeployController::Instance();
    cardClicks_.clear();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        auto* card = cards[i].Get();
        if (!card) continue;
        card->Show(i < deck.size() ? deck[i] : nullptr);
        cardClicks_.push_back(card->onSelect.Add(this, &Screen_FieldHUD::Card_OnSelect));
    }
    // A selection that is still in the deck is kept; one that is not, or none at all, gives way to
    // the first deck unit. An empty deck leaves the controller as it was.
    if (controller && !deck.empty() &&
        std::find(deck.begin(), deck.end(), controller->Selected()) == deck.end())
        controller->Select(deck.front());
}

void Screen_FieldHUD::OnDisable() {
    ShowHealthBars(false);
    pauseClick_.Disconnect();
    cardClicks_.clear();
}

void Screen_FieldHUD::Display() {
    StageScreen::Display();
    SetText(txtLevel, "Field level " + std::to_string(SaveManager::currentSave.currentLevel));
    auto* level = Level();
    SetText(txtHint, level ? level->hint : std::string());
    // Fills the polled texts and cards at once, so the page does not appear with old values.
    Update();
}

void Screen_FieldHUD::Update() {
    SetText(txtEnergy,
            std::to_string(GameManager::CurrentEnergy) + " / " + std::to_string(GameManager::MaxEnergy));
    if (auto* level = Level()) {
        // A negative index is shown as the first mission: -1 of 3 reads "Mission 1/3". Once the
        // index reaches the count, as with 3 of 3, the last text stays.
        const int index = std::max(level->CurrentMissionIndex(), 0);
        const int count = static_cast<int>(level->missions.size());
        if (index < count)
            SetText(txtMission, "Mission " + std::to_string(index + 1) + "/" + std::to_string(count) + ": " +
                                    level->missions[static_cast<std::size_t>(index)].missionName);
    }
    auto* controller = Controller::FieldDeployController::Instance();
    const auto* selected = controller ? controller->Selected() : nullptr;
    for (const auto& ref : cards)
        if (auto* card = ref.Get())
            card->Refresh(card->Unit() && card->Unit() == selected, GameManager::CurrentEnergy);
}

// A negative smooth duration switches the time scale at once.
void Screen_FieldHUD::Pause_OnClick() {
    _paused = !_paused;
    GameHelper::PauseGame(_paused, -1.f, {});
    // After a click exactly one of the two objects is meant to show, so both are set from the same
    // flag.
    SetActive(playingObject, !_paused);
    SetActive(pausedObject, _paused);
}

void Screen_FieldHUD::Card_OnSelect(FieldUnitCard* card) {
    if (auto* controller = Controller::FieldDeployController::Instance()) controller->Select(card->Unit());
}

}  // namespace Skirmora::UI
