/*
 * Runs a game world frame by frame and keeps track of its objects, scenes and components. Step
 * drives the clock, the component hooks and the phase callbacks in a fixed order, with its world
 * current meanwhile. Activated components join the start queue and, if they have frame hooks, the
 * frame list; deactivated ones leave a null slot there, so hooks may change the list while it is
 * walked. Queued destroys wait for FlushDestroys, which uses the same DestroyNow as immediate
 * ones. Type queries read indexes that are built on first use and kept up by ComponentAdded and
 * ComponentRemoved.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Routine.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
World* gCurrent = nullptr;
// Slot numbers are shared by all worlds, so one world's indexes_ can have null gaps for types that
// only another world was asked for.
std::atomic<size_t> gTypeSlots{0};
}

// Worlds can nest: the one current before is remembered, so the destructor can hand back to it.
// The first scene is made here so that activeScene_ is set before any object is registered.
World::World() : routines_(std::make_unique<RoutineRunner>(*this)), startedAt_(std::chrono::steady_clock::now()) {
    previous_ = gCurrent;
    gCurrent = this;
    activeScene_ = &CreateScene("Untitled");
}

World::~World() {
    // A run that ends has its preferences on disk before its data folder may go.
    Prefs::WaitForWrites();
    // From here on QueueDestroy ignores requests, so an OnDestroy that asks for more destroys adds
    // nothing to queues that are not flushed again.
    tearingDown_ = true;
    World* previousCurrent = gCurrent;
    gCurrent = this;
    routines_->Clear();
    // Objects go first, so their OnDestroy can still reach the engine services.
    std::vector<GameObject*> roots;
    for (auto& s : scenes_)
        for (auto* r : s->roots()) roots.push_back(r);
    for (auto* r : roots)
        if (!r->destroyed()) DestroyNow(*r);
    objects_.clear();
    scenes_.clear();
    hooks_.clear();
    *hooksAlive_ = false;
    while (!serviceOwners_.empty()) serviceOwners_.pop_back();
    services_.clear();
    routines_.reset();
    // If this world was the current one, the world before it takes over; if another was, that one
    // stays current.
    gCurrent = previousCurrent == this ? previous_ : previousCurrent;
}

World& World::Current() {
    if (!gCurrent) throw std::logic_error("No engine world exists: create an engine::World first");
    return *gCurrent;
}
bool World::HasCurrent() { return gCurrent != nullptr; }

float World::realtimeSinceStartup() const {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - startedAt_).count();
}

// The new hook goes to the end and the sort is stable, so equal orders keep the order of adding.
// Disconnecting just empties the callback; RunPhase erases the entry later, so a list in use does
// not shift.
Connection World::OnPhase(Phase phase, int order, std::function<void()> callback) {
    auto id = ++nextHookId_;
    auto& list = hooks_[phase];
    list.push_back({id, order, id, std::move(callback)});
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.order < b.order; });
    // A connection may outlive the world, so its disconnect looks at this flag before it touches
    // the world pointer.
    std::weak_ptr<bool> alive = hooksAlive_;
    return Connection([this, alive, phase, id] {
        if (alive.expired() || !*alive.lock()) return;
        auto& l = hooks_[phase];
        for (auto& h : l)
            if (h.id == id) h.callback = nullptr;
    });
}

void World::RunPhase(Phase phase) {
    auto it = hooks_.find(phase);
    if (it == hooks_.end()) return;
    // Hooks added while the phase runs start next time; removed ones are skipped at once.
    const size_t count = it->second.size();
    // Ids are collected rather than iterators, because a callback that adds a hook can reallocate
    // and re-sort the list. Each hook is then looked up afresh by id.
    std::vector<unsigned long> ids;
    ids.reserve(count);
    for (auto& h : it->second) ids.push_back(h.id);
    for (auto id : ids) {
        auto& list = hooks_[phase];
        auto h = std::find_if(list.begin(), list.end(), [id](auto& x) { return x.id == id; });
        if (h == list.end() || !h->callback) continue;
        // Called through a copy: a hook may disconnect itself, which clears the stored function
        // while it would still be running.
        auto callback = h->callback;
        callback();
    }
    auto& list = hooks_[phase];
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& h) { return !h.callback; }), list.end());
}

void World::Step(float unscaledDelta) {
    World* previousCurrent = gCurrent;
    gCurrent = this;
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    // The cap applies before the scale: with the default cap, a 1 s hitch at scale 2 gives about
    // 0.667 s of game time, while unscaledTime_ still moves by the full second.
    deltaTime_ = std::min(unscaledDelta, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDelta;

    RunPhase(Phase::Input);
    // What a tap destroyed goes before the physics steps, as what an update destroys goes before the next
    // frame's: a level left by a tap has no step in which its objects meet the next level's.
    FlushDestroys();

    // Unused time carries over. With 0.02 s steps, a 0.05 s frame runs two and leaves 0.01;
    // another 0.05 s frame then has 0.06 and runs three. The small tolerance keeps float rounding
    // from putting off a step that is due, and the check for a positive step length prevents an
    // endless loop. At time scale 0 nothing accumulates.
    fixedAccumulator_ += deltaTime_;
    while (fixedDeltaTime_ > 0 && fixedAccumulator_ >= fixedDeltaTime_ - 1e-5f) {
        fixedAccumulator_ -= fixedDeltaTime_;
        fixedTime_ += fixedDeltaTime_;
        // While this is set, deltaTime() returns the fixed step length, so the same component code
        // works in both kinds of update.
        inFixedStep_ = true;
        RunPendingStarts();
        CallOnActive(&Component::FixedUpdate);
        RunPhase(Phase::FixedUpdate);
        RunPhase(Phase::Physics);
        inFixedStep_ = false;
    }

    // Needed again after the loop: a frame may run no fixed step, and the steps themselves may
    // have activated components.
    RunPendingStarts();
    CallOnActive(&Component::Update);
    RunPhase(Phase::Update);
    routines_->Tick();
    RunPhase(Phase::Routines);
    RunPhase(Phase::Tweens);
    RunPhase(Phase::Animation);
    CallOnActive(&Component::LateUpdate);
    RunPhase(Phase::LateUpdate);
    // Objects destroyed during this frame are gone before the EndOfFrame and Render hooks run.
    FlushDestroys();
    RunPhase(Phase::EndOfFrame);
    // Preferences change in bursts (a wallet paid every tick): write at most once a second, and at
    // once on pause and quit.
    if (Prefs::dirty() && unscaledTime_ - lastPrefsFlush_ >= 1.0f) {
        Prefs::FlushInBackground();
        lastPrefsFlush_ = unscaledTime_;
    }
    RunPhase(Phase::Render);

    // Compacts the frame list once more than 64 slots are empty and they outnumber the filled
    // ones: 200 slots with 101 empty shrink to 99, with 100 empty they stay. It happens here
    // because no walk from this Step is under way, and updateSlot_ must follow each move, since
    // ComponentDeactivated clears the slot it names.
    if (activeTombstones_ > 64 && activeTombstones_ * 2 > active_.size()) {
        size_t w = 0;
        for (size_t r = 0; r < active_.size(); ++r) {
            if (!active_[r]) continue;
            active_[r]->updateSlot_ = static_cast<int>(w);
            active_[w++] = active_[r];
        }
        active_.resize(w);
        activeTombstones_ = 0;
    }
    gCurrent = previousCurrent;
}

void World::RunPendingStarts() {
    // The size is read again on each turn, so components activated by a Start are started in the
    // same pass. Inactive entries are dropped; ComponentActivated queues them again when they come
    // back.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].Get();
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a component that switches itself off and on inside Start is not
        // queued for a second one.
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

// The count is taken up front, so components added during the walk wait for a later one. Indexing
// stays valid if active_ reallocates, and null slots are components deactivated since. Those that
// have not had their Start are passed over.
void World::CallOnActive(void (Component::*hook)()) {
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = active_[i];
        if (c && c->started_) (c->*hook)();
    }
}

// A negative updateSlot_ means the component is not in active_, which prevents a double entry.
// Components without frame hooks skip the list but still get their Start.
void World::ComponentActivated(Component& c) {
    if (c.updateSlot_ < 0 && c.frameHooks_) {
        c.updateSlot_ = static_cast<int>(active_.size());
        active_.push_back(&c);
    }
    if (!c.started_) pendingStart_.emplace_back(&c);
}

void World::ComponentDeactivated(Component& c) {
    if (c.updateSlot_ >= 0) {
        // Emptied rather than erased, so the slots of other components and any walk in progress
        // stay valid.
        active_[static_cast<size_t>(c.updateSlot_)] = nullptr;
        c.updateSlot_ = -1;
        ++activeTombstones_;
    }
}

std::unique_ptr<GameObject> World::NewObject(std::string name) {
    auto go = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    go->creationIndex_ = ++nextObjectIndex_;
    return go;
}

// Takes ownership of the object, so the caller must have given up its own pointer. The parent or
// scene is set before the active state is updated, and a child starts active in the hierarchy only
// as far as its parent is.
void World::Register(GameObject& object, Transform* parent) {
    objects_[object.creationIndex_] = std::unique_ptr<GameObject>(&object);
    if (parent) {
        object.transform_.AttachTo(*parent);
        object.transform_.MarkDirty();
        object.UpdateActiveInHierarchy(parent->gameObject().activeInHierarchy());
    } else {
        RootAdded(object, *activeScene_);
        object.UpdateActiveInHierarchy(true);
    }
}

void World::RootAdded(GameObject& object, Scene& scene) {
    object.scene_ = &scene;
    scene.Add(object);
}

void World::RootRemoved(GameObject& object) {
    // A null scene_ means the object is in no scene list, which makes a repeated removal harmless.
    if (!object.scene_) return;
    object.scene_->Remove(object);
    object.scene_ = nullptr;
}

size_t World::NextTypeSlot() { return gTypeSlots++; }

ComponentIndex& World::IndexFor(size_t slot, Cast cast) const {
    if (slot < indexes_.size() && indexes_[slot]) return *indexes_[slot];
    if (slot >= indexes_.size()) indexes_.resize(slot + 1);
    indexes_[slot] = std::make_unique<ComponentIndex>();
    ComponentIndex& index = *indexes_[slot];
    index.cast = cast;
    // Must come before the walk: Classify tests the indexes listed here, so the new one would
    // otherwise stay empty.
    indexOrder_.push_back(&index);
    // The one walk over the world a type ever costs.
    for (auto& [i, go] : objects_)
        for (auto& c : go->components_) {
            // A component without a record has not been through ComponentAdded yet, which will
            // index it, or has already been removed.
            if (!c->typeRecord_) continue;
            ComponentTypeRecord& record = *c->typeRecord_;
            Classify(record, *c);
            // Inserts into the new index alone, as the older ones already hold this component.
            for (auto& [member, offset] : record.memberOf)
                if (member == &index) IndexInsert(index, *c, offset);
        }
    return index;
}

// Tests a concrete type against just the indexes made since its last check: with checked at 2 and
// four indexes, the casts run for numbers 2 and 3. Later components of that type then reuse the
// stored offsets.
void World::Classify(ComponentTypeRecord& record, Component& c) const {
    for (; record.checked < indexOrder_.size(); ++record.checked) {
        ComponentIndex* index = indexOrder_[record.checked];
        // The offset is fixed for a concrete type, so later components of it need no cast.
        if (void* as = index->cast(&c))
            record.memberOf.emplace_back(index, static_cast<char*>(as) - reinterpret_cast<char*>(&c));
    }
}

void World::IndexInsert(ComponentIndex& index, Component& c, std::ptrdiff_t offset) const {
    index.entries.emplace(std::pair(c.owner_->creationIndex_, c.attachOrder_),
                          std::pair(&c, reinterpret_cast<char*>(&c) + offset));
}

// Needs a fully constructed component with its owner set: typeid must see the final type, and the
// index key uses the owner's creation index.
void World::ComponentAdded(Component& c) {
    c.attachOrder_ = ++nextComponentIndex_;
    auto& slot = typeRecords_[&typeid(c)];
    if (!slot) slot = std::make_unique<ComponentTypeRecord>();
    c.typeRecord_ = slot.get();
    Classify(*slot, c);
    for (auto& [index, offset] : slot->memberOf) IndexInsert(*index, c, offset);
}

// Must run while the owner still exists, because the key is rebuilt from it. Clearing typeRecord_
// makes a second call do nothing.
void World::ComponentRemoved(Component& c) {
    if (!c.typeRecord_) return;
    auto key = std::pair(c.owner_->creationIndex_, c.attachOrder_);
    for (auto& [index, offset] : c.typeRecord_->memberOf) index->entries.erase(key);
    c.typeRecord_ = nullptr;
}

void World::QueueDestroy(GameObject& object) {
    if (tearingDown_ || object.destroyQueued_) return;
    object.destroyQueued_ = true;
    destroyObjects_.emplace_back(&object);
}

// The flag stops double queueing and hides the component from type queries at once, although it
// lives until the next flush.
void World::QueueDestroy(Component& component) {
    if (tearingDown_ || component.destroyQueued_) return;
    component.destroyQueued_ = true;
    destroyComponents_.emplace_back(&component);
}

void World::FlushDestroys() {
    // Destroying can queue more destroys (OnDestroy of one object destroying another): drain all.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The batch is moved out first, since OnDestroy may append to the queue during the loop.
        // Get is checked because an entry may have died earlier in the same flush.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& c : components)
            if (auto* p = c.Get()) DestroyNow(*p);
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& o : objects)
            if (auto* p = o.Get()) DestroyNow(*p);
    }
}

// Stops the component's routines, then pairs OnEnable with OnDisable, then calls OnDestroy if it
// ever awoke. The enabled flag is cleared before OnDisable so that the pairing happens once.
void World::DestroyNow(Component& c) {
    if (c.destroyed()) return;
    GameObject& owner = *c.owner_;
    if (routines_) routines_->StopAll(&c);
    if (c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        ComponentDeactivated(c);
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    c.life_->alive = false;
    ComponentRemoved(c);
    auto& list = owner.components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            // Keeps the component alive until ComponentsChanged has seen the shortened list; it is
            // freed on leaving this block, after which c must not be used.
            auto keep = std::move(*it);
            list.erase(it);
            owner.ComponentsChanged();
            break;
        }
}

void World::DestroyTree(GameObject& object, bool) {
    std::vector<GameObject*> tree;
    object.VisitHierarchy(true, [&](const GameObject& go) {
        tree.push_back(const_cast<GameObject*>(&go));
        return true;
    });
    // Three passes over the tree: OnDestroy runs while the whole tree is still in place, then
    // everything is marked dead and leaves the indexes, and last the memory is freed. Merging them
    // would let an OnDestroy meet relatives that are already gone.
    for (auto* go : tree)
        for (auto& c : go->components_)
            if (c->awoken_ && !c->destroyed()) c->OnDestroy();
    for (auto* go : tree) {
        for (auto& c : go->components_) {
            c->life_->alive = false;
            ComponentRemoved(*c);
        }
        go->life_->alive = false;
    }
    object.transform_.DetachFromParent();
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* go = *it;
        go->transform_.children_.clear();
        objects_.erase(go->creationIndex_);
    }
}

void World::DestroyNow(GameObject& object) {
    if (object.destroyed()) return;
    // Set early, so a handler that asks to destroy this object again does not queue it.
    object.destroyQueued_ = true;
    if (object.activeInHierarchy_) {
        Transform* p = object.transform_.parent();
        object.UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
    }
    DestroyTree(object, true);
}

Scene& World::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(*this, name));
    return *scenes_.back();
}

Scene* World::GetScene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name() == name && s.get() != persistentScene_) return s.get();
    return nullptr;
}

void World::SetActiveScene(Scene& scene) { activeScene_ = &scene; }

std::vector<Scene*> World::scenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s.get() != persistentScene_) out.push_back(s.get());
    return out;
}

// Does nothing for the persistent scene. Otherwise the scene reference is dead on return, as the
// list owned it.
void World::UnloadScene(Scene& scene) {
    if (&scene == persistentScene_) return;
    auto roots = scene.roots();
    for (auto* r : roots)
        if (!r->destroyed()) DestroyNow(*r);
    scene.loaded_ = false;
    // The active scene must not dangle, so the oldest other ordinary scene takes over, or a new
    // empty one when none is left.
    Scene* fallback = nullptr;
    for (auto& s : scenes_)
        if (s.get() != &scene && s.get() != persistentScene_) {
            fallback = s.get();
            break;
        }
    if (!fallback) fallback = &CreateScene("Untitled");
    if (activeScene_ == &scene) activeScene_ = fallback;
    scenes_.remove_if([&](auto& s) { return s.get() == &scene; });
}

Scene& World::persistentScene() {
    if (!persistentScene_) persistentScene_ = &CreateScene("DontDestroyOnLoad");
    return *persistentScene_;
}

// Moves the whole tree: scenes list root objects, so a child cannot be kept without its root.
void World::DontDestroyOnLoad(GameObject& object) {
    Transform* root = object.transform().root();
    MoveToScene(root->gameObject(), persistentScene());
}

void World::MoveToScene(GameObject& object, Scene& scene) {
    if (object.transform().parent()) object.transform().SetParent(nullptr, true);
    RootRemoved(object);
    RootAdded(object, scene);
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& [index, go] : objects_)
        if (!go->destroyed()) out.push_back(go.get());
    return out;
}

GameObject* World::Find(const std::string& name) const {
    for (auto& [index, go] : objects_)
        if (!go->destroyed() && go->activeInHierarchy() && go->name() == name) return go.get();
    return nullptr;
}

// Components hear first, then listeners, and the flush comes last so that whatever either stored
// is included.
void World::SendApplicationPause(bool paused) {
    for (auto* go : AllObjects())
        for (auto& c : go->components_)
            if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    applicationPause.Invoke(paused);
    // The application may be killed while paused: what was stored must be on disk now.
    if (paused) Prefs::Flush();
}

void World::SendApplicationFocus(bool focused) {
    for (auto* go : AllObjects())
        for (auto& c : go->components_)
            if (c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
    applicationFocus.Invoke(focused);
}

void World::Quit() {
    if (quitRequested_) return;
    // Set first, so a handler calling Quit again returns at once. Run checks it between frames, so
    // the current Step still finishes.
    quitRequested_ = true;
    for (auto* go : AllObjects())
        for (auto& c : go->components_)
            if (c->isActiveAndEnabled()) c->OnApplicationQuit();
    applicationQuitting.Invoke();
    Prefs::Flush();
}

}  // namespace engine
