/*
 * Runs the object world: it creates objects and components, calls their hooks in a fixed frame
 * order and frees them. objects_ owns the objects, while the update and start lists hold plain
 * pointers whose positions the components remember; freeing a component blanks its entries, and
 * CompactLists closes the gaps later. Destroy marks and queues, RunDestruction near the end of a
 * step runs the hooks and frees, and DestroyImmediate does both within the call. Hooks can create,
 * toggle or destroy other objects at nearly any point, which is why flags are set before hooks are
 * called and loops use indices, copies or liveness tokens.
 */
#include "engine/core/Host.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Used when the settings name no root. The environment variable goes first, then a folder relative
// to the working directory.
std::filesystem::path DefaultContentRoot() {
    if (const char* env = std::getenv("PATHRIFT_CONTENT")) return env;
    return std::filesystem::path("content");
}
}  // namespace

Host::Host() : Host(Settings{}) {}

Host::Host(Settings settings) : settings_(std::move(settings)) {
    if (current_) throw std::logic_error("another engine::Host is already current");
    // Set before the reset hooks run, so they can call Host::Current(). scenes_ and assets_ do not
    // exist yet at that point.
    current_ = this;
    // Filled in ahead of the hooks, which receive these settings with the final root.
    if (settings_.contentRoot.empty()) settings_.contentRoot = DefaultContentRoot();
    // Program-start state of everything engine-wide: the core's, then the modules'.
    Time::Reset();
    Random::InitState(settings_.randomSeed);
    for (ResetHook hook : ResetHooks()) hook(settings_);
    scenes_ = std::make_unique<SceneManager>(*this);
    assets_ = std::make_unique<AssetDatabase>(settings_.contentRoot);
}

Host::~Host() {
    // Objects go first, while scenes, systems and Current() still work for their destroy hooks.
    // The id table holds plain pointers to the systems and is emptied before they are freed.
    DestroyEverything();
    systemById_.clear();
    systems_.clear();
    current_ = nullptr;
}

std::vector<Host::ResetHook>& Host::ResetHooks() {
    // A static inside the function exists from the first call on, so a hook can be registered from
    // another file's static initialiser whatever order those run in. The list outlives each host.
    static std::vector<ResetHook> hooks;
    return hooks;
}

std::vector<Host::InputHook>& Host::InputHooks() {
    static std::vector<InputHook> hooks;
    return hooks;
}

namespace {
template <class Hook>
void AddOnce(std::vector<Hook>& hooks, Hook hook) {
    // A null hook or one already listed is ignored, so registering twice does not make it run
    // twice.
    if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}
}  // namespace

void Host::AddResetHook(ResetHook hook) {
    auto& hooks = ResetHooks();
    // A changed size tells a new hook from a repeated one, which must not reset its module's state
    // in the middle of a run.
    const std::size_t before = hooks.size();
    AddOnce(hooks, hook);
    // Registered after the host started: it still starts from the program-start state.
    if (hooks.size() != before && current_) hook(current_->settings_);
}

void Host::AddInputHook(InputHook hook) {
    AddOnce(InputHooks(), hook);
}

Host& Host::Current() {
    if (!current_) throw std::logic_error("no engine::Host is running");
    return *current_;
}

// The loop after UnloadAll takes whatever is left, such as objects created detached from a scene
// or made by destroy hooks. It asks for the back anew each time, because a call can remove a whole
// tree and reorder objects_.
void Host::DestroyEverything() {
    // Every object gets its disable and destroy hooks, scene by scene, roots in order.
    scenes_->UnloadAll();
    while (!objects_.empty()) DestroyImmediate(objects_.back().get());
}

// The order matters to components: starts come before updates, so Start precedes a component's
// first Update, and one created during the updates waits for the next step. Objects passed to
// Destroy last until after the cameras, so pointers to them hold for the updates of this step.
void Host::Step(float realSeconds) {
    Time::Advance(realSeconds);                  // 1
    for (InputHook hook : InputHooks()) hook();  // 2
    RunSystems(FramePhase::AfterInput);
    scenes_->CompletePending();       // 3
    RunStarts();                      // 4
    RunSystems(FramePhase::Pointer);  // 5
    RunUpdates(false);                // 6
    routines_.ResumeDue();            // 7
    RunSystems(FramePhase::Tweens);   // 8
    RunUpdates(true);
    RunSystems(FramePhase::Cameras);  // 9
    RunDestruction();                 // 10
    RunSystems(FramePhase::EndOfFrame);
}

void Host::StepFrames(int frames, float realSeconds) {
    for (int i = 0; i < frames; ++i) Step(realSeconds);
}

std::size_t Host::NextSystemId() {
    static std::size_t next = 0;
    return next++;
}

void Host::AddSystem(std::size_t id, std::unique_ptr<HostSystem> system) {
    // Ids are counted across the process, not per host, so the first system added here may have id
    // 3: the table then grows to four entries, with null for the systems this host lacks.
    if (systemById_.size() <= id) systemById_.resize(id + 1, nullptr);
    systemById_[id] = system.get();
    systems_.push_back(std::move(system));
    // The stable sort keeps systems of equal Order in the sequence they were added. Sorting moves
    // the owning pointers, not the systems, so systemById_ stays correct.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

// A system created during a phase first takes part in the next one.
void Host::RunSystems(FramePhase phase) {
    std::vector<HostSystem*> own;
    // running_ is reused to spare an allocation per phase. A call made from inside a system's
    // OnFrame would clear the list the outer loop is walking, so it takes a local one, and
    // runningPhase_ goes back to false only when the outermost call ends.
    const bool nested = runningPhase_;
    std::vector<HostSystem*>& running = nested ? own : running_;
    running.clear();
    for (auto& s : systems_) running.push_back(s.get());
    runningPhase_ = true;
    for (HostSystem* s : running) s->OnFrame(phase);
    runningPhase_ = nested;
}

// ---- objects ---------------------------------------------------------------------------------

Scene& Host::DefaultScene() {
    if (Scene* s = scenes_->ActiveScene()) return *s;
    return scenes_->CreateScene("Untitled");
}

SceneObject* Host::CreateObject(std::string name, SceneObject* parent, Scene* scene) {
    SceneObject* o = CreateStagedObject(std::move(name), parent, scene);
    Commit(*o);
    return o;
}

// Builds an object that is not live yet: its components get no Awake until Commit, so a caller can
// attach components and children first. A parent takes precedence over scene, and a child is not
// given a scene_ of its own here; detached leaves a root outside every scene.
SceneObject* Host::CreateStagedObject(std::string name, SceneObject* parent, Scene* scene, bool detached) {
    ++SceneObject::structureChanges_;
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* o = obj.get();
    if (parent && parent->destroying_) o->destroying_ = true;  // goes with the tree it joins
    // Remembers the place in objects_, so FreeTree can remove the object without a search.
    o->slot_ = objects_.size();
    objects_.push_back(std::move(obj));
    if (parent) {
        o->transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&o->transform_);
    } else if (!detached) {
        o->scene_ = scene ? scene : &DefaultScene();
        o->scene_->AddRoot(o);
    }
    return o;
}

// The whole tree becomes live before the first hook runs, so an Awake that adds a component or
// toggles an object elsewhere in the tree has its effect at once. The stack's visiting order does
// not matter, as only a flag is set.
void Host::Commit(SceneObject& root) {
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->live_ = true;
        for (Transform* c : o->transform_.children_) stack.push_back(&c->sceneObject());
    }
    RefreshActive(root);
}

// A root counts as having an active parent. Hooks run only when the result changes, so repeated
// calls do nothing.
void Host::RefreshActive(SceneObject& object) {
    if (!object.live_) return;
    Transform* parent = object.transform_.Parent();
    bool parentActive = parent ? parent->sceneObject().activeInHierarchy_ : true;
    bool active = object.activeSelf_ && parentActive;
    if (active != object.activeInHierarchy_) SetActiveInHierarchy(object, active);
}

// Parents before children, components in order: creation and enable hooks on the way in,
// disable hooks on the way out.
void Host::SetActiveInHierarchy(SceneObject& object, bool active) {
    // Set first so that the hooks see the new state. A hook that switches the object off again
    // clears it through a nested call, and the loop below then stops activating.
    object.activeInHierarchy_ = active;
    if (active) {
        // Goes by index and reads the size each time, because a hook may add components.
        for (std::size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i)
            Activate(*object.components_[i]);
    } else {
        for (std::size_t i = 0; i < object.components_.size(); ++i) Deactivate(*object.components_[i]);
        routines_.StopAllOn(object);
    }
    // A copy, since hooks may add or move children while the loop runs.
    std::vector<Transform*> children = object.transform_.children_;
    for (Transform* child : children) {
        SceneObject& c = child->sceneObject();
        if (!c.live_) continue;
        // The object's own flag is read again for each child: if a hook has switched the object
        // off meanwhile, the remaining children are not turned on.
        bool want = active && c.activeSelf_ && object.activeInHierarchy_;
        if (want != c.activeInHierarchy_) SetActiveInHierarchy(c, want);
    }
}

void Host::Activate(Component& c) {
    // Destroyed components never come back on, whatever a later hook enables or activates.
    if ((c.destroying_ && !c.awoken_) || c.destroyHooksRun_) return;
    if (!c.awoken_) {
        // Set before the call, so a nested Activate does not run Awake twice. Awake does not wait
        // for enabled_: a disabled component on an active object gets it too.
        c.awoken_ = true;
        c.Awake();
    }
    // Tested after Awake, which may have disabled the component or switched off its object.
    // enabledState_ is true between OnEnable and OnDisable and keeps the two paired.
    if (c.enabled_ && !c.enabledState_ && c.object_->activeInHierarchy_) {
        c.enabledState_ = true;
        // Raised for a component already in the queue as well: one that was switched off while
        // waiting becomes due when it comes back on.
        if (!c.started_) startsMaybeDue_ = true;
        c.OnEnable();
        // startQueued_ holds a component to one place in the queue, however often it is toggled
        // before its Start.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            c.startIndex_ = pendingStart_.size();
            pendingStart_.push_back(&c);
        }
    }
}

void Host::Deactivate(Component& c) {
    if (c.enabledState_) {
        c.enabledState_ = false;
        c.OnDisable();
    }
}

void Host::OnComponentAdded(Component& c) {
    // Registration ignores whether the component is on; RunUpdates skips it until it is started
    // and enabled, so toggling needs no change to the lists.
    if (c.hooks_ & Component::HookUpdate) {
        c.updateIndex_ = updaters_.size();
        updaters_.push_back(&c);
    }
    if (c.hooks_ & Component::HookLateUpdate) {
        c.lateUpdateIndex_ = lateUpdaters_.size();
        lateUpdaters_.push_back(&c);
    }
    if (c.object_->live_ && c.object_->activeInHierarchy_) Activate(c);
}

void Host::OnComponentEnabledChanged(Component& c) {
    // On an inactive object only the enabled_ flag matters for now; SetActiveInHierarchy acts on
    // it when the object comes on.
    if (!c.object_->live_ || !c.object_->activeInHierarchy_) return;
    if (c.enabled_)
        Activate(c);
    else
        Deactivate(c);
}

// ---- frame phases ----------------------------------------------------------------------------

// Destruction requested for it or its object (components added to a dying object included).
bool Host::Dying(const Component& c) {
    return c.destroying_ || c.object_->destroying_;
}

void Host::RunStarts() {
    // Components that are queued but switched off can wait for many frames: most frames have
    // nothing due and leave the queue as it is. A start becomes due only when one comes on.
    if (!startsMaybeDue_) return;
    // Cleared before the starts run, so a component that comes on during one of them raises it
    // again for the next step.
    startsMaybeDue_ = false;
    if (std::none_of(pendingStart_.begin(), pendingStart_.end(),
                     [](const Component* c) { return c && c->enabledState_ && !Dying(*c); }))
        return;
    std::vector<Component*> due;
    std::vector<Component*> waiting;
    for (Component* c : pendingStart_) {
        if (!c) continue;
        if (c->enabledState_ && !Dying(*c))
            due.push_back(c);
        else
            waiting.push_back(c);
    }
    // Replaced before any Start is called: components enabled by a Start join the new queue and
    // wait for the next call. Their places have shifted, so the indices are renewed.
    pendingStart_ = std::move(waiting);
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) pendingStart_[i]->startIndex_ = i;
    // Starts follow InstanceId, not the sequence in which the components were enabled.
    std::stable_sort(due.begin(), due.end(),
                     [](Component* a, Component* b) { return a->InstanceId() < b->InstanceId(); });
    // An earlier Start may destroy, disable or deactivate a later one: weak from here on.
    std::vector<Ref<Component>> order(due.begin(), due.end());
    for (std::size_t i = 0; i < order.size(); ++i) {
        Component* c = order[i].Get();
        // One that began dying during an earlier Start leaves the queue for good.
        if (!c || Dying(*c)) continue;
        if (!c->enabledState_) {
            // startQueued_ stays true, so Activate does not queue it again but does raise
            // startsMaybeDue_.
            c->startIndex_ = pendingStart_.size();
            pendingStart_.push_back(c);  // still queued: starts when it is enabled and active again
            continue;
        }
        // Both flags change before the call: if Start switches the component off and on again,
        // Activate finds it started and does not queue it.
        c->startQueued_ = false;
        c->started_ = true;
        c->Start();
    }
}

void Host::RunUpdates(bool late) {
    auto& list = late ? lateUpdaters_ : updaters_;
    std::size_t n = list.size();  // components added during the loop wait for the next frame
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Null marks a component freed since the last compaction. Entries are blanked rather than
        // erased, so i keeps its meaning while hooks destroy others.
        if (!c || !c->started_ || !c->enabledState_ || Dying(*c)) continue;
        if (late)
            c->LateUpdate();
        else
            c->Update();
    }
}

// Only marks and queues. The flags keep a second request from queueing the target again and stop
// further Start and Update calls at once, while the memory stays until RunDestruction. Objects
// that are neither a SceneObject nor a Component are ignored.
void Host::Destroy(Object* target) {
    if (!target || !target->Alive()) return;
    ++SceneObject::structureChanges_;
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        if (o->destroying_) return;
        MarkDestroying(*o);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->destroying_) return;
        c->destroying_ = true;
    } else {
        return;
    }
    // The token travels along because DestroyImmediate may free the target before its turn, and
    // the pointer alone would not show it.
    pendingDestroy_.emplace_back(target, target->Token());
}

// A tree waiting for destruction gets no more Start, Update or LateUpdate.
void Host::MarkDestroying(SceneObject& object) {
    object.destroying_ = true;
    for (auto& c : object.components_) c->destroying_ = true;
    for (Transform* child : object.transform_.children_) MarkDestroying(child->sceneObject());
}

void Host::RunDestruction() {
    // Destroy hooks may ask for more destruction: keep going until none is left.
    while (!pendingDestroy_.empty()) {
        // The hooks append to pendingDestroy_, which could reallocate under a loop over it, so the
        // batch is taken out first. The clear is there because a moved-from vector has no
        // guaranteed content.
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& [target, token] : batch)
            if (token->alive) DestroyImmediate(target);
    }
    if (listsDirty_) CompactLists();
}

void Host::DestroyImmediate(Object* target) {
    if (!target || !target->Alive()) return;
    ++SceneObject::structureChanges_;
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        o->destroying_ = true;
        // Held separately because a hook may free this very object through a nested call; after
        // that, o must not be touched.
        auto token = o->Token();
        // Again while hooks bring more into the tree (components added, objects moved in), so
        // nothing is freed without its hooks or stays registered with a system.
        while (token->alive && DestroyTreeHooks(*o)) {
        }
        if (token->alive) FreeTree(*o);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        c->destroying_ = true;
        auto token = c->Token();
        // Set before the hooks, so a nested request does not run them twice. A component that
        // never awoke gets neither OnDisable nor OnDestroy.
        c->destroyHooksRun_ = true;
        if (c->awoken_) {
            Deactivate(*c);
            c->OnDestroy();
        }
        if (token->alive) FreeComponent(*c);
    }
}

// Children first: disable (if it was enabled and active) then destroy hooks, once per component.
// Returns whether any component of the tree had them now.
bool Host::DestroyTreeHooks(SceneObject& object) {
    bool ran = false;
    std::vector<Transform*> children = object.transform_.children_;
    // The call stands to the left of ||, so each child is visited even when ran is already true.
    for (Transform* child : children) ran = DestroyTreeHooks(child->sceneObject()) || ran;
    ++SceneObject::structureChanges_;
    object.destroying_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        c.destroying_ = true;
        // Skipping finished components lets the caller repeat the walk: a further pass handles
        // newcomers only, and the pass that finds none ends its loop.
        if (c.destroyHooksRun_) continue;
        c.destroyHooksRun_ = true;
        ran = true;
        if (!c.awoken_) continue;
        Deactivate(c);
        c.OnDestroy();
    }
    routines_.StopAllOn(object);
    return ran;
}

// Calls no disable or destroy hooks; DestroyTreeHooks must have finished with the tree. Children
// are freed from the back, and each detaches itself from children_, which is what ends the loop.
void Host::FreeTree(SceneObject& object) {
    while (!object.transform_.children_.empty()) FreeTree(object.transform_.children_.back()->sceneObject());
    object.DetachFromParent();
    object.transform_.parent_ = nullptr;
    object.scene_ = nullptr;
    for (auto& c : object.components_) {
        c->MarkDead();
        Unregister(*c);
    }
    object.MarkDead();
    std::size_t slot = object.slot_;
    // Removal without shifting: the last object takes the freed slot and learns its new place.
    // With five objects and slot 1 freed, the one from slot 4 moves to 1, so objects_ does not
    // stay in creation order.
    std::unique_ptr<SceneObject> owned = std::move(objects_[slot]);
    if (slot != objects_.size() - 1) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();
    // The object is freed last, when objects_ is consistent again for anything its destructor
    // reaches.
    owned.reset();
}

void Host::FreeComponent(Component& c) {
    ++SceneObject::structureChanges_;
    c.MarkDead();
    Unregister(c);
    auto& list = c.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    // This frees c, so marking it dead and unregistering it have to come before.
    if (it != list.end()) list.erase(it);
}

void Host::Unregister(Component& c) {
    routines_.StopAllOf(c);
    // SIZE_MAX means the component is not in that list. The entry is blanked because RunUpdates
    // may be walking the list right now.
    if (c.updateIndex_ != SIZE_MAX) updaters_[c.updateIndex_] = nullptr;
    if (c.lateUpdateIndex_ != SIZE_MAX) lateUpdaters_[c.lateUpdateIndex_] = nullptr;
    // A queued one may be out of the queue while the starts run: then its place names another.
    if (c.startQueued_ && c.startIndex_ < pendingStart_.size() && pendingStart_[c.startIndex_] == &c)
        pendingStart_[c.startIndex_] = nullptr;
    listsDirty_ = true;
}

void Host::CompactLists() {
    // Moves the live entries down in their old order and tells each its new place: [A, null, B]
    // becomes [A, B], and B's index goes from 2 to 1. The write position never passes the read
    // position, so one vector is enough.
    auto compact = [](std::vector<Component*>& list, std::size_t Component::*index) {
        std::size_t w = 0;
        for (Component* c : list) {
            if (!c) continue;
            c->*index = w;
            list[w++] = c;
        }
        list.resize(w);
    };
    compact(updaters_, &Component::updateIndex_);
    compact(lateUpdaters_, &Component::lateUpdateIndex_);
    compact(pendingStart_, &Component::startIndex_);
    listsDirty_ = false;
}

// ---- application notifications ---------------------------------------------------------------

// Every created component of an active object, in creation order.
std::vector<Ref<Component>> Host::AwokenActiveComponents() const {
    std::vector<Component*> list;
    for (auto& o : objects_)
        if (o->activeInHierarchy_)
            for (auto& c : o->components_)
                if (c->awoken_ && !c->destroying_) list.push_back(c.get());
    // Sorted because freeing objects reorders objects_.
    std::sort(list.begin(), list.end(),
              [](Component* a, Component* b) { return a->InstanceId() < b->InstanceId(); });
    // Returned as weak references: a callback may destroy components further down the list, so
    // callers test each one before use.
    return {list.begin(), list.end()};
}

void Host::ApplicationPause(bool paused) {
    for (auto& c : AwokenActiveComponents())
        if (c) c->OnApplicationPause(paused);
    for (auto& s : systems_) s->OnApplicationPause(paused);
}

void Host::ApplicationQuit() {
    for (auto& c : AwokenActiveComponents())
        if (c) c->OnApplicationQuit();
}

// These free functions act on the current host; without one, Host::Current() throws
// std::logic_error.
SceneObject* CreateObject(std::string name, SceneObject* parent) {
    return Host::Current().CreateObject(std::move(name), parent);
}
void Destroy(Object* target) {
    Host::Current().Destroy(target);
}
void DestroyImmediate(Object* target) {
    Host::Current().DestroyImmediate(target);
}

}  // namespace engine
