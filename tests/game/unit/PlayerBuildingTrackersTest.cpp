#include "BuildingFixture.h"

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/tracking/PlayerBuildTracker.h"
#include "game/tracking/PlayerSectionCompletingTracker.h"
#include "game/unit/player/PlayerSignals.h"

#include <string>
#include <vector>

namespace unittest {
namespace {

// The player's building reaches the rest of the game as signals: one per step, and one per completed
// section naming its exact kind (what the sound chains tell apart).
TEST_F(BuildingFixture, ThePlayersStepsAndCompletedSectionsBecomeSignals) {
    engine::di::Container container{&world};
    auto& bus = engine::di::InstallSignalBus(container);
    bus.DeclareSignal<game::PlayerBuild>();
    bus.DeclareSignal<game::PlayerCompletedSection>();
    int steps = 0;
    std::vector<std::string> completed;
    engine::Connections listening;
    listening += bus.Subscribe<game::PlayerBuild>([&](game::PlayerBuild& s) {
        EXPECT_NE(s.Section, nullptr);
        ++steps;
    });
    listening += bus.Subscribe<game::PlayerCompletedSection>(
        [&](game::PlayerCompletedSection& s) { completed.push_back(s.SectionKind); });

    Builder b = MakeBuilder("player");
    container.InstantiateComponent<game::PlayerBuildTracker>(b.building->gameObject());
    container.InstantiateComponent<game::PlayerSectionCompletingTracker>(b.building->gameObject());
    auto* wall = Wall();
    ASSERT_TRUE(wall);
    Enter(b, *wall);
    for (int i = 0; i < 600 && !wall->Completed(); ++i) Frames(1);
    Frames(30);

    ASSERT_TRUE(wall->Completed());
    EXPECT_EQ(steps, wall->StagedCount());
    EXPECT_EQ(completed, (std::vector<std::string>{"WallSection"}));
}

}  // namespace
}  // namespace unittest
