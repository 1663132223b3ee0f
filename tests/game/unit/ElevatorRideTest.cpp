/*
 * Sends riders through a two-level elevator and checks where they land, the order of the notices
 * and who holds control meanwhile. SetUp installs input and player bindings, builds the shaft with
 * its floors, and assembles a rider whose zone events and elevation signals all go through Note.
 * RideFrom walks the rider by its stick until a ride takes over and then runs frames until it
 * ends. Other tests ride with a bot, or call the target and floor calculations directly.
 */
#include "tests/game/construction/ElevatorFixture.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/construction/elevator/ElevatablePlatform.h"
#include "game/construction/elevator/ElevationZoneCollisionTrigger.h"
#include "game/modules/PlayerInstaller.h"
#include "game/residents/bots/BotMovementControl.h"
#include "game/abilities/elevating/BotElevatable.h"
#include "game/abilities/elevating/Elevatable.h"
#include "game/abilities/elevating/PlayerElevatable.h"
#include "game/input/InputInstaller.h"
#include "game/input/InputProvider.h"
#include "game/unit/movement/IMovementControl.h"
#include "game/unit/movement/MovementControlRotation.h"
#include "game/unit/movement/UnitMovement.h"
#include "game/unit/player/PlayerSignals.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using game::LevelPosition;

// The joystick's part: it steers only while enabled.
struct StickControl : engine::Component, game::IMovementControl {
    bool Enabled() const override { return on; }
    void Enable() override { on = true; }
    void Disable() override { on = false; }
    void Push(engine::Vector3 direction) {
        // A push while the control is off is dropped and not counted, so accepted tells a test
        // whether anything got through.
        if (!on) return;
        ++accepted;
        GetMovement()->SetMovementDirection(direction);
    }
    game::UnitMovement* GetMovement() { return gameObject().GetComponent<game::UnitMovement>(); }
    bool on = true;
    int accepted = 0;
};

// The shipped two-level shaft (3 m levels, the second one's top 6 m up) and a rider that walks into
// its zones through the physics, as the player does.
class ElevatorRideTest : public elevatortest::ElevatorFixture {
protected:
    void SetUp() override {
        game::InputInstaller().Install(container);
        game::PlayerInstaller().Install(container);
        container.Start();
        // The pointer form of the cast gives null instead of throwing if another provider is
        // bound. The tests need the concrete class to read enabled.
        input = dynamic_cast<game::InputProvider*>(&container.Resolve<game::IInputProvider>());
        auto& bus = container.Resolve<engine::di::SignalBus>();
        connections += bus.Subscribe<game::PlayerStartedElevating>([this] { Note("started"); });
        connections += bus.Subscribe<game::PlayerStoppedElevating>([this] { Note("stopped"); });

        auto* ground = engine::GameObject::Create("ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
        // The floor the top of the shaft opens onto.
        auto* deck = engine::GameObject::Create("deck");
        // Centred at 5.9 and 0.2 thick, the deck has its top at y = 6, the height at which rides
        // up must end. It reaches from z = -2 to 4.
        deck->transform().SetPosition({0, 5.9f, 1});
        deck->AddComponent<engine::BoxCollider>()->SetSize({4, 0.2f, 6});

        ASSERT_TRUE(MakeElevator());
        elevator->Initialize();
        elevator->AddLevel();
        // Waits out the scale animation of the level just added, so the rider meets a shaft at
        // full size.
        Seconds(settings.ElevatorLevelScaleAnimationDuration);

        rider = engine::GameObject::Create("rider");
        rider->transform().SetPosition({0, 0, -4});
        auto* cc = rider->AddComponent<engine::CharacterController>();
        cc->SetHeight(1.8f);
        cc->SetRadius(0.4f);
        // The centre is half the height, which puts the feet at the object's position. The checks
        // can therefore compare the rider's y with the floor height directly.
        cc->SetCenter({0, 0.9f, 0});
        movement = rider->AddComponent<game::UnitMovement>();
        movement->Speed = movement->InitialSpeed = 5;
        rotation = rider->AddComponent<game::MovementControlRotation>();
        control = rider->AddComponent<StickControl>();
        rider->AddComponent<game::ElevationZoneCollisionTrigger>();
        auto* platformObject = engine::GameObject::Create("platform", &rider->transform());
        auto* platform = platformObject->AddComponent<game::ElevatablePlatform>();
        elevatable = container.InstantiateComponent<game::PlayerElevatable>(*rider);
        elevatable->platform = platform;
        connections += elevatable->EnteredElevationZone().Subscribe([this](game::ElevationZone&) { Note("entered"); });
        connections += elevatable->ExitedElevationZone().Subscribe([this](game::ElevationZone& z) {
            Note("exited");
            arrival = &z;
        });
        Frames(5);
    }

    // Fills three lists in step, so one index gives a notice, whether the stick was on at that
    // moment, and the frame it came in. RideFrom clears them together to keep them aligned.
    void Note(const std::string& what) {
        notices.push_back(what);
        controlOn.push_back(control->on);
        frames.push_back(world.frameCount());
    }
    // Walks the rider toward a point until a ride takes it over, then lets the ride run to its end.
    void RideFrom(engine::Vector3 towards) {
        notices.clear();
        controlOn.clear();
        frames.clear();
        // The limit of 200 frames keeps a rider that never reaches the zone from hanging the test;
        // the assertion after the loop reports it instead.
        for (int i = 0; i < 200 && !elevatable->Elevating(); ++i) {
            engine::Vector3 d = towards - rider->transform().position();
            // Only the horizontal direction counts, so a difference in height neither tilts nor
            // slows the walk.
            d.y = 0;
            // Normalising a zero vector would divide by zero, so when the rider is practically on
            // the point the tiny remainder is pushed as it is.
            control->Push(glm::length(d) > 1e-3f ? glm::normalize(d) : d);
            Frames(1);
        }
        ASSERT_TRUE(elevatable->Elevating());
        for (int i = 0; i < 1000 && elevatable->Elevating(); ++i) {
            Frames(1);
            // Checked only while the latest notice is "started", so the walk in and the walk off
            // do not count. Once false it stays false, and a single frame with input on is enough
            // to fail the test.
            inputDuringRide = inputDuringRide && (notices.back() != "started" || !input->enabled());
        }
        ASSERT_FALSE(elevatable->Elevating());
    }
    engine::Vector3 Point(const engine::Ref<engine::GameObject>& p) { return p->transform().position(); }

    game::InputProvider* input = nullptr;
    engine::GameObject* rider = nullptr;
    game::UnitMovement* movement = nullptr;
    game::MovementControlRotation* rotation = nullptr;
    StickControl* control = nullptr;
    game::PlayerElevatable* elevatable = nullptr;
    game::ElevationZone* arrival = nullptr;
    std::vector<std::string> notices;
    std::vector<bool> controlOn;
    std::vector<long> frames;
    bool inputDuringRide = true;
    engine::Connections connections;
};

TEST_F(ElevatorRideTest, ARideUpAndBackDownInOrderWithControlAndInputHandedBack) {
    game::ElevationZone& bottom = *level(0).BottomElevationZone;
    RideFrom(Point(bottom.ElevationPoint));

    EXPECT_EQ(notices, (std::vector<std::string>{"entered", "started", "stopped", "exited"}));
    // Entered before the control is taken; the control comes back only after the walk off.
    EXPECT_EQ(controlOn, (std::vector<bool>{true, false, false, true}));
    EXPECT_TRUE(inputDuringRide);
    EXPECT_TRUE(input->enabled());
    // Two floors of 3 m take the table's 1.5 s.
    ASSERT_EQ(frames.size(), 4u);
    // Index 1 is "started" and index 2 is "stopped", so the difference is the ride without the
    // walks. Whole frames are counted, hence a tolerance of two and a half of them.
    EXPECT_NEAR((frames[2] - frames[1]) * kDt, 1.5f, 2.5f * kDt);

    game::ElevationZone& top = *level(1).TopElevationZone;
    EXPECT_EQ(arrival, &top);
    EXPECT_EQ(elevatable->LevelPosition(), LevelPosition::Top);
    EXPECT_NEAR(rider->transform().position().y, 6, 1e-3f);
    // The rider ends at the point after the elevation, not on the platform, so the walk off is
    // part of the ride.
    EXPECT_NEAR(glm::distance(rider->transform().position(), Point(top.AfterElevationPoint)), 0, 1e-3f);
    // The platform waits where the ride ended.
    EXPECT_FALSE(bottom.FakePlatform()->activeSelf());
    EXPECT_TRUE(top.FakePlatform()->activeSelf());
    EXPECT_TRUE(movement->Enabled());
    EXPECT_TRUE(rider->GetComponent<engine::CharacterController>()->enabled());

    // From the last level the ride goes to the far end of the first one.
    RideFrom(Point(top.ElevationPoint));
    EXPECT_EQ(notices, (std::vector<std::string>{"entered", "started", "stopped", "exited"}));
    // The ride down leads to the zone where the first ride began, so the two together form a
    // closed round.
    EXPECT_EQ(arrival, &bottom);
    EXPECT_EQ(elevatable->LevelPosition(), LevelPosition::Bottom);
    EXPECT_NEAR(rider->transform().position().y, 0, 1e-3f);
    EXPECT_TRUE(bottom.FakePlatform()->activeSelf());
}

TEST_F(ElevatorRideTest, TheStickIsIgnoredFromTheZoneEntryToTheEndOfTheWalkOff) {
    game::ElevationZone& bottom = *level(0).BottomElevationZone;
    // This first ride only brings the rider to the top; the ride under test is the one that
    // follows.
    RideFrom(Point(bottom.ElevationPoint));
    // Push sideways on every frame of a second ride: nothing gets through, and the ride ends on its mark.
    game::ElevationZone& top = *level(1).TopElevationZone;
    for (int i = 0; i < 200 && !elevatable->Elevating(); ++i) {
        engine::Vector3 d = Point(top.ElevationPoint) - rider->transform().position();
        d.y = 0;
        control->Push(glm::normalize(d));
        Frames(1);
    }
    ASSERT_TRUE(elevatable->Elevating());
    // Read once the ride has taken over, so the pushes that walked the rider into the zone are not
    // held against it.
    const int acceptedBefore = control->accepted;
    for (int i = 0; i < 1000 && elevatable->Elevating(); ++i) {
        control->Push({1, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(control->accepted, acceptedBefore);
    EXPECT_NEAR(glm::distance(rider->transform().position(), Point(bottom.AfterElevationPoint)), 0, 1e-3f);
}

TEST_F(ElevatorRideTest, TheTutorialsRideEndsAtTheBottomOfTheFirstLevel) {
    // Without this call the same walk ends at the top, as the first test shows. The flag is
    // cleared by the end of the ride, so it holds for one ride only.
    elevatable->TutorialElevationStart();
    RideFrom(Point(level(0).BottomElevationZone->ElevationPoint));
    EXPECT_EQ(arrival, level(0).BottomElevationZone.Get());
    EXPECT_NEAR(rider->transform().position().y, 0, 1e-3f);
    EXPECT_FALSE(elevatable->tutorialElevation);
}

// A bot rides on its own body: its agent is off for the ride and back on, with its navigation control,
// once it has walked off at the top.
TEST_F(ElevatorRideTest, ABotRidesWithItsAgentOffAndGetsItsNavigationBack) {
    rider->transform().SetPosition({30, 0, 30});  // the player stays out of the way
    auto* bot = engine::GameObject::Create("bot");
    bot->transform().SetPosition({0, 0, -4});
    auto* cc = bot->AddComponent<engine::CharacterController>();
    cc->SetHeight(1.8f);
    cc->SetRadius(0.4f);
    cc->SetCenter({0, 0.9f, 0});
    auto* botMovement = bot->AddComponent<game::UnitMovement>();
    botMovement->Speed = botMovement->InitialSpeed = 4;
    auto* agent = bot->AddComponent<engine::NavMeshAgent>();
    agent->SetEnabled(false);
    auto* navigation = bot->AddComponent<game::BotMovementControl>();
    bot->AddComponent<game::ElevationZoneCollisionTrigger>();
    auto* botElevatable = container.InstantiateComponent<game::BotElevatable>(*bot);
    Frames(1);
    // The navigation takes the body over as it starts; this bot is walked by hand into the zone.
    navigation->Disable();

    bool agentOffWhileRiding = true, navigationOffWhileRiding = true;
    for (int i = 0; i < 200 && !botElevatable->Elevating(); ++i) {
        // Walks straight along z from -4 into the zone, with the direction given anew on each
        // frame in place of the navigation.
        botMovement->SetMovementDirection({0, 0, 1});
        Frames(1);
    }
    ASSERT_TRUE(botElevatable->Elevating());
    for (int i = 0; i < 1000 && botElevatable->Elevating(); ++i) {
        Frames(1);
        // Only heights between 0.5 and 5.5 are looked at. Elevating also covers the walks at y = 0
        // and y = 6, and the test makes no claim about the agent there.
        if (botElevatable->Elevating() && std::abs(bot->transform().position().y - 3) < 2.5f) {
            agentOffWhileRiding = agentOffWhileRiding && !agent->enabled();
            navigationOffWhileRiding = navigationOffWhileRiding && !navigation->Enabled();
        }
    }
    ASSERT_FALSE(botElevatable->Elevating());
    EXPECT_TRUE(agentOffWhileRiding);
    EXPECT_TRUE(navigationOffWhileRiding);
    EXPECT_TRUE(agent->enabled());
    EXPECT_TRUE(navigation->Enabled());
    EXPECT_EQ(botElevatable->LevelPosition(), LevelPosition::Top);
    EXPECT_NEAR(bot->transform().position().y, 6, 1e-3f);
}

// TargetFor returns the level to ride to and writes the landing position through its second
// argument. From the first level both zones lead to the top of the second. From the second level
// the bottom zone leads to the first level's top, and the top zone to its bottom.
TEST_F(ElevatorRideTest, TargetsByZone) {
    struct Case {
        game::ElevationZone* from;
        game::ElevatorLevel* level;
        LevelPosition at;
    };
    const Case cases[] = {
        {level(0).BottomElevationZone.Get(), &level(1), LevelPosition::Top},
        {level(0).TopElevationZone.Get(), &level(1), LevelPosition::Top},
        {level(1).BottomElevationZone.Get(), &level(0), LevelPosition::Top},
        {level(1).TopElevationZone.Get(), &level(0), LevelPosition::Bottom},
    };
    for (const auto& c : cases) {
        // Set anew for each case, so a Top result must have been written by the call and cannot be
        // left over from the case before.
        LevelPosition at = LevelPosition::Bottom;
        EXPECT_EQ(game::Elevatable::TargetFor(*c.from, at), c.level) << c.from->gameObject().name();
        EXPECT_EQ(at, c.at) << c.from->gameObject().name();
    }
}

TEST(ElevatorFloorsTest, FloorsTravelledRoundHalvesToEvenAndNeedALevelHeight) {
    struct Case {
        float distance;
        float height;
        int floors;
    };
    // 7.5 / 3 is 2.5 and gives 2, while 10.5 / 3 is 3.5 and gives 4: halves go to the even
    // neighbour. A distance of 1 is a third of a level and gives 0. A height of 0 or below also
    // gives 0, since there is no level to divide by.
    for (auto c : {Case{7.5f, 3, 2}, Case{10.5f, 3, 4}, Case{6, 3, 2}, Case{1, 3, 0}, Case{6, 0, 0}, Case{6, -3, 0}})
        EXPECT_EQ(game::Elevatable::FloorsFor(c.distance, c.height), c.floors) << c.distance << " / " << c.height;
}

}  // namespace
