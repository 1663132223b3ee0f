// The save of the game's per-level object states, 200 objects per level, through the real level state
// saver: the main-thread cost of a save (request + snapshot) with 1 and with 100 levels played, which
// must not grow with the levels that are not being played (1000 shows what is left: one small map
// entry per level); the worker's cost (encode + encrypt + read back + commit); and the load at start.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/construction/flow/LevelArea.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/levelstate/LevelStateSaver.h"
#include "game/foundation/save/Bson.h"
#include "game/foundation/save/SaveContext.h"
#include "game/foundation/save/SaveInjector.h"
#include "game/foundation/save/SavePipeline.h"
#include "game/foundation/save/SaveScheduler.h"
#include "game/foundation/save/SaveTypes.h"
#include "game/foundation/save/Saver.h"
#include "game/foundation/save/Serialization.h"
#include "game/foundation/values/ApplicationEventsTracker.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace game;

struct BenchBuildingState : LevelSaveableState {
    int Floors = 0;
    float Progress = 0;
    bool Completed = false;
    std::string Design;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Floors", &BenchBuildingState::Floors);
        r.Field("Progress", &BenchBuildingState::Progress);
        r.Field("Completed", &BenchBuildingState::Completed);
        r.Field("Design", &BenchBuildingState::Design);
    }
};
// Constructed during static initialisation, so the state type is registered before a benchmark
// builds a Game or parses a save.
const SaveTypeRegistration<LevelSaveableState, BenchBuildingState> state("Storeyline.Bench.BuildingState, Storeyline.Bench");

constexpr int kObjects = 200;
// The index in the front part keeps the ids distinct, and the result is the same on each call, so
// a building has the same id in every level, stored or live.
std::string Id(int i) { return "Building_" + std::to_string(i) + "_3f2c8a4e-1b7d-4e0a-9c55-7d1e2b6f9a0" + std::to_string(i % 10); }
// Derives each field from the index alone, so repeated runs save the same data. For i = 100 this
// gives 4 floors, progress 0.5, not completed (100 % 3 is 1) and "Design_2". Callers may pass i +
// level, so the index can exceed kObjects and progress can exceed 1: level 99 with object 199
// gives 298 / 200 = 1.49.
BenchBuildingState StateOf(int i) {
    BenchBuildingState s;
    s.Floors = i % 12;
    s.Progress = static_cast<float>(i) / kObjects;
    s.Completed = i % 3 == 0;
    s.Design = "Design_" + std::to_string(i % 7);
    return s;
}

class BenchBuilding : public LevelSaveable<BenchBuildingState> {
public:
    BenchBuildingState Serialize() override { return state; }
    void Deserialize(const BenchBuildingState& s) override { state = s; }
    BenchBuildingState state;
};

// The move calls do nothing, so the current level changes only when number is assigned.
// CurrentLevel is null, which leaves the number as all this provider tells about a level.
struct BenchLevels : ILevelProvider {
    int CurrentLevelNumber() const override { return number; }
    std::shared_ptr<const Level> CurrentLevel() const override { return nullptr; }
    void MoveToNext() override {}
    void MoveTo(int) override {}
    void PrepareLevel() override {}
    int number = 1;
};

struct BuildingsAreaFactory : ILevelAreaFactory {
    explicit BuildingsAreaFactory(engine::di::Container& c) : container(c) {}
    // Builds the live level: one root under parent with kObjects children. The components are made
    // through the container so that they get their injected dependencies, then each building
    // receives the id and state of its index.
    LevelArea* Create(const engine::TemplateRef& levelArea, engine::Transform* parent) override {
        auto* root = engine::GameObject::Create(levelArea.path, parent);
        auto* area = container.InstantiateComponent<LevelArea>(*root);
        for (int i = 0; i < kObjects; ++i) {
            auto* go = engine::GameObject::Create("Building", &root->transform());
            auto* building = container.InstantiateComponent<BenchBuilding>(*go);
            building->SetId(Id(i));
            building->state = StateOf(i);
        }
        return area;
    }
    engine::di::Container& container;
};

// Keeps the last snapshot as the worker does while it encodes, so every save meets shared states.
class HoldingWorker : public ISaveWorker {
public:
    void Write(std::shared_ptr<const SaveData> data) override { last = std::move(data); }
    std::shared_ptr<const SaveData> last;
};

// The game with `played` levels behind it: the one being played and the stored states of the others.
struct Game {
    // Wires the save system in dependency order: signals are declared and interfaces bound before
    // the container starts, stored levels are loaded before the live one is created, and the disk
    // folder comes last. The bound instances are members of this struct, so the container must not
    // be used after the Game is gone.
    explicit Game(int played) {
        engine::Log::SetLevel(engine::LogLevel::Warning);
        Serialization::Override(1, 1);
        engine::di::InstallSignalBus(container);
        DeclareLevelSignals(container.Resolve<engine::di::SignalBus>());
        container.Resolve<engine::di::SignalBus>().DeclareSignal<LevelSaveableUpdated>();
        container.Bind<ISaveableRegistry>().FromInstance(static_cast<ISaveableRegistry&>(registry));
        container.Bind<ISaveScheduler>().FromInstance(static_cast<ISaveScheduler&>(scheduler));
        container.Bind<ILevelProvider>().FromInstance(static_cast<ILevelProvider&>(levels));
        container.BindInterfacesTo<Provider<LevelInstanceParent>, IProvider<LevelInstanceParent>,
                                   IRegistry<LevelInstanceParent>>()
            .AsSingle();
        container.Bind<IApplicationEventsTracker>().FromInstance(static_cast<IApplicationEventsTracker&>(*tracker));
        container.Bind<LevelStateSaver>().AsSingle();
        container.Bind<ILevelAreaFactory>().FromInstance(static_cast<ILevelAreaFactory&>(factory));
        container.Start();
        injector.AutoRegisterSaves();
        context.ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);

        LevelStateSave stored;
        // Fills levels 1 to played - 1 and leaves the last for the live level. With played = 1
        // nothing is stored; with 100 it is 99 levels of 200 objects, 19,800 states. Adding the
        // level to the index makes the same object differ between levels.
        for (int level = 1; level < played; ++level)
            for (int i = 0; i < kObjects; ++i)
                stored.LevelsState[level].SaveableStates[Id(i)] = std::make_shared<BenchBuildingState>(StateOf(i + level));
        saver().Deserialize(stored, SaveNow());
        host = container.InstantiateComponent<LevelInstanceParent>(*engine::GameObject::Create("LevelHost"));
        world.Step(0.02f);
        // The number must be in place before CreateLevel and LevelReadyToStart, so that whoever
        // asks the provider from then on sees the level being played and not the initial 1.
        levels.number = played;
        host->CreateLevel(LevelConfig{"Current", {"Levels/Current"}});
        container.Resolve<engine::di::SignalBus>().Fire(LevelReadyToStart{});
        world.Step(0.02f);
        std::filesystem::create_directories(folder);
    }
    ~Game() { std::filesystem::remove_all(folder); }
    LevelStateSaver& saver() { return container.Resolve<LevelStateSaver>(); }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("storeyline-bench-save-" + std::to_string(::getpid()));
    // Members are built in this order and destroyed in reverse. The world comes first because the
    // container takes its address and the tracker's object is created in it; the scheduler needs
    // the context, worker and saver above it, and files needs folder.
    engine::World world;
    engine::di::Container container{&world};
    SaveableRegistry registry;
    SaveInjector injector;
    game::Saver saverOfAll{registry, injector};
    SaveContext context;
    HoldingWorker worker;
    SaveScheduler scheduler{context, worker, saverOfAll};
    BenchLevels levels;
    ApplicationEventsTracker* tracker = engine::GameObject::Create("Tracker")->AddComponent<ApplicationEventsTracker>();
    BuildingsAreaFactory factory{container};
    LevelInstanceParent* host = nullptr;
    SavePacker packer;
    SaveParser parser;
    SaveConverter converter;
    SavePipeline pipeline{packer, converter, parser};
    LocalSaveWorker files{folder};
};

// One world at a time: the engine's objects live in the current one.
Game& GameWith(int played) {
    // The benchmark library may call a benchmark function several times while it settles on an
    // iteration count. Keeping the last Game avoids rebuilding it for each call with the same
    // count, and benchmarks in a row with the same count share it too. The initial 0 matches no
    // registered argument, so the first call builds.
    static std::unique_ptr<Game> game;
    static int made = 0;
    if (made != played) {
        // The old game must go before the new one is made. Both use the same folder, named after
        // the process id, so a later destructor would delete the directory the new constructor had
        // just created; two worlds would also be alive at once.
        game.reset();
        game = std::make_unique<Game>(played);
        made = played;
    }
    return *game;
}

void BM_MainThreadScheduleAndSnapshot(benchmark::State& st) {
    auto& g = GameWith(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        // One iteration is ten requests followed by one LateTick, so the reported time covers all
        // eleven calls and not a single request.
        for (int i = 0; i < 10; ++i) g.scheduler.ScheduleSave();
        g.scheduler.LateTick();
        benchmark::DoNotOptimize(g.worker.last);
    }
    // Read after the loop, as the worker holds no snapshot until a save has reached it. The
    // reference cast throws if the first component is not the level state record.
    auto& record = dynamic_cast<const LevelStateSave&>(*g.worker.last->Result->Components.at(0));
    st.counters["levels"] = static_cast<double>(record.LevelsState.size());
}
BENCHMARK(BM_MainThreadScheduleAndSnapshot)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_WorkerEncodeEncryptReadBackWrite(benchmark::State& st) {
    auto& g = GameWith(static_cast<int>(st.range(0)));
    // The snapshot is taken once, outside the timing, so the loop measures only what is done with
    // it afterwards.
    auto data = g.saverOfAll.CreateSave();
    size_t bytes = 0;
    for (auto _ : st) {
        engine::Json object = g.parser.ToJson(*data->Result);
        std::string packed = g.packer.Pack(object);
        // Unpacking, both BSON conversions and the comparison all count towards the time. Passing
        // the outcome to DoNotOptimize keeps the compiler from dropping them.
        benchmark::DoNotOptimize(bson::FromJson(g.packer.Unpack(packed)) == bson::FromJson(object));
        bytes = packed.size();
        g.files.Write(packed, {});
    }
    st.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WorkerEncodeEncryptReadBackWrite)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& st) {
    auto& g = GameWith(static_cast<int>(st.range(0)));
    // The file is written once before timing starts; each iteration then loads that same file
    // through the pipeline.
    g.files.Write(g.packer.Pack(g.parser.ToJson(*g.saverOfAll.CreateSave()->Result)), {});
    for (auto _ : st) {
        auto result = g.pipeline.GetSaveModel(g.files);
        if (result.IsEmpty()) st.SkipWithError("the save did not load");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_Load)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
