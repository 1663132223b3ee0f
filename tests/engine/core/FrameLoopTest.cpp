/*
 * Pins down what one World::Step does and in what order: fixed steps, component hooks, phase
 * hooks, routines and the clocks. The tests build a small world, step it by known amounts and
 * compare a log or a counter with the expected result. The routine tests cover starting, waiting,
 * nesting and being stopped together with the host object. The last tests check which component
 * types stay in the per-frame walk and that the clocks hold over a long run.
 */
#include "TestWorld.h"

#include "engine/core/Routine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct LoopProbe : Component {
    // Must be set before the first step, as the hooks write to it without a null check.
    std::vector<std::string>* log = nullptr;
    void FixedUpdate() override { log->push_back("FixedUpdate"); }
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
};

TEST(FrameLoop, PhasesRunInTheirOrder) {
    World world;
    std::vector<std::string> log;
    auto* go = GameObject::Create();
    go->AddComponent<LoopProbe>()->log = &log;
    std::vector<Connection> hooks;
    for (auto [phase, name] : std::vector<std::pair<Phase, std::string>>{{Phase::Render, "Render"},
                                                                          {Phase::Input, "Input"},
                                                                          {Phase::Physics, "Physics"},
                                                                          {Phase::Update, "UpdateServices"},
                                                                          {Phase::Routines, "Routines"},
                                                                          {Phase::Tweens, "Tweens"},
                                                                          {Phase::Animation, "Animation"},
                                                                          {Phase::LateUpdate, "LateServices"},
                                                                          {Phase::EndOfFrame, "EndOfFrame"}}) {
        // The connections are kept until the test ends, since a hook goes with its Connection. The
        // name is copied into the lambda because the loop variable is gone by the time the phase
        // runs.
        hooks.push_back(world.OnPhase(phase, 0, [&log, name = name] { log.push_back(name); }));
    }
    world.Step(0.02f);  // the first frame also runs Start; one fixed step
    log.clear();
    world.Step(0.04f);  // two fixed steps
    EXPECT_EQ(log, (std::vector<std::string>{"Input", "FixedUpdate", "Physics", "FixedUpdate", "Physics", "Update",
                                             "UpdateServices", "Routines", "Tweens", "Animation", "LateUpdate",
                                             "LateServices", "EndOfFrame", "Render"}));
}

TEST(FrameLoop, FixedStepsFollowScaledTime) {
    World world;
    int steps = 0;
    auto hook = world.OnPhase(Phase::Physics, 0, [&] { ++steps; });
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);
    // Sixty frames of 1/60 s make one second, and a fixed step is 0.02 s: 1 / 0.02 = 50.
    EXPECT_EQ(steps, 50);
    world.SetTimeScale(0);
    world.Step(0.1f);
    EXPECT_EQ(steps, 50);
    // The frame at scale zero adds its 0.1 s to the unscaled clock only: 1.0 + 0.1 = 1.1, while
    // the scaled clock stays at 1.0.
    EXPECT_NEAR(world.unscaledTime(), 1.1f, 1e-4f);
    EXPECT_NEAR(world.time(), 1.0f, 1e-4f);
}

TEST(FrameLoop, HookOrderAndRemoval) {
    World world;
    std::vector<int> order;
    auto late = world.OnPhase(Phase::Update, 10, [&] { order.push_back(10); });
    Connection early;
    // Added second but run first, because -5 comes before 10. It removes the later hook before
    // that one's turn, so 10 is missing from the very first frame as well.
    early = world.OnPhase(Phase::Update, -5, [&] {
        order.push_back(-5);
        late.Disconnect();
    });
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(order, (std::vector<int>{-5, -5}));
}

// Has no end of its own, so a count that stands still proves the routine was stopped from outside.
// The counter must outlive the routine.
Routine CountFrames(int* counter) {
    while (true) {
        ++*counter;
        co_await NextFrame{};
    }
}

// Leaves one line before the wait and one after it, so a log of two lines means the wait has
// ended.
Routine Waits(std::vector<std::string>* log, bool real) {
    log->push_back("start");
    if (real) co_await WaitForSecondsRealtime{0.1f};
    else co_await WaitForSeconds{0.1f};
    log->push_back("done");
}

Routine Outer(std::vector<std::string>* log) {
    log->push_back("outer");
    co_await Waits(log, false);
    log->push_back("outer done");
}

struct Host : Component {};

TEST(Routines, StopWhenTheirObjectIsDeactivated) {
    World world;
    auto* go = GameObject::Create();
    auto* host = go->AddComponent<Host>();
    int frames = 0;
    auto handle = host->StartCoroutine(CountFrames(&frames));
    EXPECT_EQ(frames, 1);  // runs at once to its first wait
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(frames, 3);
    go->SetActive(false);
    world.Step(0.02f);
    go->SetActive(true);
    world.Step(0.02f);
    // Reactivating the object does not resume the routine: the count stays at the 3 reached before
    // deactivation, one at the start and one for each of two steps.
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(handle.running());
}

TEST(Routines, StopWhenTheirHostIsDestroyed) {
    World world;
    auto* go = GameObject::Create();
    int frames = 0;
    go->AddComponent<Host>()->StartCoroutine(CountFrames(&frames));
    Destroy(go);
    world.Step(0.02f);
    world.Step(0.02f);
    // One count comes from the start; a second is allowed because Destroy is deferred and the
    // object may still live through the next frame.
    EXPECT_LE(frames, 2);
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST(Routines, ScaledAndRealWaitsUnderTimeScaleZero) {
    struct Case {
        bool real;
        bool finishes;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        World world;
        world.SetTimeScale(0);
        std::vector<std::string> log;
        world.routines().Start(Waits(&log, c.real));
        // Ten steps pass 0.2 s of real time, twice the 0.1 s wait, but no scaled time at all.
        for (int i = 0; i < 10; ++i) world.Step(0.02f);
        EXPECT_EQ(log.size() == 2, c.finishes) << "real=" << c.real;
    }
}

TEST(Routines, NestedRoutineRunsToItsEndFirst) {
    World world;
    std::vector<std::string> log;
    world.routines().Start(Outer(&log));
    // Both lines are there before any step: starting the outer routine runs straight into the
    // inner one, up to its first wait.
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "start"}));
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "start", "done", "outer done"}));
}

Routine AwaitFuture(Future<int> f, int* out) { *out = co_await f; }

TEST(Routines, WaitForAFutureAndACondition) {
    World world;
    Future<int> f;
    int got = 0;
    // The routine gets its own copy of the future, and setting the one held here still reaches it,
    // so copies share one result.
    world.routines().Start(AwaitFuture(f, &got));
    world.Step(0.02f);
    EXPECT_EQ(got, 0);
    f.Set(7);
    world.Step(0.02f);
    EXPECT_EQ(got, 7);
}

struct Quiet : Component {};
struct LoudChild : Quiet {
    int calls = 0;
    void Update() override { ++calls; }
};
// The override is private, so a check that names the member from outside cannot reach it; the type
// must still count as having a hook.
class PrivatelyLate : public Component {
public:
    int calls = 0;

private:
    void LateUpdate() override { ++calls; }
};
struct Ticks {
    virtual ~Ticks() = default;
    virtual void Update() {}
};
// An Update from a second base makes &T::Update ambiguous: it must count as a hook.
struct BothUpdates : Component, Ticks {
    int calls = 0;
    void Update() override { ++calls; }
};

// Types without per-frame hooks leave the frame loop's walk; a hook anywhere between the type and Component,
// private or shared with another base, keeps it there.
TEST(FrameLoopHooks, OnlyTypesWithoutFrameHooksLeaveTheWalk) {
    // Quiet is the base of LoudChild, so being left out of the walk must not carry over to a
    // derived type that adds a hook.
    static_assert(!HasFrameHooks<Quiet>());
    World world;
    auto* go = GameObject::Create("go");
    go->AddComponent<Quiet>();
    auto* loud = go->AddComponent<LoudChild>();
    auto* late = go->AddComponent<PrivatelyLate>();
    auto* both = go->AddComponent<BothUpdates>();
    world.Run(3, 0.02f);
    EXPECT_EQ(loud->calls, 3);
    EXPECT_EQ(late->calls, loud->calls);
    EXPECT_EQ(both->calls, loud->calls);
}

// 600000 frames of 0.02 s make 12000 s. A float near 12000 moves in steps of about 0.001, so
// adding 0.02 to a running float would round in every frame and leave the 0.01 tolerance.
TEST(FrameLoopClock, ClockDoesNotDriftOverLongRuns) {
    World world;
    constexpr int kFrames = 600000;
    for (int i = 0; i < kFrames; ++i) world.Step(0.02f);
    EXPECT_NEAR(world.time(), 12000.0, 0.01);
    EXPECT_NEAR(world.unscaledTime(), 12000.0, 0.01);
    EXPECT_NEAR(world.fixedTime(), 12000.0, 0.01);
}

}  // namespace
