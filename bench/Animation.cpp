#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <set>
#include <vector>

using namespace engine;

namespace {

// The shipped builder rig: how many of its objects its clips move.
int AnimatedParts(const AnimatorController& controller) {
    std::set<std::string> paths;
    for (const AnimationClip* clip : controller.Clips())
        for (auto& curve : clip->curves) paths.insert(curve.path);
    return static_cast<int>(paths.size());
}

// 200 builders on the shipped rig, all walking at different paces (the blend tree mixes idle and walk),
// half of them carrying (the override layer on top), some swinging a hammer now and then.
void BuildersSampledPerFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool animated = state.range(1) != 0;
    Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    World world;
    std::vector<Animator*> animators;
    for (int i = 0; i < count; ++i) {
        GameObject* rig = Instantiate("Templates/Characters/Builder");
        rig->transform().SetPosition({static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
        auto* a = rig->GetComponent<Animator>();
        a->SetFloat("Movement", 0.2f + 0.8f * static_cast<float>(i % 5) / 4);
        a->SetLayerWeight(5, i % 2 == 0 ? 1.0f : 0.0f);
        if (!animated) a->SetEnabled(false);
        animators.push_back(a);
    }
    world.Step(1.0f / 60);
    long frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0)
            for (size_t i = static_cast<size_t>(frame / 30 % 4); i < animators.size(); i += 4) animators[i]->SetTrigger("BuildWall");
        world.Step(1.0f / 60);
    }
    state.counters["characters"] = static_cast<double>(world.Service<AnimationSystem>().count());
    state.counters["parts_each"] = AnimatedParts(*animators.front()->runtimeController());
    state.counters["per_character"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The second run is the same world with the animators switched off: the difference is the sampling.
BENCHMARK(BuildersSampledPerFrame)->Args({200, 1})->Args({200, 0})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
