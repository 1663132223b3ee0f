// The save of a realistic state: 10 levels of per-level records with 200 object states each.
// Main-thread cost (request + snapshot), worker cost (encode + encrypt + commit), and load time.
#include "engine/core/Log.h"
#include "game/foundation/save/SaveContext.h"
#include "game/foundation/save/SaveInjector.h"
#include "game/foundation/save/SavePipeline.h"
#include "game/foundation/save/SaveScheduler.h"
#include "game/foundation/save/SaveTypes.h"
#include "game/foundation/save/Saver.h"
#include "game/foundation/save/Serialization.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

struct BenchState {
    static constexpr bool savePolymorphic = true;
    virtual ~BenchState() = default;
    template <class R>
    static void Reflect(R&) {}
};
struct BenchBuildingState : BenchState {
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
struct BenchLevel {
    std::map<std::string, std::shared_ptr<BenchState>> SaveableStates;
    template <class R>
    static void Reflect(R& r) {
        r.Field("SaveableStates", &BenchLevel::SaveableStates);
    }
};
struct BenchLevelsRecord : game::ISaveComponent {
    std::map<int, BenchLevel> LevelsState;
    template <class R>
    static void Reflect(R& r) {
        r.Field("LevelsState", &BenchLevelsRecord::LevelsState);
    }
};
const game::SaveRecordRegistration<BenchLevelsRecord> record("BenchLevelsState");
const game::SaveTypeRegistration<BenchState, BenchBuildingState> state("Storeyline.Bench.BuildingState, Storeyline.Bench");

BenchLevelsRecord MakeState() {
    BenchLevelsRecord r;
    for (int level = 1; level <= 10; ++level)
        for (int i = 0; i < 200; ++i) {
            auto s = std::make_shared<BenchBuildingState>();
            s->Floors = i % 12;
            s->Progress = static_cast<float>(i) / 200.0f;
            s->Completed = i % 3 == 0;
            s->Design = "Design_" + std::to_string(i % 7);
            r.LevelsState[level].SaveableStates["Building_" + std::to_string(i) + "_3f2c8a4e-1b7d-4e0a-9c55-7d1e2b6f9a0" +
                                                std::to_string(i % 10)] = s;
        }
    return r;
}

// Hands out a deep copy of its live state, as the per-level saver does.
class BenchService : public game::SaveableComponent<BenchLevelsRecord> {
public:
    BenchLevelsRecord Serialize() override {
        BenchLevelsRecord copy;
        for (auto& [level, entry] : live.LevelsState)
            for (auto& [id, s] : entry.SaveableStates)
                copy.LevelsState[level].SaveableStates[id] = game::SaveTypeTable<BenchState>::Clone(*s);
        return copy;
    }
    void Deserialize(const BenchLevelsRecord& r, game::SaveTime) override { live = r; }
    BenchLevelsRecord live = MakeState();
};

class HoldingWorker : public game::ISaveWorker {
public:
    void Write(std::shared_ptr<const game::SaveData> data) override { last = std::move(data); }
    std::shared_ptr<const game::SaveData> last;
};

struct Setup {
    Setup() {
        engine::Log::SetLevel(engine::LogLevel::Warning);
        game::Serialization::Override(1, 1);
        injector.AutoRegisterSaves();
        service.SaveableRegistry = &registry;
        service.Initialize();
        context.ApplyBehaviour(game::SaveBehaviour::SaveEnabled, game::SaveBlockingContext::Initial);
        std::filesystem::create_directories(folder);
    }
    ~Setup() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("storeyline-bench-save-" + std::to_string(::getpid()));
    game::SaveableRegistry registry;
    game::SaveInjector injector;
    game::Saver saver{registry, injector};
    game::SaveContext context;
    HoldingWorker worker;
    game::SaveScheduler scheduler{context, worker, saver};
    BenchService service;
    game::SavePacker packer;
    game::SaveParser parser;
    game::SaveConverter converter;
    game::SavePipeline pipeline{packer, converter, parser};
    game::LocalSaveWorker files{folder};
};

Setup& S() {
    static Setup s;
    return s;
}

void BM_MainThreadScheduleAndSnapshot(benchmark::State& st) {
    auto& s = S();
    for (auto _ : st) {
        for (int i = 0; i < 10; ++i) s.scheduler.ScheduleSave();
        s.scheduler.LateTick();
        benchmark::DoNotOptimize(s.worker.last);
    }
}
BENCHMARK(BM_MainThreadScheduleAndSnapshot)->Unit(benchmark::kMicrosecond);

void BM_WorkerEncodeEncryptWrite(benchmark::State& st) {
    auto& s = S();
    auto data = s.saver.CreateSave();
    size_t bytes = 0;
    for (auto _ : st) {
        std::string packed = s.packer.Pack(s.parser.ToJson(*data->Result));
        bytes = packed.size();
        s.files.Write(packed, {});
    }
    st.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WorkerEncodeEncryptWrite)->Unit(benchmark::kMillisecond);

void BM_WorkerEncodeEncryptOnly(benchmark::State& st) {
    auto& s = S();
    auto data = s.saver.CreateSave();
    for (auto _ : st) benchmark::DoNotOptimize(s.packer.Pack(s.parser.ToJson(*data->Result)));
}
BENCHMARK(BM_WorkerEncodeEncryptOnly)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& st) {
    auto& s = S();
    s.files.Write(s.packer.Pack(s.parser.ToJson(*s.saver.CreateSave()->Result)), {});
    for (auto _ : st) {
        auto result = s.pipeline.GetSaveModel(s.files);
        if (result.IsEmpty()) st.SkipWithError("the save did not load");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
