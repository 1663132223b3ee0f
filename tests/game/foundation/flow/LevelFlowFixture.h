#pragma once

#include "game/construction/flow/LevelArea.h"
#include "tests/game/economy/MoneyCaseRewardsStandIn.h"
#include "tests/game/input/InputProviderStandIn.h"

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/foundation/app/AppSignals.h"
#include "game/foundation/app/Splash.h"
#include "game/modules/GameBaseInstaller.h"
#include "game/construction/flow/LevelCompletingZone.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/pools/UniversalPool.h"
#include "game/foundation/save/Saveable.h"
#include "game/foundation/values/CoroutineProvider.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/input/InputSignals.h"
#include "game/rewards/leveling/IPlayerLevelingSystem.h"
#include "game/ui/windows/IUIFactory.h"
#include "game/input/IInputProvider.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace flowtest {

using namespace game;

// Opens windows straight from their registered component types, without templates or canvas.
class WindowsStandIn : public IUIFactory {
public:
    // Keeps a reference to the container, which has to outlive this object; the container is used
    // to inject the window components created later.
    explicit WindowsStandIn(engine::di::Container& container) : container_(container) {}

    // Skips windows that are destroyed or already closing, so a window leaves the list as soon as
    // it begins to close. The rest come in order of creation, which the tests rely on when they
    // compare names.
    std::vector<Window*> OpenedWindows() const override {
        std::vector<Window*> out;
        for (auto& w : windows_)
            if (auto* window = w.Get(); window && !window->IsClosing()) out.push_back(window);
        return out;
    }
    Window* CreateWindowNamed(const std::string& typeName, UIRootType, bool,
                              const std::function<Window*(engine::GameObject&)>& pick) override {
        // Recorded before the hook and the type lookup, so the name is in the list even when the
        // creation then throws.
        created.push_back(typeName);
        if (onCreate) onCreate(typeName);
        // The type is found by its registered name; one that is unknown or has no factory throws
        // instead of giving the caller a null window.
        const auto* info = engine::TypeRegistry::Find(typeName);
        if (!info || !info->factory) throw std::logic_error("no window type " + typeName);
        auto* go = engine::GameObject::Create(typeName);
        go->AddComponent(info->factory(), [this](engine::Component& c) { container_.Inject(c); });
        Window* window = pick(*go);
        // Stored before Show, so the window already counts as opened for code that runs while it
        // is being shown.
        windows_.emplace_back(window);
        window->Show();
        return window;
    }
    // Returns the first open window, in order of creation, that is a T or derives from it, and
    // null when there is none.
    template <class T>
    T* Open() const {
        for (auto* w : OpenedWindows())
            if (auto* t = dynamic_cast<T*>(w)) return t;
        return nullptr;
    }
    // These are object names, equal to the type names because CreateWindowNamed names the object
    // after the type.
    std::vector<std::string> OpenNames() const {
        std::vector<std::string> out;
        for (auto* w : OpenedWindows()) out.push_back(w->gameObject().name());
        return out;
    }

    std::vector<std::string> created;
    std::function<void(const std::string&)> onCreate;

private:
    engine::di::Container& container_;
    std::vector<engine::Ref<Window>> windows_;
};

struct SplashStandIn : ISplash {
    void Initialize() override {}
    void Show() override { log.push_back("splash on"); }
    void Hide() override { log.push_back("splash off"); }
    std::vector<std::string> log;
};

struct PoolStandIn : IUniversalPool {
    explicit PoolStandIn(std::vector<std::string>& log) : log(log) {}
    void ClearAll() override { log.push_back("pools cleared"); }
    void RefillAll() override { log.push_back("pools refilled"); }
    std::vector<std::string>& log;
};

// Two separate totals, not a balance: an enable does not lower the number of disables.
struct InputRegistryStandIn : IInputDisableRegistry {
    void RegisterEnable() override { ++enables; }
    void RegisterDisable() override { ++disables; }
    int enables = 0;
    int disables = 0;
};

// The pointer as the home window hears it.
using InputStandIn = unittest::InputProviderStandIn;

// The player level as the level bar reads it; it never changes here.
struct PlayerLevelStandIn : IPlayerLevelingSystem {
    int Level() const override { return 1; }
    int ExperienceProgress() const override { return 0; }
    int ExperienceGoal() const override { return 100; }
    engine::Event<int, int>& ExperienceProgressUpdated() override { return progress; }
    engine::Event<int, int>& LevelUpdated() override { return level; }
    engine::Event<int, int> progress, level;
};

struct SchedulerStandIn : ISaveScheduler {
    void ScheduleSave() override { ++requests; }
    int requests = 0;
};

// The game base installed over stand-ins for windows, splash, input blocking and pools, on three
// small level areas, each with a completion zone; the real level services, wallets and input provider.
class LevelFlowFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(std::filesystem::path(STOREYLINE_FIXTURES_DIR) / "flow");
        // Drops templates cached under the earlier root, so that paths resolve inside the flow
        // fixtures. TearDown does the same in the other direction.
        engine::Resources::ClearCache();
        // Wallets and stored flags write preferences: keep them out of the real data folder.
        dataDir_ = std::filesystem::temp_directory_path() / ("storeyline-flow-" + std::to_string(::getpid()));
        // The folder name carries the process id, so test processes running side by side do not
        // share preferences.
        std::filesystem::create_directories(dataDir_);
        previousDataDir_ = engine::Files::PersistentDataPath();
        engine::Files::SetPersistentDataPath(dataDir_);
        // Has to follow the change of the data path, so that the wipe is aimed at the temporary
        // folder; it gives each test an empty start.
        engine::Prefs::DeleteAll();

        // Reads the areas at this point, so a derived fixture has to change them in its
        // constructor. "AreaOne" becomes a level of that name with the template "Levels/AreaOne".
        for (const auto& name : areas)
            order.MainLevels.push_back(LevelConfig{name, engine::TemplateRef{"Levels/" + name}});
        // Seconds, kept short but well above one frame of 0.02 s, so that a test can stop just
        // before a delay ends and step past it.
        delays.Complete = 1.5f;
        delays.Fail = 1.0f;
        delays.LevelChanging = 0.5f;

        bus = &engine::di::InstallSignalBus(container);
        bus->DeclareSignal<GameSceneLoaded>();
        // Declared by the input module in the game; the level-end windows block input while open.
        bus->DeclareSignal<DisableInput>();
        bus->DeclareSignal<EnableInput>();
        container.BindInstance(order);
        container.BindInstance(delays);
        container.Bind<ISaveableRegistry>().FromInstance(saveables);
        container.Bind<ISaveScheduler>().FromInstance(scheduler);
        routineHost = engine::GameObject::Create("Routines")->AddComponent<CoroutineProvider>();
        container.Bind<ICoroutineProvider>().FromInstance(*routineHost);
        container.Bind<IUIFactory>().FromInstance(windows);
        container.Bind<ISplash>().FromInstance(splash);
        container.Bind<IInputDisableRegistry>().FromInstance(inputBlocks);
        container.Bind<IUniversalPool>().FromInstance(pool);
        container.Bind<IInGameCurrencyWallet<MoneyCurrency>>().FromInstance(money);
        container.Bind<IInGameCurrencyWallet<KeysCurrency>>().FromInstance(keys);
        container.Bind<IInputProvider>().FromInstance(input);
        container.Bind<IMoneyCaseRewardProvider>().FromInstance(moneyCases);
        container.Bind<IPlayerLevelingSystem>().FromInstance(static_cast<IPlayerLevelingSystem&>(playerLevel));

        // Last chance to add bindings before the installer and the start of the container.
        BindExtras();
        GameBaseInstaller installer;
        installer.Install(container);
        container.Start();
        // Stands for the loading of saves with no record present. A service refused by
        // PrepareOnStart stays unprepared until the test prepares it.
        for (auto* s : saveables.Saveables())
            if (PrepareOnStart(*s)) s->PrepareInitial();

        // Created once the services are started and prepared, with one frame to start in before
        // the test fires its first signal.
        host = container.InstantiateComponentOnNewGameObject<LevelInstanceParent>("LevelHost");
        Frames(1);
    }
    void TearDown() override {
        engine::Resources::SetRoot(previousRoot_);
        engine::Resources::ClearCache();
        // Wipes the preferences while the path still points to the temporary folder; restoring the
        // path first would aim this at the real data.
        engine::Prefs::DeleteAll();
        engine::Files::SetPersistentDataPath(previousDataDir_);
        std::filesystem::remove_all(dataDir_);
    }

    // Runs inside SetUp after the common bindings, so an override may use the bus and the
    // container but not the host, which is still null.
    virtual void BindExtras() {}
    // Which saved services have their state at start; the others wait for the test.
    virtual bool PrepareOnStart(ISaveable&) { return true; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    // Adding 0.5 rounds the quotient to the nearest frame, since float division may land just
    // under a whole number. The extra frame carries time past the limit: 0.5 s gives 25 + 1 = 26
    // frames, or 0.52 s.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f) + 1); }
    // One frame lets a window that just opened start listening, as any frame of play would.
    void Press() {
        Frames(1);
        input.down.Invoke({500, 500});
    }

    LevelProvider& levels() { return container.Resolve<LevelProvider>(); }
    AttemptProvider& attempts() { return container.Resolve<AttemptProvider>(); }
    // Gives "none" when no area is built, so tests can compare names without checking for null.
    std::string AreaName() const {
        auto* area = host->Level();
        return area ? area->gameObject().name() : "none";
    }
    // Null when there is no area or the area has no zone.
    LevelCompletingZone* Zone() const {
        auto* area = host->Level();
        return area ? area->gameObject().GetComponentInChildren<LevelCompletingZone>() : nullptr;
    }
    // From the home screen into play.
    void Play() {
        // Two frames in all: one inside Press, so that the home window listens, and one after it,
        // in which the in-level windows open.
        Press();
        Frames(1);
    }

    std::vector<std::string> areas{"AreaOne", "AreaTwo", "AreaThree"};
    engine::World world;
    engine::di::Container container{&world};
    engine::di::SignalBus* bus = nullptr;
    LevelsOrder order;
    LevelDelays delays;
    SaveableRegistry saveables;
    SchedulerStandIn scheduler;
    CoroutineProvider* routineHost = nullptr;
    WindowsStandIn windows{container};
    SplashStandIn splash;
    InputRegistryStandIn inputBlocks;
    InputStandIn input;
    unittest::MoneyCaseRewardsStandIn moneyCases;
    PlayerLevelStandIn playerLevel;
    // Must stay above the pool, which binds a reference to it when constructed.
    std::vector<std::string> poolLog;
    PoolStandIn pool{poolLog};
    MoneyWallet money;
    KeysWallet keys;
    LevelInstanceParent* host = nullptr;

private:
    // Global settings as SetUp found them, kept for TearDown to restore.
    std::filesystem::path previousRoot_;
    std::filesystem::path dataDir_;
    std::filesystem::path previousDataDir_;
};

}  // namespace flowtest
