/*
 * Follows a resident called to a charging bay until it gets into the car and is gone. The fixture
 * builds one bay with its holder, trigger and plug, ticks the timers from the world's update and
 * records the bay's two signals. The tests differ in order: in one the resident arrives first and
 * waits out the charge, in the other the charge is full before anyone is called.
 */
#include "ResidentsFixture.h"

#include "game/abilities/holding/Holdable.h"
#include "game/abilities/holding/Holder.h"
#include "game/foundation/timers/TimerDispatcher.h"
#include "game/residents/activity/ParkingActivityPoint.h"
#include "game/residents/activity/TriggerActivator.h"

namespace residentstest {

// A bay's point with its car's hold point and plug trigger, and a resident template that has the
// parking wait; the charge runs on the game's timers.
class ParkingVisitTest : public ResidentsTest {
protected:
    void SetUp() override {
        ResidentsTest::SetUp();
        // Each world update moves the timers by 0.02 seconds, so the charge of 10 takes about 500
        // updates.
        timerHook_ = world.OnPhase(engine::Phase::Update, 0, [this] { timers.Tick(0.02f, 0.02f); });
        point = Point<ParkingActivityPoint>("Bay", {3, 0, 0}, 0.2f);
        holder = GameObject::Create("CarPort", &point->transform())->AddComponent<Holder>();
        holder->giveAwayPriority = 2;
        auto* triggerObject = GameObject::Create("PlugTrigger", &point->transform());
        trigger = point->gameObject().AddComponent<TriggerActivator>();
        trigger->collider = triggerObject;
        point->chargerHolder = holder;
        point->trigger = trigger;
        point->chargeDuration = 10;
        plug = GameObject::Create("Plug")->AddComponent<Holdable>();
        Spawn({-5, 0, 0});
        Exit({-6, 0, 0});
        Dispatcher();
        inCar_ = point->ResidentInCar.Subscribe([this] { ++inCar; });
        finished_ = point->ChargingFinished.Subscribe([this] { finishedAt = world.time(); });
    }

    game::TimerDispatcher timers;
    // Declared after timers, so the hook is destroyed before the dispatcher its callback ticks.
    engine::Connection timerHook_;
    engine::Connection inCar_;
    engine::Connection finished_;
    ParkingActivityPoint* point = nullptr;
    Holder* holder = nullptr;
    TriggerActivator* trigger = nullptr;
    Holdable* plug = nullptr;
    int inCar = 0;
    // Stays negative until a charge finishes, so a charge that never ends fails the timing check.
    float finishedAt = -1;
};

TEST_F(ParkingVisitTest, AResidentWaitsForTheChargeThenGetsInAndIsGoneLeavingThePointFree) {
    Open();
    Run(2);
    EXPECT_TRUE(Living().empty()) << "a bay calls nobody until its car asks";

    // Allowing the charge opens the plug trigger; calling a resident is a separate request.
    point->AllowCharging();
    EXPECT_TRUE(trigger->Active());
    point->RequestResident();
    Run(6);  // the call, the walk of eight metres
    ASSERT_EQ(Living().size(), 1u);
    // A handle that turns false once the resident is destroyed, so it can still be tested after
    // the resident is gone.
    engine::Ref<ResidentLinks> resident(Living().front());
    EXPECT_EQ(point->AssignedResident(), resident.Get());
    // A waiting resident does not start the charge; the plug does.
    EXPECT_EQ(point->Charge(), 0);

    holder->Take(*plug);  // the plug reaches the car
    EXPECT_FALSE(trigger->Active());
    const float pluggedAt = world.time();
    // Stops half a second short of the full charge; the next run ends half a second past it.
    Run(9.5f);
    EXPECT_TRUE(resident) << "still waiting before the charge is full";
    EXPECT_EQ(inCar, 0);
    Run(1);
    EXPECT_NEAR(finishedAt - pluggedAt, 10, 0.1f);
    EXPECT_EQ(holder->CurrentHoldable(), nullptr) << "the plug goes back at full charge";
    EXPECT_EQ(inCar, 1);
    Frames(2);
    EXPECT_FALSE(resident) << "the resident got in and is gone";
    EXPECT_EQ(point->AssignedResident(), nullptr);
    EXPECT_EQ(point->Charge(), 0);
    EXPECT_FALSE(point->RequestInfo().IsActive) << "no second call until the next car asks";
    Run(3);
    EXPECT_TRUE(Living().empty());
}

// A resident that comes to a bay already charged gets in at its first look.
TEST_F(ParkingVisitTest, AResidentComingToAChargedCarGetsInAtOnce) {
    Open();
    point->AllowCharging();
    holder->Take(*plug);
    // Just past the charge duration. With no resident to get in, the charge stays full instead of
    // going back to 0.
    Run(10.1f);
    EXPECT_GE(point->Charge(), 1.0f);
    point->RequestResident();
    // Enough for the call and the walk but too short for another charge of 10 seconds, so the
    // resident cannot have waited for one.
    Run(6);
    EXPECT_EQ(inCar, 1);
    EXPECT_TRUE(Living().empty());
}

}  // namespace residentstest
