#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <any>
#include <chrono>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class RoutineRunner;
class IInjector;

// Where engine layers hook into the frame. Order of one frame:
// Input, fixed steps (FixedUpdate, Physics) as many as the elapsed time needs, Update (components, then
// per-frame services), Routines, Tweens, Animation (animators sample their poses), LateUpdate
// (components, then late services), EndOfFrame (deferred destroys), Render.
enum class Phase { Input, FixedUpdate, Physics, Update, Routines, Tweens, Animation, LateUpdate, EndOfFrame, Render };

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
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* go : AllObjects()) {
            if (!includeInactive && !go->activeInHierarchy()) continue;
            for (auto* c : go->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    GameObject* Find(const std::string& name) const;

    // Time.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }
    float time() const { return time_; }
    float unscaledTime() const { return unscaledTime_; }
    float fixedTime() const { return fixedTime_; }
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

private:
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

    std::vector<Component*> active_;  // enabled components on active objects, in activation order
    size_t activeTombstones_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;

    std::unique_ptr<RoutineRunner> routines_;

    float deltaTime_ = 0, unscaledDeltaTime_ = 0, fixedDeltaTime_ = 0.02f;
    float time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, fixedAccumulator_ = 0;
    float timeScale_ = 1, maximumDeltaTime_ = 0.3333333f;
    float lastPrefsFlush_ = 0;
    long frameCount_ = 0;
    bool inFixedStep_ = false;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
    std::chrono::steady_clock::time_point startedAt_;
    World* previous_ = nullptr;
};

}  // namespace engine
