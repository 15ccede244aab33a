/*
 * Turns the running scenes into a snapshot of what a player could see and tap. Refresh finds the
 * screens by a throttled walk of the scenes, queues the centre of each shown control, then
 * rebuilds the cards and lanes. The getters answer from that queue through ResolveTaps, which
 * settles all of it with one batch of UI raycasts, so they must follow Refresh within the same
 * frame. CardTap and LaneTap stay outside the queue and cast their own rays when asked.
 */
#include "app/bots/GameView.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/PointerBlock.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Display.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "game/lane/GameHelper.h"
#include "game/lane/GameManager.h"
#include "game/lane/Lane.h"
#include "game/lane/LevelManager.h"
#include "game/lane/LevelObjectives.h"
#include "game/lane/MilitaryBase.h"
#include "game/lane/SaveManager.h"
#include "game/ui/Screen_HUD.h"
#include "game/units/lane/Unit.h"
#include "game/units/lane/UnitHelper.h"

namespace app {

namespace {

// How often a main scene missing some screen is searched again, in frames.
constexpr long kSearchInterval = 120;

// Only the object's name is lowered, so `word` must already be in lower case. The unsigned char
// parameter matters: std::tolower is undefined for negative values.
bool NameHas(const engine::SceneObject& o, std::string_view word) {
    std::string name = o.Name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find(word) != std::string::npos;
}

// The object counts as being under itself, and a null `o` gives false, so a raycast that hit
// nothing can be passed straight in.
bool IsUnder(const engine::SceneObject* o, const engine::SceneObject& ancestor) {
    for (; o; o = o->transform().Parent() ? &o->transform().Parent()->sceneObject() : nullptr)
        if (o == &ancestor) return true;
    return false;
}

// The centre of the object's rectangle on the screen, when the object is shown and has one.
std::optional<glm::vec2> CentreOf(const engine::SceneObject& o) {
    if (!o.ActiveInHierarchy()) return std::nullopt;
    auto* rect = o.GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    const auto corners = rect->ScreenCorners();
    glm::vec2 centre{0.f};
    for (const auto& c : corners) centre += c;
    // The mean of four corners also holds for a rotated rectangle: (100,50), (300,50), (300,150)
    // and (100,150) add up to (800,400), which gives (200,100).
    centre *= 0.25f;
    return centre;
}

// The centre of the object's rectangle on the screen, when a tap there reaches the object.
std::optional<glm::vec2> TapOn(const engine::SceneObject& o) {
    const auto centre = CentreOf(o);
    if (!centre) return std::nullopt;
    auto* hit = engine::EventSystem::Current().Raycast(*centre);
    // The ray may hit a child of the control, such as its label, and that still counts; anything
    // else lying on top makes the control unreachable.
    if (!IsUnder(hit, o)) return std::nullopt;
    return centre;
}

// The screen's button: the tappable control below it whose object is named after `word`, else
// the first one.
engine::SceneObject* ButtonOf(const engine::Component& screen, std::string_view word) {
    auto triggers = screen.sceneObject().GetComponentsInChildren<engine::EventTrigger>(true);
    for (auto* t : triggers)
        if (NameHas(t->sceneObject(), word)) return &t->sceneObject();
    return triggers.empty() ? nullptr : &triggers.front()->sceneObject();
}

engine::SceneObject* TriggerIn(const engine::Component& c) {
    auto* t = c.sceneObject().GetComponentInChildren<engine::EventTrigger>(true);
    return t ? &t->sceneObject() : nullptr;
}

// The object a tap at the point reaches: the nearest collider's object with a receiver.
const engine::SceneObject* TapReceiver(const engine::Camera& camera, glm::vec2 at) {
    // Colliders whose object has no enabled pointer-down receiver are passed over, so the tap goes
    // on to the next hit. The first match ends the search, which relies on the hits being ordered
    // from the nearest.
    for (const auto& hit :
         engine::PhysicsWorld::Current().RaycastAll(camera.ScreenPointToRay(at), camera.farClipPlane))
        for (const auto& c : hit.collider->sceneObject().Components())
            if ((c->Hooks() & engine::Component::HookPointerDown) && c->IsActiveAndEnabled())
                return &hit.collider->sceneObject();
    return nullptr;
}

}  // namespace

// Saves a search through the children on each Refresh. A null result is kept too, so a screen
// without a button is searched again only after the structure has changed. The entry stores `word`
// as a view, so callers must pass text that outlives this object, as the literals in Refresh do.
engine::SceneObject* GameView::KeptButtonOf(const engine::Component& screen, std::string_view word) {
    const std::uint64_t now = engine::SceneObject::StructureChanges();
    for (ButtonFound& f : buttons_)
        if (f.screen == &screen && f.word == word) {
            if (f.at != now) {
                f.button = ButtonOf(screen, word);
                f.at = now;
            }
            return f.button;
        }
    buttons_.push_back({&screen, word, now, ButtonOf(screen, word)});
    return buttons_.back().button;
}

// typeid on the reference gives the component's dynamic type, not Component itself. The view
// returned points at the registry's own string.
std::string_view GameView::TypeName(const engine::Component& c) {
    const auto* type = engine::TypeRegistry::Get().ComponentOf(typeid(c));
    return type ? std::string_view(type->name) : std::string_view();
}

bool GameView::IsType(std::string_view typeName, std::string_view name) {
    if (typeName == name) return true;
    // "A.Screen_HUD" matches "Screen_HUD": the last 10 of its 12 characters agree and the one
    // before them, at index 1, is a dot. "MyScreen_HUD" has a 'y' there and fails. The strict size
    // test comes first so that this index cannot wrap below zero.
    return typeName.size() > name.size() && typeName.substr(typeName.size() - name.size()) == name &&
           typeName[typeName.size() - name.size() - 1] == '.';
}

// A match by type overwrites a screen's reference, while a match by name only fills an empty one,
// so a screen with its own class wins in whichever order the walk meets the two.
void GameView::Classify(engine::SceneObject& o) {
    // By the component's type where the screen has a class of its own, else by the object's
    // name (a generic stage screen named after the screen it stands for).
    engine::Component* screen = nullptr;
    for (const auto& c : o.Components()) {
        const auto type = TypeName(*c);
        // Each role is noted once and stays noted across searches; WithoutTheirClass reports the
        // roles absent from this list.
        for (const char* role : {"Screen_Start", "Screen_HUD", "Screen_Victory", "Screen_Defeat",
                                 "PopupUnlock", "UnitSelectorToggle"})
            if (IsType(type, role) && std::find(byType_.begin(), byType_.end(), role) == byType_.end())
                byType_.push_back(role);
        if (IsType(type, "Screen_Start"))
            startScreen_ = c.get();
        else if (IsType(type, "Screen_HUD"))
            hudScreen_ = c.get();
        else if (IsType(type, "Screen_Victory"))
            victoryScreen_ = c.get();
        else if (IsType(type, "Screen_Defeat"))
            defeatScreen_ = c.get();
        else if (IsType(type, "PopupUnlock"))
            popupComponent_ = c.get();
        else if (IsType(type, "UnitSelectorToggle"))
            toggles_.emplace_back(c.get());
        else if (IsType(type, "Tutorial"))
            tutorials_.emplace_back(c.get());
        else if (IsType(type, "SpeedSwitch"))
            speedSwitch_ = c.get();
        else {
            // A stage screen is only remembered here: a later component of the same object with a
            // known type still decides and returns.
            if (!screen && IsType(type, "StageScreen")) screen = c.get();
            continue;
        }
        return;
    }
    const std::string& name = o.Name();
    // References are held to components, so an object recognised by name is represented by its
    // first one, and an object with none cannot be recorded.
    engine::Component* first = o.Components().empty() ? nullptr : o.Components().front().get();
    if (screen) {
        if (name == "Screen_Start" && !startScreen_)
            startScreen_ = screen;
        else if (name == "Screen_HUD" && !hudScreen_)
            hudScreen_ = screen;
        else if (name == "Screen_Victory" && !victoryScreen_)
            victoryScreen_ = screen;
        else if (name == "Screen_Defeat" && !defeatScreen_)
            defeatScreen_ = screen;
    } else if (first && name == "PopupUnlock" && !popupComponent_) {
        popupComponent_ = first;
    } else if (first && name.rfind("Tutorial_", 0) == 0) {
        // rfind with position 0 tests the prefix alone: "Tutorial_1" passes, "My_Tutorial_1" does
        // not.
        tutorials_.emplace_back(first);
    } else if (first && name.rfind("Toggle_", 0) == 0 && o.GetComponent<engine::EventTrigger>()) {
        // The name prefix is too general by itself, so the parent must be the unit selector; other
        // toggles would otherwise shift the card slots.
        const auto* parent = o.transform().Parent();
        if (parent && parent->sceneObject().Name() == "UnitSelector") toggles_.emplace_back(first);
    }
}

// Depth first, with siblings in their order and inactive objects included, so hidden screens are
// found before they open. This order is also the order of toggles_, which CardTap indexes by the
// card's slot.
void GameView::Walk(engine::SceneObject& o) {
    Classify(o);
    auto& t = o.transform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) Walk(t.GetChild(i)->sceneObject());
}

void GameView::FindUi() {
    const long frame = engine::Time::FrameCount();
    // Dropping dead references lets the list become empty once a level's tutorials are gone, which
    // makes the search below start again.
    std::erase_if(tutorials_, [](const auto& ref) { return !ref; });
    // Tutorials live in the level scenes, so the search goes on while they come and go.
    const bool complete = HasStartScreen() && HasHud() && victoryScreen_.Get() && defeatScreen_.Get() &&
                          HasCards() && popupComponent_.Get() && !tutorials_.empty();
    // With something missing, a search at frame 1000 puts the next one off until frame 1120; the
    // first call never waits.
    if (complete || (uiSearched_ && frame < nextSearchFrame_)) return;
    uiSearched_ = true;
    nextSearchFrame_ = frame + kSearchInterval;
    // Classify appends to these two lists, so a repeated search would enter the same toggles twice
    // and give cards the wrong slots. The single references need no clearing, as they are
    // overwritten or still hold.
    toggles_.clear();
    tutorials_.clear();
    auto& scenes = engine::Host::Current().Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i)
        for (auto* root : scenes.GetSceneAt(i)->Roots()) Walk(*root);
}

// All answers are emptied first, so a control that is not queued this time reads as absent instead
// of keeping its place from an earlier frame.
void GameView::Refresh() {
    FindUi();
    startButton_.reset();
    continueButton_.reset();
    popup_.reset();
    pauseButton_.reset();
    hudPaused_ = false;
    speedButton_.reset();
    startShown_ = false;
    resultShown_ = false;
    tutorialShown_ = false;
    tutorialButtons_.clear();

    // Entries nobody asked about are dropped here. They hold raw pointers to scene objects and
    // into tutorialTaps_, so they must not outlive the frame that queued them.
    taps_.clear();
    tapPoints_.clear();
    tutorialTaps_.clear();
    const auto* popup = popupComponent_.Get();
    popupShown_ = popup && popup->IsActiveAndEnabled();
    // The popup closes on any press; its own rectangle is where a player would tap.
    if (popupShown_) AddTap(popup->sceneObject(), &popup_);
    if (auto* start = startScreen_.Get(); start && start->sceneObject().ActiveInHierarchy()) {
        // Shown means the screen is active, even when it has no button or something covers the
        // button.
        startShown_ = true;
        if (auto* button = KeptButtonOf(*start, "start")) AddTap(*button, &startButton_);
    }
    if (auto* hud = hudScreen_.Get(); hud && hud->sceneObject().ActiveInHierarchy())
        if (auto* button = KeptButtonOf(*hud, "pause")) AddTap(*button, &pauseButton_);
    if (auto* speed = speedSwitch_.Get(); speed && speed->IsActiveAndEnabled())
        AddTap(speed->sceneObject(), &speedButton_);
    for (auto* screen : {victoryScreen_.Get(), defeatScreen_.Get()}) {
        if (!screen || !screen->sceneObject().ActiveInHierarchy()) continue;
        resultShown_ = true;
        if (auto* button = KeptButtonOf(*screen, "continue")) AddTap(*button, &continueButton_);
    }

    std::vector<engine::EventTrigger*> tutorialTriggers;
    for (const auto& ref : tutorials_) {
        auto* tutorial = ref.Get();
        if (!tutorial || !tutorial->sceneObject().ActiveInHierarchy()) continue;
        tutorialShown_ = true;
        for (auto* t : tutorial->sceneObject().GetComponentsInChildren<engine::EventTrigger>())
            tutorialTriggers.push_back(t);
    }
    // Sized before any is added: the batch keeps where each answer goes.
    tutorialTaps_.resize(tutorialTriggers.size());
    for (std::size_t i = 0; i < tutorialTriggers.size(); ++i)
        AddTap(tutorialTriggers[i]->sceneObject(), &tutorialTaps_[i], true);
    // The cast gives null for a missing HUD or a generic stage screen standing in for it; the
    // battle then counts as not paused.
    if (const auto* hud = dynamic_cast<const Skirmora::UI::Screen_HUD*>(hudScreen_.Get()))
        hudPaused_ = hud->Paused();
    // ResolveTaps compares this stamp with the current frame and refuses to answer in a later one.
    tapsFrame_ = engine::Time::FrameCount();

    // Card i shows the i-th deck unit the saved level has unlocked.
    cards_.clear();
    if (auto* game = Pathrift::GameManager::Instance()) {
        const int saved = SavedLevel();
        std::size_t next = 0;
        for (const auto* unit : game->DeckUnits()) {
            // Skipped units use up no slot. With saved level 3 and unlock levels 1, 5 and 2, the
            // first unit gets slot 0 and the third gets slot 1.
            if (!unit || unit->unlockLevel > saved) continue;
            cards_.push_back({unit, next++});
        }
    }
    ReadLanes();
}

// `into` is written later, by ResolveTaps, so it must stay at its address until then. A control
// without a centre is queued as well but adds no point, which leaves tapPoints_ shorter than
// taps_.
void GameView::AddTap(const engine::SceneObject& o, std::optional<glm::vec2>* into, bool tutorial) {
    const auto centre = CentreOf(o);
    taps_.push_back({&o, centre, into, tutorial});
    if (centre) tapPoints_.push_back(*centre);
}

// The walk is made when a control's place is first asked for, in the frame of the Refresh (the
// callers ask right after it): a turn that taps nothing costs no walk through the UI.
void GameView::ResolveTaps(const std::optional<glm::vec2>* control) const {
    const auto waits = [&](const TapEntry& e) { return control ? e.into == control : e.tutorial; };
    // Once the queue has been answered it is empty, so later calls end here and the getters return
    // the stored places, in later frames too.
    if (std::none_of(taps_.begin(), taps_.end(), waits)) return;
    if (engine::Time::FrameCount() != tapsFrame_)
        throw std::logic_error("GameView: a control's place was asked for in a later frame than Refresh");
    const auto hits = engine::EventSystem::Current().RaycastEach(tapPoints_);
    std::size_t next = 0;
    for (const auto& e : taps_) {
        *e.into = std::nullopt;
        // `next` moves only for entries with a centre, because && stops before it otherwise. With
        // A shown, B hidden and C shown there are two hits: A takes hits[0], B takes none and C
        // takes hits[1].
        if (e.centre && IsUnder(hits[next++], *e.object)) *e.into = e.centre;
    }
    taps_.clear();
    tapPoints_.clear();
    // A popup that is up but cannot be reached at its centre gets the middle of the screen
    // instead, since any press closes it: (540, 960) on a 1080 by 1920 screen.
    if (popupShown_ && !popup_) popup_ = ScreenSize() * 0.5f;
    for (const auto& at : tutorialTaps_)
        if (at) tutorialButtons_.push_back(*at);
}

int GameView::Speed() const {
    return engine::Time::StepsPerFrame();
}

// Tells by byType_ alone, so a screen found by its name is still listed. If only the start screen
// and HUD were found by type, leaving out the result screens gives "UnitSelectorToggle".
std::string GameView::WithoutTheirClass(bool withResultScreens) const {
    std::string missing;
    for (const char* role :
         {"Screen_Start", "Screen_HUD", "UnitSelectorToggle", "Screen_Victory", "Screen_Defeat"}) {
        if (!withResultScreens && std::string_view(role).rfind("Screen_", 0) == 0 &&
            (std::string_view(role) == "Screen_Victory" || std::string_view(role) == "Screen_Defeat"))
            continue;
        if (std::find(byType_.begin(), byType_.end(), role) == byType_.end())
            missing += std::string(missing.empty() ? "" : " ") + role;
    }
    return missing;
}

std::optional<glm::vec2> GameView::CardTap(const Card& card) const {
    // The deck can have more unlocked units than the selector has toggles; the surplus cards have
    // no place to tap.
    if (card.slot >= toggles_.size()) return std::nullopt;
    auto* toggle = toggles_[card.slot].Get();
    auto* button = toggle ? TriggerIn(*toggle) : nullptr;
    return button ? TapOn(*button) : std::nullopt;
}

// Lanes are collected first and units are then counted into them, so a unit on a lane that was
// skipped matches no view and is ignored.
void GameView::ReadLanes() {
    lanes_.clear();
    auto* level = Level();
    if (!level) return;
    auto* game = Pathrift::GameManager::Instance();
    auto* selected = game ? game->SelectedLane() : nullptr;
    for (const auto& ref : level->LevelLanes()) {
        auto* lane = ref.Get();
        if (!lane || !lane->Enabled()) continue;  // switched off with its base taken
        LaneView view;
        view.lane = lane;
        view.selected = lane == selected;
        // A base the enemy no longer owns reads as 0, and a lane without a base keeps the default
        // of 1.
        if (auto* base = lane->EnemyBase())
            view.enemyBaseHealth =
                base->GetOwner() == Pathrift::UnitOwner::Enemy ? base->RelativeHealth() : 0.f;
        lanes_.push_back(view);
    }
    // Units are kept under their bases.
    for (const auto& ref : level->levelBases) {
        const auto* base = ref.Get();
        auto* container = base ? base->unitContainer.Get() : nullptr;
        if (!container) continue;
        auto& t = container->transform();
        for (std::size_t i = 0; i < t.ChildCount(); ++i) {
            auto* unit = t.GetChild(i)->sceneObject().GetComponent<Pathrift::Unit>();
            if (!unit || !unit->CurrentLane()) continue;
            for (auto& view : lanes_) {
                if (view.lane != unit->CurrentLane()) continue;
                if (unit->GetOwner() == Pathrift::UnitOwner::Ally) {
                    ++view.allies;
                } else {
                    const glm::vec3 start = view.lane->DeploymentPoint(Pathrift::UnitOwner::Ally);
                    const auto* spline = view.lane->Spline();
                    const float length = spline ? std::max(1.f, static_cast<float>(spline->Length())) : 1.f;
                    // Straight distance to the player's end, as a share of the lane's length. On a
                    // lane of length 20, an opposing unit 5 away has near = 0.75 and adds 2.5. The
                    // clamp keeps each unit between 1 and 3, and the minimum length of 1 avoids
                    // dividing by zero.
                    const float near =
                        1.f - std::clamp(glm::distance(unit->Position(), start) / length, 0.f, 1.f);
                    view.threat += 1.f + 2.f * near;
                }
            }
        }
    }
}

std::optional<glm::vec2> GameView::LaneTap(const Pathrift::Lane& lane) const {
    auto* camera = engine::Camera::Main();
    const auto* spline = lane.Spline();
    if (!camera || !spline || spline->PointCount() == 0) return std::nullopt;
    const glm::vec2 screen = ScreenSize();
    // From the player's end outwards: the part of the lane a player sees best.
    for (double percent : {0.3, 0.2, 0.4, 0.5, 0.15, 0.6, 0.7, 0.1, 0.8}) {
        const glm::vec3 p = camera->WorldToScreenPoint(spline->EvaluatePosition(percent));
        // A depth of zero or less lies behind the camera, where the projected x and y mean
        // nothing. The upper bounds are exclusive, as a point at x = width is already off the
        // screen.
        if (p.z <= 0.f || p.x < 0.f || p.y < 0.f || p.x >= screen.x || p.y >= screen.y) continue;
        const glm::vec2 at{p.x, p.y};
        // UI above the point would take the tap before the lane could.
        if (engine::PointerBlock::IsOverUI(at)) continue;
        // The lane itself must be the receiver: another receiver in front of it rules the point
        // out, and the next one along the lane is tried.
        if (TapReceiver(*camera, at) == &lane.sceneObject()) return at;
    }
    return std::nullopt;
}

bool GameView::DeploymentBlocked() const {
    auto* game = Pathrift::GameManager::Instance();
    auto* lane = game ? game->SelectedLane() : nullptr;
    if (!lane) return false;
    // Units of either side block the start, so both layers are searched.
    const auto bothSides = engine::LayerMask::Of(Pathrift::GameHelper::AllyLayer) |
                           engine::LayerMask::Of(Pathrift::GameHelper::EnemyLayer);
    // The radius the deployment itself checks.
    return !Pathrift::UnitHelper::GetTargetsInSphereRange(lane->DeploymentPoint(Pathrift::UnitOwner::Ally),
                                                          1.f, bothSides)
                .empty();
}

// Null without a level manager or a current level, so callers check the result before use.
Pathrift::LevelObjectives* GameView::Level() const {
    auto* levels = Pathrift::LevelManager::Instance();
    return levels ? levels->CurrentLevel() : nullptr;
}

// Read from a static member, so this works without a GameManager instance.
int GameView::Energy() const {
    return Pathrift::GameManager::CurrentEnergy;
}

// Refresh compares the units' unlock levels with this value to decide which cards exist.
int GameView::SavedLevel() const {
    return Pathrift::SaveManager::currentSave.currentLevel;
}

glm::vec2 GameView::ScreenSize() const {
    return engine::Display::Size();
}

}  // namespace app
