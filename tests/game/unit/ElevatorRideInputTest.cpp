#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/modules/PlayerInstaller.h"
#include "game/input/InputInstaller.h"
#include "game/input/InputProvider.h"
#include "game/input/InputSignals.h"
#include "game/unit/player/PlayerSignals.h"

#include <gtest/gtest.h>

namespace {

// The player installer's chains: input is off for the whole elevator ride, and the ride's end lifts
// only its own block.
TEST(ElevatorRideInputTest, InputIsOffDuringTheRideAndComesBackWhenItStops) {
    engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    engine::World world;
    engine::di::Container container{&world};
    auto& bus = engine::di::InstallSignalBus(container);
    game::InputInstaller().Install(container);
    game::PlayerInstaller().Install(container);
    container.Start();
    auto& input = dynamic_cast<game::InputProvider&>(container.Resolve<game::IInputProvider>());

    bus.Fire(game::PlayerStartedElevating{});
    EXPECT_FALSE(input.enabled());
    bus.Fire(game::DisableInput{});  // a window blocks input during the ride
    bus.Fire(game::PlayerStoppedElevating{});
    EXPECT_FALSE(input.enabled());
    bus.Fire(game::EnableInput{});
    EXPECT_TRUE(input.enabled());
}

}  // namespace
