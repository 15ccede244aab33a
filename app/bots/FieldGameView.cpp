/*
 * Builds a snapshot of what a field player could see and tap. Refresh finds the screens, clears
 * the last snapshot and refills it from the live scene, so buttons, cards, bases and enemies are
 * as old as the last Refresh. Energy, Level, ScreenOf and Deployable ask the game at the moment of
 * the call instead. A tap point is present only when a ray at that point reaches the control, so
 * an empty one means hidden or covered.
 */
#include "app/bots/FieldGameView.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/services/Display.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/field/FieldDeployController.h"
#include "game/field/FieldLevel.h"
#include "game/field/FieldLevelManager.h"
#include "game/field/GameManager.h"
#include "game/field/MilitaryBase.h"
#include "game/lane/PopupUnlock.h"
#include "game/ui/FieldModeButton.h"
#include "game/ui/Screen_FieldHUD.h"
#include "game/ui/Screen_FieldLevelEnd.h"
#include "game/ui/Screen_FieldStart.h"
#include "game/ui/Screen_LevelCompleted.h"
#include "game/ui/Screen_LevelFailed.h"
#include "game/units/field/Unit.h"
#include "game/units/field/UnitData.h"

namespace app {

namespace {

// Frames between two searches of the scenes: after one at frame 10, the next comes at frame 130 at
// the earliest.
constexpr long kSearchInterval = 120;

// Climbs the parents from o, so an object counts as under itself, and a null o gives false.
bool IsUnder(const engine::SceneObject* o, const engine::SceneObject& ancestor) {
    for (; o; o = o->transform().Parent() ? &o->transform().Parent()->sceneObject() : nullptr)
        if (o == &ancestor) return true;
    return false;
}

// The centre of the object's rectangle on the screen, when a tap there reaches the object.
std::optional<glm::vec2> TapOn(const engine::SceneObject* o) {
    if (!o || !o->ActiveInHierarchy()) return std::nullopt;
    auto* rect = o->GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    glm::vec2 centre{0.f};
    for (const auto& c : rect->ScreenCorners()) centre += c;
    centre *= 0.25f;
    // The ray may hit a child of the object, which still counts; a hit elsewhere means something
    // covers the centre.
    if (!IsUnder(engine::EventSystem::Current().Raycast(centre), *o)) return std::nullopt;
    return centre;
}

// The first match wins, in scene order and then root order. Inactive objects are included by
// default, so a screen is found before it is first shown.
template <class T>
T* FindInScenes(bool includeInactive = true) {
    auto& scenes = engine::Host::Current().Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i)
        for (auto* root : scenes.GetSceneAt(i)->Roots())
            if (auto* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

// The lane start screen's button into the field mode (not the way back).
Skirmora::UI::FieldModeButton* FindFieldButton() {
    auto& scenes = engine::Host::Current().Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i)
        for (auto* root : scenes.GetSceneAt(i)->Roots())
            for (auto* b : root->GetComponentsInChildren<Skirmora::UI::FieldModeButton>(true))
                if (!b->toLanes) return b;
    return nullptr;
}

// Looks at the whole parent chain: a screen whose own object is on but whose parent is off is not
// shown.
bool Shown(const engine::Component* c) {
    return c && c->sceneObject().ActiveInHierarchy();
}

}  // namespace

// Walking all scenes is costly, so it is done only while one of the four main refs is empty, and
// then at most once per interval. The wheel screens and the popup do not count towards complete;
// they are looked up again only as part of such a search.
void FieldGameView::FindUi() {
    const bool complete = fieldButtonComponent_.Get() && fieldStart_.Get() && hud_.Get() && levelEnd_.Get();
    if (complete || engine::Time::FrameCount() < nextSearchFrame_) return;
    nextSearchFrame_ = engine::Time::FrameCount() + kSearchInterval;
    fieldButtonComponent_ = FindFieldButton();
    fieldStart_ = FindInScenes<Skirmora::UI::Screen_FieldStart>();
    hud_ = FindInScenes<Skirmora::UI::Screen_FieldHUD>();
    levelEnd_ = FindInScenes<Skirmora::UI::Screen_FieldLevelEnd>();
    wheelScreens_[0] = FindInScenes<Skirmora::UI::Screen_LevelCompleted>();
    wheelScreens_[1] = FindInScenes<Skirmora::UI::Screen_LevelFailed>();
    popupComponent_ = FindInScenes<Pathrift::PopupUnlock>();
}

// Everything found per frame is cleared first, because the steps below set a value only when its
// control or level exists; otherwise a button that has gone would keep its old tap point.
void FieldGameView::Refresh() {
    FindUi();
    fieldButton_.reset();
    startButton_.reset();
    continueButton_.reset();
    popup_.reset();
    pauseButton_.reset();
    cards_.clear();
    bases_.clear();
    enemies_.clear();

    if (auto* popup = popupComponent_.Get(); popup && popup->IsActiveAndEnabled()) {
        popup_ = TapOn(&popup->sceneObject());
        // An active popup always yields a point, the screen's centre if its own cannot be reached,
        // because FieldBot takes an empty value to mean that no popup is up.
        if (!popup_) popup_ = ScreenSize() * 0.5f;
    }
    if (auto* b = fieldButtonComponent_.Get(); b && b->button.Get())
        fieldButton_ = TapOn(&b->button->sceneObject());
    fieldStartShown_ = Shown(fieldStart_.Get());
    if (fieldStartShown_ && fieldStart_->StartButton())
        startButton_ = TapOn(&fieldStart_->StartButton()->sceneObject());
    levelEndShown_ = Shown(levelEnd_.Get());
    if (levelEndShown_ && levelEnd_->ContinueButton())
        continueButton_ = TapOn(&levelEnd_->ContinueButton()->sceneObject());
    // The level-end screens with the reward wheel: the player goes on with "no thanks".
    for (const auto& ref : wheelScreens_) {
        // A wheel screen counts as a level end like the field's own, and its button replaces the
        // continue point found above.
        auto* screen = ref.Get();
        if (!Shown(screen)) continue;
        levelEndShown_ = true;
        if (auto* noThanks = screen->btn_noThanks.Get()) continueButton_ = TapOn(&noThanks->sceneObject());
    }
    hudShown_ = Shown(hud_.Get());
    if (hudShown_) {
        if (auto* pause = hud_->pauseBtn.Get()) pauseButton_ = TapOn(&pause->sceneObject());
        auto* controller = Skirmora::Controller::FieldDeployController::Instance();
        for (const auto& ref : hud_->Cards()) {
            auto* card = ref.Get();
            // Cards without a unit are dropped here, so users of Cards() may read card.unit
            // without a null check.
            if (!card || !card->Unit() || !card->sceneObject().ActiveInHierarchy()) continue;
            // A covered card stays in the list with an empty tap, so a strategy can still weigh
            // its price.
            cards_.push_back({card->Unit(), controller && controller->Selected() == card->Unit(),
                              TapOn(&card->sceneObject())});
        }
    }

    auto* level = Level();
    // Without a level the bases and enemies stay empty, while the screen state above is already
    // filled in.
    if (!level) return;
    auto* mission = level->CurrentMission();
    // Compares by identity: a base is listed when one of the mission's refs points to that very
    // object. Without a mission, target and defend are both false.
    auto listed = [](const auto& list, const Skirmora::Leveldesign::MilitaryBase* base) {
        return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == base; });
    };
    for (auto* base : level->sceneObject().GetComponentsInChildren<Skirmora::Leveldesign::MilitaryBase>()) {
        Base b;
        b.position = base->Position();
        b.ally = base->owner == Skirmora::UnitOwner::Ally;
        b.target = mission && listed(mission->GetTargetMilitaryBases(), base);
        b.defend = mission && listed(mission->GetDefendMilitaryBases(), base);
        const int max = base->MaxHealth();
        // The cast keeps the fraction, so 30 of 120 gives 0.25; a base with no maximum counts as
        // unhurt rather than dividing by zero.
        b.health = max > 0 ? static_cast<float>(base->CurrentHealth()) / static_cast<float>(max) : 1.f;
        bases_.push_back(b);
    }
    if (auto* manager = Skirmora::GameManager::Instance())
        for (auto* unit : manager->sceneObject().GetComponentsInChildren<Skirmora::Units::Unit>())
            if (unit->IsSpawned() && unit->GetOwner() == Skirmora::UnitOwner::Enemy && unit->Data() &&
                unit->Data()->isEquippable)
                enemies_.push_back({unit->Position(), unit->Type()});
}

Skirmora::Leveldesign::FieldLevel* FieldGameView::Level() const {
    auto* manager = Skirmora::Leveldesign::FieldLevelManager::Instance();
    return manager ? manager->CurrentLevel() : nullptr;
}

int FieldGameView::Energy() const {
    return Skirmora::GameManager::CurrentEnergy;
}

glm::vec2 FieldGameView::ScreenSize() const {
    return engine::Display::Size();
}

std::optional<glm::vec2> FieldGameView::ScreenOf(const glm::vec3& world) const {
    auto* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    const glm::vec2 size = ScreenSize();
    // A z of zero or less lies behind the camera, where x and y mean nothing. The one-pixel margin
    // keeps taps off the very edge: on a screen 1080 wide, x may run from 1 to 1079.
    if (p.z <= 0.f || p.x < 1.f || p.y < 1.f || p.x > size.x - 1.f || p.y > size.y - 1.f) return std::nullopt;
    // A tap on a point under a control would go to that control and not to the ground.
    if (engine::EventSystem::Current().IsPointerOverUI({p.x, p.y})) return std::nullopt;
    return glm::vec2(p.x, p.y);
}

// An empty refusal means the controller would accept the point; without a controller nothing is
// deployable.
bool FieldGameView::Deployable(const glm::vec3& world) const {
    auto* controller = Skirmora::Controller::FieldDeployController::Instance();
    return controller && controller->RefusalAt(world).empty();
}

}  // namespace app
