// Frame cost of the object model, and the cost of building a template.
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

struct BenchSpinner : engine::Component {
    float speed = 1;
    float angle = 0;
    void Update() override { angle += speed * 0.016f; }
    template <class R>
    static void Reflect(R& r) {
        r.Field("speed", &BenchSpinner::speed);
    }
};
const engine::ComponentRegistration<BenchSpinner> registration("BenchSpinner");

// 10,000 objects, each with one updating component: the cost of one whole frame.
void FrameWith10000UpdatingObjects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 10000; ++i) engine::GameObject::Create("o")->AddComponent<BenchSpinner>();
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(FrameWith10000UpdatingObjects)->Unit(benchmark::kMicrosecond);

// Instantiating (and destroying) a 200-object template with a component on each object.
void Instantiate200ObjectTemplate(benchmark::State& state) {
    engine::Resources::SetRoot(std::filesystem::path(STOREYLINE_BENCH_FIXTURES));
    engine::World world;
    engine::Resources::LoadJson("Templates/Block");
    for (auto _ : state) {
        engine::GameObject* go = engine::Instantiate("Templates/Block");
        benchmark::DoNotOptimize(go);
        state.PauseTiming();
        engine::DestroyImmediate(go);
        state.ResumeTiming();
    }
}
BENCHMARK(Instantiate200ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
