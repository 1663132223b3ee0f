/*
 * Drives car requesters, a parking bay's state machine and a charger through simulated time,
 * checking where cars are, which callbacks ran and which signals were sent. A base fixture owns
 * the world and a timer dispatcher, and stepping the world also ticks the timers, so a test
 * advances both with one call. The bay fixture adds a signal bus, a journal of received signals
 * and a bay wired by hand, left inactive until a test switches it on. Tests then step just short
 * of or just past an expected moment and compare the active state, the charge or the journal.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/Spline.h"
#include "game/abilities/holding/Holdable.h"
#include "game/abilities/holding/Holder.h"
#include "game/activities/ActivityBindings.h"
#include "game/activities/ActivitySignals.h"
#include "game/activities/parking/Charger.h"
#include "game/activities/parking/ParkingSpace.h"
#include "game/activities/parking/Plug.h"
#include "game/activities/vehicles/CarRequester.h"
#include "game/activities/vehicles/SplinesMovement.h"
#include "game/economy/drops/IDropSource.h"
#include "game/foundation/timers/TimerDispatcher.h"
#include "game/residents/activity/ParkingActivityPoint.h"
#include "game/residents/activity/TriggerActivator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace parkingtest {

using engine::GameObject;
using engine::Vector3;

// The world step and the timer tick both use this value, so movement and timers advance by the
// same amount.
constexpr float kFrame = 0.05f;

struct ParkingFixture : ::testing::Test {
    // The old resource root is saved before it is replaced, because TearDown puts it back for
    // tests that run later in the same process.
    void SetUp() override {
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(std::filesystem::path(STOREYLINE_FIXTURES_DIR) / "activities");
        // The dispatcher is a plain member of the fixture, so it has to be ticked from the Update
        // phase. Without this hook its time would stand still while the world moves on.
        timerHook_ = world.OnPhase(engine::Phase::Update, 0, [this] { timers.Tick(kFrame, kFrame); });
    }
    void TearDown() override {
        // The cache is emptied along with the root change, so that a template loaded from this
        // folder is not handed to a later test that uses the same path under another root.
        engine::Resources::ClearCache();
        engine::Resources::SetRoot(previousRoot_);
    }
    // Runs whole frames only. The small slack absorbs float error in the running sum: 0.2 s gives
    // steps at 0, 0.05, 0.1 and 0.15, and a sum that lands a hair under 0.2 does not add a fifth.
    void Seconds(float s) {
        for (float t = 0; t < s - 1e-4f; t += kFrame) world.Step(kFrame);
    }
    template <class T>
    T* Child(GameObject& parent, const std::string& name) {
        return GameObject::Create(name, &parent.transform())->AddComponent<T>();
    }

    // Members are destroyed in reverse order, so the hook goes before the timers its callback
    // uses, and the world goes after both.
    engine::World world;
    game::TimerDispatcher timers;
    engine::Connection timerHook_;
    std::filesystem::path previousRoot_;
};

// A chain of two paths: the car drives in along both at their speeds, says it arrived once, and drives
// out along the other chain to be destroyed, the out-callback finding no car.
TEST_F(ParkingFixture, ACarDrivesItsChainInTimeAndLeavesAlongTheOther) {
    auto* lot = GameObject::Create("Lot");
    auto* first = Child<engine::SplinePath>(*lot, "In1");
    first->points = {{0, 0, 0}, {10, 0, 0}};
    auto* second = Child<engine::SplinePath>(*lot, "In2");
    second->points = {{10, 0, 0}, {10, 0, 4}};
    auto* out = Child<engine::SplinePath>(*lot, "Out");
    out->points = {{10, 0, 4}, {0, 0, 4}};
    auto* inChain = Child<game::SplinesMovement>(*lot, "InChain");
    // The second number is the speed: 10 units at 5 and then 4 units at 2 take 2 s each, 4 s in
    // all. The way out is 10 units at 10, so 1 s.
    inChain->splines = {{first, 5, true}, {second, 2, true}};
    auto* outChain = Child<game::SplinesMovement>(*lot, "OutChain");
    outChain->splines = {{out, 10, true}};
    auto* requester = Child<game::CarRequester>(*lot, "Cars");
    requester->carPrefab.path = "Templates/ParkingCar";
    requester->inSplinesMovement = inChain;
    requester->outSplinesMovement = outChain;
    int spawned = 0, beforeDestroy = 0, arrived = 0, gone = 0;
    auto s1 = requester->CarSpawned.Subscribe([&] { ++spawned; });
    auto s2 = requester->BeforeCarDestroy.Subscribe([&] {
        ++beforeDestroy;
        // The car must still be reachable here, while the out-callback below expects null.
        // Together they fix the order: this signal first, then the instance is cleared, then the
        // callback runs.
        EXPECT_NE(requester->CarInstance(), nullptr);
    });
    world.Step(kFrame);  // starts the requester

    requester->RequestCarIn([&] { ++arrived; });
    ASSERT_NE(requester->CarInstance(), nullptr);
    EXPECT_EQ(spawned, 1);
    // A request made while a car is present must be dropped together with its callback. The final
    // count of two spawns also shows that this call created no car.
    requester->RequestCarIn([&] { ADD_FAILURE() << "a second car was let in"; });
    Seconds(3.9f);  // 2 s on the first path, 2 s on the second
    EXPECT_EQ(arrived, 0);
    Seconds(0.2f);
    EXPECT_EQ(arrived, 1);
    // Held through a Ref so the test can ask later whether the object still exists, which a raw
    // pointer could not tell once the car is destroyed.
    engine::Ref<GameObject> car(requester->CarInstance());
    ASSERT_TRUE(car);
    EXPECT_NEAR(glm::distance(car->transform().position(), Vector3(10, 0, 4)), 0, 1e-3f);
    EXPECT_GT(car->transform().forward().z, 0.9f);  // faces along the last leg
    // Stepping on well after the arrival shows that the callback is not repeated while the car
    // stands at the end of its chain.
    Seconds(2);
    EXPECT_EQ(arrived, 1);

    requester->RequestCarOut([&] {
        ++gone;
        EXPECT_EQ(requester->CarInstance(), nullptr);
    });
    Seconds(1.1f);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(beforeDestroy, 1);
    // The requester has let go of the car already, but the object itself is only checked after one
    // more frame.
    world.Step(kFrame);
    EXPECT_FALSE(car);
    requester->RequestCarOut([&] { ADD_FAILURE() << "no car to send out"; });

    // Again from the first path, with only the new chain's handlers.
    requester->RequestCarIn([&] { ++arrived; });
    // The full 4 s are needed again, as the new car starts at the first path. A count of exactly 2
    // also shows that the first request's handler was not run a second time.
    Seconds(4.1f);
    EXPECT_EQ(arrived, 2);
    EXPECT_EQ(spawned, 2);
}

// Without chains the car slides between the two fallback points.
TEST_F(ParkingFixture, WithoutChainsACarSlidesStraightAndBack) {
    auto* lot = GameObject::Create("Lot");
    auto* from = GameObject::Create("From", &lot->transform());
    auto* to = GameObject::Create("To", &lot->transform());
    to->transform().SetPosition({0, 0, 6});
    auto* requester = Child<game::CarRequester>(*lot, "Cars");
    requester->carPrefab.path = "Templates/ParkingCar";
    requester->TEST_from = from;
    requester->TEST_to = to;
    requester->TEST_duration = 1;
    world.Step(kFrame);
    bool arrived = false, gone = false;
    requester->RequestCarIn([&] { arrived = true; });
    Seconds(1.2f);
    // Must be an ASSERT, since the next line dereferences the car instance and would crash if no
    // car had come.
    ASSERT_TRUE(arrived);
    EXPECT_NEAR(requester->CarInstance()->transform().position().z, 6, 1e-3f);
    // The instance is sampled inside the callback, so the flag turns true only if the callback ran
    // and the car was already cleared at that moment.
    requester->RequestCarOut([&] { gone = requester->CarInstance() == nullptr; });
    Seconds(1.2f);
    EXPECT_TRUE(gone);
}

// One bay built the way a level holds it, with the car sliding in and out.
struct BayFixture : ParkingFixture {
    void SetUp() override {
        ParkingFixture::SetUp();
        game::DeclareParkingLotSignals(bus);
        bus.DeclareSignal<game::DropSourceInvoked>();
        journal += bus.Subscribe<game::ChargingStarted>([this] { events.push_back("ChargingStarted"); });
        // Signals become plain strings in the order they arrive. A payment from another kind of
        // source is logged as "?", so it breaks the list comparison instead of passing as a
        // parking payment.
        journal += bus.Subscribe<game::DropSourceInvoked>([this](game::DropSourceInvoked& s) {
            events.push_back(s.DropSource && s.DropSource->Type() == game::EDropSource::ParkingSpace ? "Pay" : "?");
        });
        journal += bus.Subscribe<game::ChargingFinished>([this] { events.push_back("ChargingFinished"); });

        bay = GameObject::Create("Bay");
        // Kept inactive while it is wired, which also lets a test change fields such as
        // needWaitResident before the first state runs.
        bay->SetActive(false);
        auto* from = GameObject::Create("From", &bay->transform());
        from->transform().SetPosition({0, 0, -8});
        auto* to = GameObject::Create("To", &bay->transform());
        cars = bay->AddComponent<game::CarRequester>();
        cars->carPrefab.path = "Templates/ParkingCar";
        cars->TEST_from = from;
        cars->TEST_to = to;
        cars->TEST_duration = 1;
        auto* triggerObject = GameObject::Create("PlugTrigger", &bay->transform());
        trigger = bay->AddComponent<game::TriggerActivator>();
        trigger->collider = triggerObject;
        holder = Child<game::Holder>(*bay, "ChargerHolder");
        holder->giveAwayPriority = 2;
        point = bay->AddComponent<game::ParkingActivityPoint>();
        point->chargerHolder = holder;
        point->trigger = trigger;
        // Four seconds for a full charge, so a plug held for 2 s should read about 0.5.
        point->chargeDuration = 4;
        space = bay->AddComponent<game::ParkingSpace>();
        space->SignalBus = &bus;
        space->activity = point;
        space->TriggerActivator = trigger;
        space->ChargerHolder = holder;

        auto* machineObject = GameObject::Create("States", &bay->transform());
        machine = machineObject->AddComponent<game::ParkingSpaceStateMachine>();
        // Active() reports the name of a state's object, so the names given to these children are
        // the strings the tests compare with. Renaming one here means changing the expectations
        // too.
        waiting = Child<game::WaitingForCar>(*machineObject, "WaitingForCar");
        // Equal ends make the random wait exactly 1 s, which the timings in the tests rely on.
        waiting->waitTimeRange = {1, 1};
        Child<game::CarInbound>(*machineObject, "CarInbound");
        control = Child<game::ControlResidents>(*machineObject, "ControlResidents");
        control->residentReturnDelay = 2;
        Child<game::WaitForResident>(*machineObject, "WaitForResident");
        Child<game::WaitingForCharging>(*machineObject, "WaitingForCharging");
        Child<game::CarOutbound>(*machineObject, "CarOutbound");
        machine->initialState = waiting;
        space->StateMachine = machine;

        // The plug stands outside the bay's hierarchy at x = 5, and that position is how a test
        // recognises that it was returned.
        plugObject = GameObject::Create("Plug");
        plugObject->transform().SetPosition({5, 0, 0});
        plug = plugObject->AddComponent<game::Holdable>();
        hands = GameObject::Create("Hands")->AddComponent<game::Holder>();
        hands->giveAwayPriority = 1;
    }
    std::string Active() const {
        auto* s = machine->ActiveState();
        return s ? s->gameObject().name() : "none";
    }
    // The player walks the plug to the car: the bay's hold point takes it from the hands.
    void BringPlug() {
        // The plug has to pass through the hands first, so that the bay's holder, with priority 2
        // against their 1, takes it over from another holder.
        hands->Take(*plug);
        holder->Take(*plug);
    }

    engine::di::SignalBus bus;
    engine::Connections journal;
    std::vector<std::string> events;
    GameObject* bay = nullptr;
    GameObject* plugObject = nullptr;
    game::CarRequester* cars = nullptr;
    game::TriggerActivator* trigger = nullptr;
    game::Holder* holder = nullptr;
    game::Holder* hands = nullptr;
    game::Holdable* plug = nullptr;
    game::ParkingActivityPoint* point = nullptr;
    game::ParkingSpace* space = nullptr;
    game::ParkingSpaceStateMachine* machine = nullptr;
    game::WaitingForCar* waiting = nullptr;
    game::ControlResidents* control = nullptr;
};

TEST_F(BayFixture, ABayCyclesACarThroughAChargeThatPaysOnceAndReturnsThePlug) {
    control->needWaitResident = false;
    bay->SetActive(true);
    world.Step(kFrame);
    EXPECT_EQ(Active(), "WaitingForCar");
    EXPECT_FALSE(trigger->Active());
    Seconds(1.05f);
    EXPECT_EQ(Active(), "CarInbound");
    ASSERT_NE(cars->CarInstance(), nullptr);
    Seconds(1.1f);
    EXPECT_EQ(Active(), "WaitingForCharging");
    EXPECT_TRUE(trigger->Active());  // the plug may come in now
    // Waiting without a plug must neither start the charge nor move the state on, however long the
    // car stands there.
    Seconds(3);
    EXPECT_EQ(Active(), "WaitingForCharging");
    EXPECT_EQ(point->Charge(), 0);

    BringPlug();
    EXPECT_FALSE(trigger->Active());
    // Checked without stepping the world, so the start signal and the payment must both come from
    // the take itself, in this order.
    EXPECT_EQ(events, (std::vector<std::string>{"ChargingStarted", "Pay"}));
    Seconds(2);
    EXPECT_NEAR(point->Charge(), 0.5f, 0.05f);
    Seconds(2.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"ChargingStarted", "Pay", "ChargingFinished"}));
    EXPECT_EQ(holder->CurrentHoldable(), nullptr);
    EXPECT_NEAR(plugObject->transform().position().x, 5, 1e-4f);  // back at the charger
    EXPECT_EQ(Active(), "CarOutbound");
    Seconds(1.1f);
    EXPECT_EQ(cars->CarInstance(), nullptr);
    EXPECT_EQ(Active(), "WaitingForCar");

    // And round again: a second car, a second charge, a second single payment.
    Seconds(2.2f);
    EXPECT_EQ(Active(), "WaitingForCharging");
    BringPlug();
    Seconds(4.1f);
    // The journal is not cleared between rounds, so 2 means one payment for each charge.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Pay"), 2);
}

TEST_F(BayFixture, ABayThatWaitsForAResidentCallsOneAfterItsDelayAndLeavesWhenItSits) {
    bay->SetActive(true);
    world.Step(kFrame);
    // needWaitResident keeps its default here, which sends the bay through the resident states
    // instead of straight to charging.
    Seconds(2.15f);  // the wait and the drive in
    EXPECT_EQ(Active(), "ControlResidents");
    // The point must not ask for a resident until the 2 s return delay has run out.
    EXPECT_FALSE(point->RequestInfo().IsActive);
    Seconds(2);
    EXPECT_EQ(Active(), "WaitForResident");
    EXPECT_TRUE(point->RequestInfo().IsActive);

    BringPlug();
    Seconds(4.1f);
    // Charged, but the car waits for its driver.
    EXPECT_EQ(Active(), "WaitForResident");
    EXPECT_GE(point->Charge(), 1.0f);
    point->NotifyResidentInCar();
    // The notice alone resets the charge, withdraws the request and sends the car off, all within
    // the call, as no frame is stepped in between.
    EXPECT_EQ(point->Charge(), 0);
    EXPECT_FALSE(point->RequestInfo().IsActive);
    EXPECT_EQ(Active(), "CarOutbound");
    point->ResidentInCar.Invoke();  // a stray second notice moves nothing
    EXPECT_EQ(Active(), "CarOutbound");
}

// Removing the bay mid-charge takes its timers along: nothing fires into the freed bay.
TEST_F(BayFixture, ABayDestroyedMidChargeLeavesNoTimerBehind) {
    control->needWaitResident = false;
    bay->SetActive(true);
    world.Step(kFrame);
    Seconds(2.2f);
    BringPlug();
    engine::DestroyImmediate(bay);
    // Longer than the 4 s charge, so a timer that outlived the bay would have fired by now and
    // added "ChargingFinished" to the journal.
    Seconds(5);
    EXPECT_EQ(events, (std::vector<std::string>{"ChargingStarted", "Pay"}));
}

// The charger counts as used only once a plug passes to a hold point that outranks nobody's hands.
TEST_F(ParkingFixture, AChargerIsUsedOnceAPlugReachesACar) {
    auto* chargerObject = GameObject::Create("Charger");
    auto* plugObject = GameObject::Create("Plug", &chargerObject->transform());
    auto* holdable = plugObject->AddComponent<game::Holdable>();
    auto* plug = plugObject->AddComponent<game::Plug>();
    auto* charger = chargerObject->AddComponent<game::Charger>();
    charger->Plugs = {plug};
    int used = 0;
    auto c = charger->FirstUse.Subscribe([&] { ++used; });
    world.Step(kFrame);
    auto* hands = GameObject::Create("Hands")->AddComponent<game::Holder>();
    hands->giveAwayPriority = 0;
    auto* car = GameObject::Create("Car")->AddComponent<game::Holder>();
    car->giveAwayPriority = 2;
    EXPECT_FALSE(plug->Occupied());
    // Being picked up by hands occupies the plug but does not count as use of the charger. That
    // comes with the car's holder, which has priority 2 against 0.
    hands->Take(*holdable);
    EXPECT_TRUE(plug->Occupied());
    EXPECT_FALSE(charger->Used);
    car->Take(*holdable);
    EXPECT_TRUE(charger->Used);
    // The plug is returned and brought to the car a second time, to show that FirstUse is not
    // raised again.
    car->ReturnHoldable();
    hands->Take(*holdable);
    car->Take(*holdable);
    EXPECT_EQ(used, 1);
    plug->SetShown(false);
    EXPECT_TRUE(plug->Occupied());  // a plug of a level not bought is never free
}

}  // namespace parkingtest
