/*
 * Drives a bot's state machine through a whole elevator ride using only signals and zone events,
 * with no walking or physics needed. The bot is assembled by hand with four states, and each event
 * is then sent both when it should advance the machine and when it should be ignored. Movement
 * control is checked along the way, as is the count of finished-work signals.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/construction/elevator/ElevatablePlatform.h"
#include "game/construction/elevator/ElevationZone.h"
#include "game/construction/elevator/ElevationZoneCollisionTrigger.h"
#include "game/construction/elevator/ElevatorSettings.h"
#include "game/residents/bots/BotMovementControl.h"
#include "game/residents/bots/BotSignals.h"
#include "game/residents/bots/BotStateMachine.h"
#include "game/residents/bots/BuilderBotStates.h"
#include "game/abilities/elevating/BotElevatable.h"
#include "game/unit/movement/UnitMovement.h"
#include "game/unit/movement/UnitTeleportation.h"
#include "game/unit/player/PlayerSignals.h"

#include <gtest/gtest.h>

namespace {

using namespace game;

// A bot that starts by waiting for the player's ride follows it: to the elevator once the player
// rides, into the ride when it enters the zone, and done when the ride lets it off.
TEST(BotElevatorStatesTest, TheBotFollowsThePlayersRideStepByStepAndIgnoresItOtherwise) {
    // Declared first so that it is destroyed last: the container holds its address.
    engine::World world;
    engine::di::Container container{&world};
    auto& bus = engine::di::InstallSignalBus(container);
    bus.DeclareSignal<PlayerStartedElevating>();
    bus.DeclareSignal<BotFinishedWork>();
    ElevatorSettings elevatorSettings;
    container.BindInstance(elevatorSettings);
    // No level area: the elevator is then nowhere to walk to, which the ride itself does not need.
    container.BindInterfacesTo<Provider<LevelInstanceParent>, IProvider<LevelInstanceParent>>().AsSingle();
    // The signals and bindings above are in place before the start, and the components that need
    // injection are created after it.
    container.Start();
    int finished = 0;
    auto c = bus.Subscribe<BotFinishedWork>([&] { ++finished; });

    auto* go = engine::GameObject::Create("Bot");
    // Kept inactive during assembly, so the machine doesn't go live before its states and initial
    // state exist.
    go->SetActive(false);
    go->AddComponent<UnitMovement>();
    auto* control = go->AddComponent<BotMovementControl>();
    auto* elevatable = container.InstantiateComponent<BotElevatable>(*go);
    container.InstantiateComponent<Bot>(*go);
    auto* machine = go->AddComponent<BotStateMachine>();
    // The type can't be deduced from the name argument, which is why the calls below spell out
    // operator() with the state type. Each state gets its own child object under the bot.
    auto state = [&]<class T>(const char* name) {
        return container.InstantiateComponent<T>(*engine::GameObject::Create(name, &go->transform()));
    };
    auto* waiting = state.operator()<NewStates::WaitForPlayerElevation>("Wait");
    state.operator()<NewStates::MoveToElevator>("Move");
    state.operator()<NewStates::Elevating>("Ride");
    state.operator()<NewStates::FloorDone>("Done");
    machine->initialState = waiting;
    go->SetActive(true);
    // One frame lets the activated machine enter its initial state before the first check.
    world.Step(0.02f);
    // Asks the machine afresh on each call, so a check after an event sees the new state and not a
    // stored pointer.
    auto active = [&] { return machine->ActiveState(); };

    ASSERT_TRUE(dynamic_cast<NewStates::WaitForPlayerElevation*>(active()));
    EXPECT_FALSE(control->Enabled()) << "it stands while it waits";
    auto* zone = engine::GameObject::Create("Zone")->AddComponent<ElevationZone>();
    // Raised by hand, so the zone needs no collider and the bot needs no position inside it.
    elevatable->EnteredElevationZone().Invoke(*zone);
    EXPECT_TRUE(dynamic_cast<NewStates::WaitForPlayerElevation*>(active())) << "a zone means nothing yet";

    bus.Fire(PlayerStartedElevating{});
    ASSERT_TRUE(dynamic_cast<NewStates::MoveToElevator*>(active()));
    EXPECT_TRUE(control->Enabled()) << "on again, so it can walk";
    bus.Fire(PlayerStartedElevating{});
    EXPECT_TRUE(dynamic_cast<NewStates::MoveToElevator*>(active())) << "a second ride of the player changes nothing";

    // The same event that was ignored while waiting now starts the ride, because the machine has
    // moved on to MoveToElevator.
    elevatable->EnteredElevationZone().Invoke(*zone);
    ASSERT_TRUE(dynamic_cast<NewStates::Elevating*>(active()));
    // Entering again during the ride must neither restart it nor end it; finished is still 0 here,
    // since only leaving the zone completes the work.
    elevatable->EnteredElevationZone().Invoke(*zone);
    EXPECT_TRUE(dynamic_cast<NewStates::Elevating*>(active()));
    EXPECT_EQ(finished, 0);
    // Leaving the zone takes the machine from Elevating to FloorDone, which raises finished from 0
    // to 1 and switches the movement control off.
    elevatable->ExitedElevationZone().Invoke(*zone);
    ASSERT_TRUE(dynamic_cast<NewStates::FloorDone*>(active()));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(control->Enabled());
    // Both the ride signal and the zone exit are repeated in the final state; a second report
    // would make finished 2.
    bus.Fire(PlayerStartedElevating{});
    elevatable->ExitedElevationZone().Invoke(*zone);
    EXPECT_EQ(finished, 1) << "done is done";
}

}  // namespace
