#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

// 10,000 live tweens: a third moves, a third scales, a third in three-step sequences, all looping so
// the count stays put while frames are measured.
void MixedTweensPerFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    std::vector<GameObject*> objects;
    objects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) objects.push_back(GameObject::Create("Tweened"));
    for (int i = 0; i < count; ++i) {
        Transform& t = objects[static_cast<size_t>(i)]->transform();
        const float d = 0.5f + static_cast<float>(i % 7) * 0.1f;
        switch (i % 3) {
            case 0: Tweens::Move(t, {1, 2, 3}, d).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine); break;
            case 1: Tweens::Scale(t, 2, d).SetLoops(-1, LoopType::Restart).SetEase(Ease::OutBounce); break;
            default:
                Tweens::Sequence()
                    .Append(Tweens::LocalMoveY(t, 1, d))
                    .Join(Tweens::LocalRotate(t, {0, 90, 0}, d))
                    .Append(Tweens::Scale(t, 0.5f, d))
                    .SetLoops(-1, LoopType::Yoyo);
        }
    }
    world.Step(1.0f / 60);  // the tweens start
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["tweens"] = static_cast<double>(Tweens::Manager().ActiveCount());
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(MixedTweensPerFrame)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same frame with no tweens: what the world's own frame costs, to subtract.
void EmptyFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i) GameObject::Create("Idle");
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
