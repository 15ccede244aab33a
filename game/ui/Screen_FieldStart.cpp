/*
 * Writes the field record into the start screen's texts and passes the start click to the field
 * level manager. The record is read on each Display call, so gold or gems that change while the
 * screen is up appear here only at the next Display. The click is connected from OnEnable until
 * OnDisable.
 */
#include "game/ui/Screen_FieldStart.h"

#include <string>

#include "game/field/FieldLevelManager.h"
#include "game/field/GameManager.h"
#include "game/field/SaveManager.h"

namespace Skirmora::UI {

namespace {
void SetText(const engine::Ref<engine::TextGraphic>& text, std::string value) {
    if (auto* t = text.Get()) t->SetText(std::move(value));
}

// Arena0 is the first arena the player sees.
std::string ArenaCaption(Arena arena) {
    const int n = static_cast<int>(arena);
    // The enum value is shown unshifted: 0 gives "Training arena", 2 gives "Arena 2".
    return n == 0 ? std::string("Training arena") : "Arena " + std::to_string(n);
}
}  // namespace

void Screen_FieldStart::OnEnable() {
    if (auto* button = btn_Start.Get())
        startClick_ = button->OnClick.Add(this, &Screen_FieldStart::Btn_Start_OnClick);
}

void Screen_FieldStart::OnDisable() {
    startClick_.Disconnect();
}

void Screen_FieldStart::Display() {
    StageScreen::Display();
    const auto& save = SaveManager::currentSave;
    SetText(txtLevel, "Field level " + std::to_string(save.currentLevel));
    SetText(txtArena, ArenaCaption(GameManager::CurrentArena()));
    SetText(txtGoldAmount, std::to_string(save.currentGolds));
    SetText(txtGemAmount, std::to_string(save.currentGems));
}

void Screen_FieldStart::Btn_Start_OnClick() {
    if (auto* manager = Leveldesign::FieldLevelManager::Instance()) manager->StartBattle();
}

}  // namespace Skirmora::UI
