/*
 * Follows the level and total time counters as level signals arrive on the bus and the world steps
 * by 0.1 s a frame. LevelStarted sets the level counter back to zero and running, an ending fired
 * through its interfaces pauses it, and the total counter runs through all of it.
 */
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/timers/TimeCounterService.h"

#include <gtest/gtest.h>

namespace {

using namespace game;

class TimeCountersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The bus comes first because bus() resolves it on the next line. Signals and counters are
        // in place before Start.
        engine::di::InstallSignalBus(container);
        DeclareLevelSignals(bus());
        BindTimeCounters(container);
        container.Start();
    }
    engine::di::SignalBus& bus() { return container.Resolve<engine::di::SignalBus>(); }
    ITimeCounterService& service() { return container.Resolve<ITimeCounterService>(); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(0.1f);
    }

    // Declared before the container, which takes its address, so the world also outlives it.
    engine::World world;
    engine::di::Container container{&world};
};

TEST_F(TimeCountersTest, LevelTimeStopsAtTheEndAndRestartsWithTheNextLevelWhileTotalTimeRunsOn) {
    world.SetTimeScale(0);  // a paused game clock counts all the same
    Run(5);
    bus().Fire(LevelStarted{});
    EXPECT_FLOAT_EQ(service().LevelTimeCounter().Time(), 0);
    Run(10);
    EXPECT_NEAR(service().LevelTimeCounter().Time(), 1.0f, 1e-4f);
    bus().FireThroughInterfaces(LevelCompleting{});
    EXPECT_TRUE(service().LevelTimeCounter().Paused());
    Run(10);
    EXPECT_NEAR(service().LevelTimeCounter().Time(), 1.0f, 1e-4f);
    // All 25 frames count here: 5 before the level, 10 during it and 10 after its end.
    EXPECT_NEAR(service().TotalTimeCounter().Time(), 2.5f, 1e-4f);

    bus().Fire(LevelStarted{});
    world.SetTimeScale(2);
    Run(3);
    // Three frames give 0.3 s even at a time scale of 2.
    EXPECT_NEAR(service().LevelTimeCounter().Time(), 0.3f, 1e-4f);
    EXPECT_NEAR(service().TotalTimeCounter().Time(), 2.8f, 1e-4f);
    EXPECT_NE(&service().LevelTimeCounter(), &service().TotalTimeCounter());
}

TEST_F(TimeCountersTest, OnlyThroughInterfacesDoesAnEndingPauseTheLevelCounter) {
    bus().Fire(LevelStarted{});
    bus().Fire(LevelRestarting{});  // plain: the ending chain does not hear it
    Run(2);
    EXPECT_FALSE(service().LevelTimeCounter().Paused());
    bus().FireThroughInterfaces(LevelRestarting{});
    Run(2);
    // Only the first two frames count, as the counter was paused for the others.
    EXPECT_NEAR(service().LevelTimeCounter().Time(), 0.2f, 1e-4f);
}

}  // namespace
