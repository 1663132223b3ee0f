/*
 * Covers the life of countdown timers: creation through a TimerDispatcher or the static Timers
 * facade, ticking, looping, pausing, cancelling and removal. A timer moves only when its
 * dispatcher ticks, so most tests pass the frame times by hand and the results are exact. The
 * facade reaches whichever dispatcher is registered in Timers::dispatcher and throws when there is
 * none. The later tests drive the dispatcher from the engine clock and from a container.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "game/foundation/timers/TimerDispatcher.h"
#include "game/foundation/timers/TimerInstaller.h"
#include "game/foundation/timers/Timers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace game;

namespace {

TEST(TimerCountdown, OneSecondInFramesOfFourTenths) {
    TimerDispatcher dispatcher;
    std::vector<float> updates;
    int completions = 0;
    // The facade is not handed the dispatcher. Having the local one alive is enough for it to be
    // found.
    auto timer = Timers::Timer(1, [&] { ++completions; }, [&](float left) { updates.push_back(left); });
    // The checks come before each tick, so they also prove that 0.8 s, after two frames, does not
    // complete the timer.
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_FALSE(timer->LastTick);
        EXPECT_EQ(completions, 0);
        dispatcher.Tick(0.4f, 0.4f);
    }
    ASSERT_EQ(updates.size(), 3u);
    EXPECT_NEAR(updates[0], 0.6f, 1e-6f);
    EXPECT_NEAR(updates[1], 0.2f, 1e-6f);
    // The time left is passed on without clamping, so the last update hears 1 - 1.2 = -0.2.
    // RatioComplete goes past 1 in the same way.
    EXPECT_NEAR(updates[2], -0.2f, 1e-6f);
    EXPECT_TRUE(timer->LastTick);
    EXPECT_TRUE(timer->Completed);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(timer->RatioComplete(), 1.2f, 1e-6f);
    EXPECT_EQ(dispatcher.ActiveCount(), 0u);  // removed at the end of that tick
    dispatcher.Tick(0.4f, 0.4f);
    EXPECT_EQ(updates.size(), 3u);
}

TEST(TimerCountdown, LoopedTimerDropsItsOvershoot) {
    TimerDispatcher dispatcher;
    std::vector<float> leftAfterCompletion;
    std::shared_ptr<Timer> timer;
    // The callback only marks a completion with -1. The loop below replaces the mark with the time
    // left once the tick is over, when the timer has already restarted.
    timer = dispatcher.CreateTimer(1, [&] { leftAfterCompletion.push_back(-1); }, {}, true);
    for (int frame = 0; frame < 9; ++frame) {
        size_t before = leftAfterCompletion.size();
        dispatcher.Tick(0.4f, 0.4f);
        if (leftAfterCompletion.size() != before) leftAfterCompletion.back() = timer->TimeLeft;
    }
    // Completes on frames 3, 6 and 9 (the 0.2 s overshoot is dropped each time), then starts full.
    EXPECT_EQ(leftAfterCompletion, (std::vector<float>{1, 1, 1}));
    EXPECT_FLOAT_EQ(timer->TimeElapsed, 0);
    EXPECT_FALSE(timer->Done());
    timer->Cancel();
    // Cancel alone does not call back, and the cancelled timer is gone from the active count after
    // this tick.
    dispatcher.Tick(0.4f, 0.4f);
    EXPECT_EQ(leftAfterCompletion.size(), 3u);
    EXPECT_EQ(dispatcher.ActiveCount(), 0u);
}

TEST(TimerCountdown, PauseResumeAndCancel) {
    TimerDispatcher dispatcher;
    bool completed = false;
    auto timer = dispatcher.CreateTimer(1, [&] { completed = true; });
    dispatcher.Tick(0.25f, 0.25f);
    timer->Pause();
    dispatcher.Tick(0.25f, 0.25f);
    dispatcher.Tick(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(timer->TimeLeft, 0.75f);
    EXPECT_EQ(dispatcher.ActiveCount(), 1u);  // paused timers stay
    timer->Resume();
    // Three quarters of a second are left and 0.25 is exact in binary, so the third tick lands on
    // zero, which counts as complete.
    for (int i = 0; i < 3; ++i) dispatcher.Tick(0.25f, 0.25f);
    EXPECT_TRUE(completed);

    // Cancelled: removed without any callback.
    completed = false;
    auto cancelled = dispatcher.CreateTimer(0.25f, [&] { completed = true; });
    cancelled->Cancel();
    // This tick is four times the timer's length, so only the cancel can keep the callback from
    // running.
    dispatcher.Tick(1, 1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(dispatcher.ActiveCount(), 0u);

    // A cancel from its own update callback does not stop the completion of that step.
    std::shared_ptr<Timer> self;
    self = dispatcher.CreateTimer(0.25f, [&] { completed = true; }, [&](float) { self->Cancel(); });
    dispatcher.Tick(0.25f, 0.25f);
    EXPECT_TRUE(completed);
}

TEST(TimerCountdown, TimersMadeDuringATickStartOnTheNext) {
    TimerDispatcher dispatcher;
    std::shared_ptr<Timer> second;
    // The second timer is created inside the tick. It is held as waiting, so the 0.25 s of that
    // tick are not taken from it.
    dispatcher.CreateTimer(0.25f, [&] { second = dispatcher.CreateTimer(1, {}); });
    dispatcher.Tick(0.25f, 0.25f);
    ASSERT_TRUE(second);
    EXPECT_FLOAT_EQ(second->TimeLeft, 1);
    EXPECT_EQ(dispatcher.WaitingCount(), 1u);
    dispatcher.Tick(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(second->TimeLeft, 0.75f);
}

TEST(TimerCountdown, AThrowingCallbackEndsOnlyItsTimer) {
    engine::LogCapture log;
    TimerDispatcher dispatcher;
    int throws = 0, later = 0;
    auto bad = dispatcher.CreateTimer(0.25f, [&] {
        ++throws;
        throw std::runtime_error("broken reward");
    });
    auto good = dispatcher.CreateTimer(0.5f, [&] { ++later; });
    dispatcher.Tick(0.25f, 0.25f);
    EXPECT_TRUE(bad->Completed);
    EXPECT_FLOAT_EQ(good->TimeLeft, 0.25f);  // still advanced on the same tick
    dispatcher.Tick(0.25f, 0.25f);
    dispatcher.Tick(0.25f, 0.25f);
    // Three ticks ran, yet the callback threw once: the timer counts as completed despite the
    // exception and is not tried again.
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(log.CountContaining("broken reward"), 1);
    EXPECT_EQ(dispatcher.ActiveCount(), 0u);
}

// An empty component, used only for its lifetime.
struct Owner : engine::Component {};

TEST(TimerCountdown, OwnerLifetimeAndTimeScaleOnTheEngineClock) {
    engine::World world;
    TimerDispatcher dispatcher;
    // Tick without arguments takes its frame times from the engine, so the time scale matters from
    // here on.
    engine::Connection tick = world.OnPhase(engine::Phase::Update, 0, [&] { dispatcher.Tick(); });
    auto* owner = engine::GameObject::Create("Owner")->AddComponent<Owner>();
    bool ownedCompleted = false;
    // The last three arguments are looping, unscaled time and the owner.
    auto owned = Timers::Timer(0.75f, [&] { ownedCompleted = true; }, {}, false, false, owner);
    auto scaled = Timers::Timer(1, {});
    auto real = Timers::Timer(1, {}, {}, false, true);
    EXPECT_FALSE(dispatcher.CreateTimer(1, {})->OwnerDestroyed());  // no owner is never owner-destroyed

    world.Step(0.25f);
    engine::Destroy(&owner->gameObject());
    world.Step(0.25f);  // the owner goes at the end of this frame, after the timers ran
    world.SetTimeScale(0);
    world.Step(0.25f);
    EXPECT_TRUE(owned->OwnerDestroyed());
    EXPECT_FALSE(ownedCompleted);
    // The scaled timer lost 0.25 s in each of the two steps before the scale became 0. The
    // unscaled one also lost it in the third.
    EXPECT_FLOAT_EQ(scaled->TimeLeft, 0.5f);
    EXPECT_FLOAT_EQ(real->TimeLeft, 0.25f);
    world.Step(0.25f);
    EXPECT_FALSE(ownedCompleted);
    EXPECT_TRUE(real->Completed);
}

TEST(TimerCountdown, InstallerBindsTheDispatcherForTheFacade) {
    TimerDispatcher* before = Timers::dispatcher;
    // Holds only if dispatchers from earlier tests cleared the pointer when they were destroyed.
    EXPECT_EQ(before, nullptr);
    EXPECT_THROW(Timers::Timer(1, {}), std::logic_error);
    {
        engine::di::Container container;
        TimerInstaller installer;
        installer.Install(container);
        container.Start();
        auto& dispatcher = container.Resolve<TimerDispatcher>();
        // The interface and the concrete type must resolve to one object, or timers could be
        // created on a dispatcher other than the one ticked.
        EXPECT_EQ(&container.Resolve<ITimerDispatcher>(), static_cast<ITimerDispatcher*>(&dispatcher));
        EXPECT_EQ(Timers::dispatcher, &dispatcher);
        auto timer = Timers::Timer(0.5f, {});
        container.Tick();
        // The margin also accepts a TimeLeft of exactly 0.5, so the check does not depend on how
        // much time the tick passes.
        EXPECT_LT(timer->TimeLeft, 0.5f + 1e-6f);
    }
    // The container's end takes the dispatcher with it, and the facade must not keep pointing at
    // it.
    EXPECT_EQ(Timers::dispatcher, nullptr);
}

}  // namespace
