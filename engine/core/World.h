#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <any>
#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class RoutineRunner;
class IInjector;

// Where engine layers hook into the frame. Order of one frame:
// Input, fixed steps (FixedUpdate, Physics) as many as the elapsed time needs, Update (components, then
// per-frame services), Routines, Tweens, Animation (animators sample their poses), LateUpdate
// (components, then late services), EndOfFrame (deferred destroys), Render.
enum class Phase { Input, FixedUpdate, Physics, Update, Routines, Tweens, Animation, LateUpdate, EndOfFrame, Render };

// The components of one queried type in a world, with each one's pointer as that type.
struct ComponentIndex {
    using Cast = void* (*)(Component*);
    Cast cast;
    // (object creation index, component attach order) keeps the order of a walk over the world.
    std::map<std::pair<unsigned long, unsigned long>, std::pair<Component*, void*>> entries;
};
// Which indexes hold one concrete component type, and at what offset it converts to each.
struct ComponentTypeRecord {
    std::vector<std::pair<ComponentIndex*, std::ptrdiff_t>> memberOf;
    size_t checked = 0;  // indexes of the world tested so far, in creation order
};

// One running game: its scenes and objects, its clock, and the engine services attached to it. Exactly
// one world is current at a time; creating one makes it current.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // Runs one frame of unscaledDelta real seconds.
    void Step(float unscaledDelta);
    void Run(int frames, float unscaledDelta) {
        for (int i = 0; i < frames && !quitRequested_; ++i) Step(unscaledDelta);
    }

    // Hooks a callback into a phase; lower order runs first, equal orders in the order added.
    [[nodiscard]] Connection OnPhase(Phase phase, int order, std::function<void()> callback);

    // Engine services attached to this world (physics, tweens, input...), made on first use and
    // destroyed after the scenes, newest first.
    template <class T>
    T& Service() {
        auto key = std::type_index(typeid(T));
        auto it = services_.find(key);
        if (it == services_.end()) {
            auto holder = std::make_shared<T>(*this);
            T* raw = holder.get();
            services_[key] = raw;
            serviceOwners_.push_back(std::move(holder));
            return *raw;
        }
        return *static_cast<T*>(it->second);
    }
    template <class T>
    T* FindService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Scenes. The persistent scene holds objects kept across scene loads.
    Scene& CreateScene(const std::string& name);
    Scene* GetScene(const std::string& name) const;
    Scene& activeScene() const { return *activeScene_; }
    void SetActiveScene(Scene& scene);
    // Destroys every object of the scene now and forgets it.
    void UnloadScene(Scene& scene);
    std::vector<Scene*> scenes() const;
    Scene& persistentScene();
    void DontDestroyOnLoad(GameObject& object);
    // Moves a root object to another scene.
    void MoveToScene(GameObject& object, Scene& scene);

    // Every live object in creation order.
    std::vector<GameObject*> AllObjects() const;
    // Components of type T (a class or an interface) in object creation order, then component order; those on
    // inactive objects only when asked for. Disabled components count. Each type keeps an index of its
    // components, so a query costs what the type holds, not what the world holds.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitIndex(TypeSlot<T>(), &CastTo<T>, includeInactive, [&](void* c) {
            out.push_back(static_cast<T*>(c));
            return true;
        });
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitIndex(TypeSlot<T>(), &CastTo<T>, includeInactive, [&](void* c) {
            found = static_cast<T*>(c);
            return false;
        });
        return found;
    }
    GameObject* Find(const std::string& name) const;

    // Time. The clocks add up in double precision, so long runs do not drift; they are read as float.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }
    float time() const { return static_cast<float>(time_); }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    double timeAsDouble() const { return time_; }
    double unscaledTimeAsDouble() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    float realtimeSinceStartup() const;
    // Caps the fixed steps of one frame, so a long hitch does not spiral.
    void SetMaximumDeltaTime(float s) { maximumDeltaTime_ = s; }

    // Application settings and events.
    int targetFrameRate = -1;
    bool runInBackground = false;
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // Tells every component and listener that the application quits, then stops Run.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    // True while the world destroys its objects for good; the services bound around it may be gone.
    bool tearingDown() const { return tearingDown_; }
    Event<bool> applicationPause;
    Event<bool> applicationFocus;
    Event<> applicationQuitting;

    RoutineRunner& routines() { return *routines_; }

    // Used by GameObject and Component; not for game code.
    void Register(GameObject& object, Transform* parent);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void ComponentActivated(Component& c);
    void ComponentDeactivated(Component& c);
    void RootAdded(GameObject& object, Scene& scene);
    void RootRemoved(GameObject& object);
    std::unique_ptr<GameObject> NewObject(std::string name);
    void ComponentAdded(Component& c);
    void TagChanged() { ++tagVersion_; }
    // Bumps whenever an object's tag changes, for caches that select by tag.
    unsigned long tagVersion() const { return tagVersion_; }

private:
    using Cast = ComponentIndex::Cast;
    template <class T>
    static void* CastTo(Component* c) {
        return dynamic_cast<T*>(c);
    }
    // A small number per queried type, shared by all worlds, so looking an index up compares no type names.
    static size_t NextTypeSlot();
    template <class T>
    static size_t TypeSlot() {
        static const size_t slot = NextTypeSlot();
        return slot;
    }
    ComponentIndex& IndexFor(size_t slot, Cast cast) const;
    void Classify(ComponentTypeRecord& record, Component& c) const;
    void IndexInsert(ComponentIndex& index, Component& c, std::ptrdiff_t offset) const;
    void ComponentRemoved(Component& c);
    template <class F>
    void VisitIndex(size_t slot, Cast cast, bool includeInactive, const F& visit) const {
        for (auto& [key, entry] : IndexFor(slot, cast).entries) {
            Component* c = entry.first;
            if (c->destroyQueued_ || c->destroyed()) continue;
            if (!includeInactive && !c->owner_->activeInHierarchy()) continue;
            if (!visit(entry.second)) return;
        }
    }

    struct PhaseHook {
        unsigned long id;
        int order;
        unsigned long seq;
        std::function<void()> callback;
    };
    void RunPhase(Phase phase);
    void RunPendingStarts();
    void CallOnActive(void (Component::*hook)());
    void FlushDestroys();
    void DestroyTree(GameObject& object, bool deactivate);

    std::map<Phase, std::vector<PhaseHook>> hooks_;
    std::shared_ptr<bool> hooksAlive_ = std::make_shared<bool>(true);
    unsigned long nextHookId_ = 0;

    std::map<std::type_index, void*> services_;
    std::vector<std::shared_ptr<void>> serviceOwners_;

    std::list<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;

    std::map<unsigned long, std::unique_ptr<GameObject>> objects_;  // by creation index
    unsigned long nextObjectIndex_ = 0;

    // Indexes by type slot, made on the first query of a type; records by concrete type (its type_info's
    // address), saying which indexes hold that type.
    mutable std::vector<std::unique_ptr<ComponentIndex>> indexes_;
    mutable std::vector<ComponentIndex*> indexOrder_;
    mutable std::unordered_map<const void*, std::unique_ptr<ComponentTypeRecord>> typeRecords_;
    unsigned long nextComponentIndex_ = 0;
    unsigned long tagVersion_ = 0;

    std::vector<Component*> active_;  // enabled components with frame hooks on active objects, in activation order
    size_t activeTombstones_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;

    std::unique_ptr<RoutineRunner> routines_;

    float deltaTime_ = 0, unscaledDeltaTime_ = 0, fixedDeltaTime_ = 0.02f;
    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
    float fixedAccumulator_ = 0;
    float timeScale_ = 1, maximumDeltaTime_ = 0.3333333f;
    double lastPrefsFlush_ = 0;
    long frameCount_ = 0;
    bool inFixedStep_ = false;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
    std::chrono::steady_clock::time_point startedAt_;
    World* previous_ = nullptr;
};

}  // namespace engine
