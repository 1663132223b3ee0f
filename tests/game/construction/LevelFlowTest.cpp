/*
 * Puts level steps, counters, a trash truck, level parts, the goal and the completion zone through
 * their state changes and checks statuses, visibility and save requests. The fixture declares the
 * signals and binds a hand-set key wallet before it starts the container. AddStep then pairs a
 * segment with a finisher, and MakeFlow lists the steps added so far in a flow. Finishing an open
 * step's finisher marks its segment finished and opens the next one within the same call. Save
 * requests go to one shared counter, which tests zero just before the action they measure.
 */
#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/activities/trash/TrashFinisher.h"
#include "game/activities/trash/TrashTruck.h"
#include "game/construction/flow/ALevelSegmentFinisher.h"
#include "game/animations/MoveAnimation.h"
#include "game/construction/flow/LevelCompletingZone.h"
#include "game/construction/flow/LevelFlow.h"
#include "game/construction/flow/LevelGoal.h"
#include "game/construction/flow/LevelPart.h"
#include "game/construction/flow/LevelSegment.h"
#include "game/foundation/levels/LevelAreaBase.h"
#include "game/foundation/tasks/SaveableCounter.h"
#include "game/unit/triggers/PlayerCollisionTrigger.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace {

using namespace game;
using engine::Vector3;

// A wallet held in memory: Put, Take and Set all end in Set, so each of them raises BalanceChanged
// once, even when the amount leaves the balance as it was. Nothing stops the balance from going
// below zero.
struct FakeKeys : IInGameCurrencyWallet<KeysCurrency> {
    const KeysCurrency* Currency() const override { return nullptr; }
    int Balance() const override { return balance; }
    void Put(int a) override { Set(balance + a); }
    void Take(int a) override { Set(balance - a); }
    engine::Event<>& BalanceChanged() override { return changed; }
    void Set(int v) override {
        // The balance is stored before the event goes out, so a listener that asks for Balance()
        // gets the new value.
        balance = v;
        changed.Invoke();
    }
    // Writing this field directly changes the balance without an event, which lets a test set the
    // amount an object finds when it starts.
    int balance = 0;
    engine::Event<> changed;
};

class LevelFlowTest : public ::testing::Test {
protected:
    // The signals are declared before anything subscribes to them, and the wallet is bound before
    // the container starts.
    void SetUp() override {
        engine::di::InstallSignalBus(container);
        bus().DeclareSignal<LevelSaveableUpdated>();
        bus().DeclareSignal<LevelPartUnlocked>();
        bus().DeclareSignal<LevelGoalReached>();
        // Bound as the interface, since objects ask for the wallet by that type. The container
        // refers to the fixture's own object, so a test can change the balance through keys.
        container.Bind<IInGameCurrencyWallet<KeysCurrency>>().FromInstance(static_cast<IInGameCurrencyWallet<KeysCurrency>&>(keys));
        container.Start();
        saves_ = bus().Subscribe<LevelSaveableUpdated>([this] { ++saves; });
    }
    engine::di::SignalBus& bus() { return container.Resolve<engine::di::SignalBus>(); }
    // One frame is 0.02 s, so 50 frames make one second of game time; the waits below are worked
    // out from that.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }

    struct Step {
        LevelSegment* segment;
        DebugLevelSegmentFinisher* finisher;
    };
    // Each step is an object with its segment; its finisher lives outside it, as a buying zone would.
    Step AddStep(const std::string& name, SegmentStatus status) {
        auto* go = engine::GameObject::Create(name);
        auto* segment = container.InstantiateComponent<LevelSegment>(*go);
        // The name doubles as the id, so each step of a test needs a name of its own.
        segment->SetId(name);
        auto* finisherObject = engine::GameObject::Create(name + "Finisher");
        auto* finisher = container.InstantiateComponent<DebugLevelSegmentFinisher>(*finisherObject);
        segment->finisher.SetItem(finisher);
        LevelSegmentState state;
        state.Status = status;
        // The status comes in through a restored record, as it would from a save, and is in place
        // before MakeFlow wakes the flow.
        segment->Deserialize(state);
        steps.push_back({segment, finisher});
        return steps.back();
    }
    // Lists the steps in the order they were added, so an index into steps is also the index GoTo
    // takes. Steps added after this call are not part of the flow.
    LevelFlow* MakeFlow() {
        auto* go = engine::GameObject::Create("Flow");
        auto* flow = go->AddComponent<LevelFlow>();
        for (auto& s : steps) {
            LevelSegmentReference reference;
            reference.Segment = engine::Ref<LevelSegment>(s.segment);
            flow->SegmentReferences.push_back(std::move(reference));
        }
        // Called by hand once the list is filled, so the flow wakes with all its references
        // present.
        flow->Awake();
        return flow;
    }
    std::vector<SegmentStatus> Statuses() const {
        std::vector<SegmentStatus> out;
        for (auto& s : steps) out.push_back(s.segment->Status());
        return out;
    }
    // Reads each object's own switch, in the order of steps, whatever the state of its parents.
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (auto& s : steps) out.push_back(s.segment->gameObject().activeSelf());
        return out;
    }

    // Members are destroyed in reverse order, so the world outlives everything declared below it,
    // and the subscription in saves_ ends before the container that holds the bus.
    engine::World world;
    engine::di::Container container;
    FakeKeys keys;
    std::vector<Step> steps;
    int saves = 0;
    engine::Connection saves_;
};

constexpr auto L = SegmentStatus::Locked;
constexpr auto U = SegmentStatus::Unlocked;
constexpr auto F = SegmentStatus::Finished;

// No frame runs between a Finish and the checks after it, so the whole chain from finisher to
// segment to flow has to complete inside the call.
TEST_F(LevelFlowTest, AFinishedStepUnlocksAndShowsOnlyTheNextOne) {
    auto a = AddStep("A", U);
    AddStep("B", L);
    auto c = AddStep("C", L);
    MakeFlow();
    Frames(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    int finishedA = 0;
    auto listen = a.segment->OnFinished.AddListener([&] { ++finishedA; });
    // Setting up may ask for saves too; from here on only A becoming finished and B becoming
    // unlocked count, which makes two.
    saves = 0;

    a.finisher->Finish();
    EXPECT_EQ(Statuses(), (std::vector{F, U, L}));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(finishedA, 1);
    EXPECT_EQ(saves, 2) << "both changed steps ask for a save";

    // The locked step ignores this, but its finisher remembers being done. When B finishes below,
    // C unlocks, finds its finisher done and finishes at once, so one call takes the row from F,
    // U, L to F, F, F.
    c.finisher->Finish();
    EXPECT_EQ(Statuses(), (std::vector{F, U, L})) << "a locked step's finisher does not move the flow";
    steps[1].finisher->Finish();
    EXPECT_EQ(Statuses(), (std::vector{F, F, F})) << "C's finisher was already done when C unlocked";
}

// A finish loaded from a save is announced again on the first frame. The flow relies on that
// replay to open C, which the record still holds as locked.
TEST_F(LevelFlowTest, ARestoredFinishedStepReplaysItsFinishAndTheFlowUnlocksTheNext) {
    AddStep("A", F);
    auto b = AddStep("B", F);
    AddStep("C", L);
    int replayed = 0;
    auto listen = b.segment->OnFinished.AddListener([&] { ++replayed; });
    MakeFlow();
    // Zeroed after the steps are restored and the flow is awake, so only requests made during the
    // first frame are counted.
    saves = 0;
    Frames(1);
    EXPECT_EQ(replayed, 1);
    EXPECT_EQ(Statuses(), (std::vector{F, F, U}));
    EXPECT_TRUE(steps[2].segment->gameObject().activeSelf());
    EXPECT_EQ(saves, 1) << "only C changed; the replay saves nothing";
}

TEST_F(LevelFlowTest, JumpingForwardFinishesEveryEarlierStepAndBackLocksTheLaterOnes) {
    AddStep("A", U);
    AddStep("B", L);
    AddStep("C", L);
    AddStep("D", L);
    auto* flow = MakeFlow();
    Frames(1);
    // Indices start at zero, so 2 is C: A and B become finished although their finishers have not
    // run, and D stays locked.
    flow->GoTo(2);
    EXPECT_EQ(Statuses(), (std::vector{F, F, U, L}));

    // Back to B, whose finisher is done, as is C's: the flow runs forward again up to D, whose is not.
    steps[2].finisher->Finish();
    EXPECT_EQ(Statuses(), (std::vector{F, F, F, U}));
    // B already counts as finished through the jump, so this changes no status; it only leaves B's
    // finisher done for the jump back.
    steps[1].finisher->Finish();
    flow->GoTo(1);
    EXPECT_EQ(Statuses(), (std::vector{F, F, F, U}));
    EXPECT_TRUE(steps[3].segment->gameObject().activeSelf());

    // A opens and the rest lock, and it stays so because A's finisher has not run yet. Finishing
    // it then runs through B and C, whose finishers are done, and stops at D.
    flow->GoTo(0);
    steps[0].finisher->Finish();
    EXPECT_EQ(Statuses(), (std::vector{F, F, F, U}));
    flow->GoTo(7);  // past the end: nothing
    flow->GoTo(-1);
    EXPECT_EQ(Statuses(), (std::vector{F, F, F, U}));
}

// If each Unlock added its own listener to the finisher, the single Finish would be heard twice
// and the count would be 2.
TEST_F(LevelFlowTest, UnlockingTwiceListensOnce) {
    auto a = AddStep("A", L);
    AddStep("B", L);
    MakeFlow();
    Frames(1);
    int finished = 0;
    auto listen = a.segment->OnFinished.AddListener([&] { ++finished; });
    a.segment->Unlock();
    a.segment->Unlock();
    a.finisher->Finish();
    EXPECT_EQ(finished, 1);
    a.finisher->Finish();
    EXPECT_EQ(finished, 1) << "a finisher is single-use";
}

// Three calls to Count against a target of 2 give 1, 2 and 2. The third changes nothing and asks
// for no save, so the total is two counts plus one finished step.
TEST_F(LevelFlowTest, ACounterFinishesItsStepAtItsTargetAndARestoredCountAnnouncesItself) {
    auto* go = engine::GameObject::Create("Counter");
    auto* counter = container.InstantiateComponent<SaveableCounter>(*go);
    counter->targetCount = 2;
    // The finisher shares the counter's object while the step is a separate one; they are joined
    // only by the two references set here.
    auto* finisher = container.InstantiateComponent<SaveableCounterSegmentFinisher>(*go);
    finisher->counter = engine::Ref<SaveableCounter>(counter);
    auto* stepObject = engine::GameObject::Create("Step");
    auto* segment = container.InstantiateComponent<LevelSegment>(*stepObject);
    segment->finisher.SetItem(finisher);
    LevelSegmentState unlocked;
    unlocked.Status = U;
    segment->Deserialize(unlocked);
    Frames(1);
    saves = 0;
    counter->Count();
    EXPECT_EQ(segment->Status(), U);
    counter->Count();
    counter->Count();
    EXPECT_EQ(counter->count(), 2) << "the count stops at its target";
    EXPECT_EQ(segment->Status(), F);
    EXPECT_EQ(saves, 2 + 1) << "each count, and the finished step";

    auto* again = container.InstantiateComponent<SaveableCounter>(*engine::GameObject::Create("Restored"));
    again->targetCount = 2;
    CounterState state;
    state.Count = 2;
    again->Deserialize(state);
    int reached = 0;
    // The listener is added after the record is restored yet still hears the announcement, because
    // that waits for the first frame. An announcement made inside Deserialize would be missed.
    auto listen = again->OnCountReached.AddListener([&] { ++reached; });
    Frames(1);
    EXPECT_EQ(reached, 1);

    // A finisher that starts after the restored counter has announced itself still finishes.
    auto* late = container.InstantiateComponent<SaveableCounterSegmentFinisher>(*engine::GameObject::Create("Late"));
    late->counter = engine::Ref<SaveableCounter>(again);
    Frames(1);
    // The counter's event has already passed, so the finisher has to look at the counter's state
    // when it starts and not only listen.
    EXPECT_TRUE(late->Finished());
}

TEST_F(LevelFlowTest, TheTrashTruckPaysForEveryBagAndFinishesItsStepWithTheTwelfthAsItDrivesOff) {
    // SetUp does not declare this signal, so the test does it before subscribing and before the
    // truck can send it.
    bus().DeclareSignal<DropSourceInvoked>();
    int paid = 0;
    auto pays = bus().Subscribe<DropSourceInvoked>([&](DropSourceInvoked& s) {
        // Checked inside the handler, so the kind of source is verified for every payment and not
        // just the last.
        EXPECT_EQ(s.DropSource->Type(), EDropSource::Trash);
        ++paid;
    });
    auto* truckObject = engine::GameObject::Create("Truck");
    auto* truck = container.InstantiateComponent<TrashTruck>(*truckObject);
    truck->targetPoint = engine::GameObject::Create("Road");
    truck->targetPoint->transform().SetPosition({0, 0, 20});
    auto* finisher = engine::GameObject::Create("Finisher")->AddComponent<TrashFinisher>();
    finisher->trashTruck = engine::Ref(truck);
    auto* segment = container.InstantiateComponent<LevelSegment>(*engine::GameObject::Create("CleanUp"));
    segment->finisher.SetItem(finisher);
    LevelSegmentState unlocked;
    unlocked.Status = U;
    segment->Deserialize(unlocked);
    Frames(1);

    // Eleven bags pay but leave the step open; the twelfth pays and finishes it in the same call,
    // before the truck has moved.
    for (int i = 0; i < 11; ++i) truck->IncreaseGarbageCount();
    EXPECT_EQ(paid, 11);
    EXPECT_EQ(segment->Status(), U);
    truck->IncreaseGarbageCount();
    EXPECT_EQ(paid, 12);
    EXPECT_EQ(segment->Status(), F);
    // 110 frames are 2.2 s, enough for the drive to the target point at z 20.
    Frames(110);
    EXPECT_NEAR(truckObject->transform().position().z, 20, 1e-3f);
    truck->IncreaseGarbageCount();
    EXPECT_EQ(paid, 13) << "a late bag still pays, but finishes nothing again";
}

TEST_F(LevelFlowTest, ALevelPartSlidesInFromItsOffsetAndAfterAReloadIsSimplyInPlace) {
    auto* go = engine::GameObject::Create("Part");
    go->transform().SetPosition({4, 0, 0});
    auto* part = container.InstantiateComponent<LevelPart>(*go);
    part->SetId("Part");
    part->offset = {0, -5, 0};
    auto* wall = engine::GameObject::Create("BlockWall");
    part->blockWalls.push_back(engine::Ref<engine::GameObject>(wall));
    LevelPart* unlockedPart = nullptr;
    auto listen = bus().Subscribe<LevelPartUnlocked>([&](LevelPartUnlocked& s) { unlockedPart = s.Part; });
    // The part hides itself during this frame, so Unlock must come after it for the change to
    // visible to mean anything.
    Frames(1);
    EXPECT_FALSE(go->activeSelf()) << "hidden until unlocked";

    saves = 0;
    part->Unlock();
    EXPECT_EQ(unlockedPart, part);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(go->activeSelf());
    // The slide starts at the resting place plus the offset: y is 0 + (-5) = -5 straight after
    // Unlock, before a frame has run.
    EXPECT_NEAR(go->transform().position().y, -5, 1e-4f);
    // 25 frames are 0.5 s and the next 30 bring it to 1.1 s, so the slide has to last longer than
    // the first and end by the second.
    Frames(25);
    EXPECT_TRUE(wall->activeSelf()) << "the block walls stay until the slide ends";
    Frames(30);
    EXPECT_LT(glm::length(go->transform().position() - Vector3(4, 0, 0)), 1e-3f);
    EXPECT_FALSE(wall->activeSelf());
    EXPECT_TRUE(part->Serialize().Unlocked);

    // The same part in a reloaded level: the saved record puts it in place with no slide.
    auto* reloaded = engine::GameObject::Create("Part");
    reloaded->transform().SetPosition({4, 0, 0});
    auto* again = container.InstantiateComponent<LevelPart>(*reloaded);
    again->offset = {0, -5, 0};
    auto* wall2 = engine::GameObject::Create("BlockWall");
    again->blockWalls.push_back(engine::Ref<engine::GameObject>(wall2));
    Frames(1);
    // Restored after the part has started and hidden itself. The checks follow with no frame
    // between, so showing the part, clearing its wall and placing it all happen inside
    // Deserialize.
    again->Deserialize(part->Serialize());
    EXPECT_TRUE(reloaded->activeSelf());
    EXPECT_FALSE(wall2->activeSelf());
    EXPECT_FALSE(again->sliding());
    EXPECT_NEAR(reloaded->transform().position().y, 0, 1e-4f);
}

TEST_F(LevelFlowTest, TheGoalShowsTheResidentsAndIsAnnouncedAtItsTarget) {
    auto* go = engine::GameObject::Create("Goal");
    auto* goal = container.InstantiateComponent<LevelGoal>(*go);
    goal->keysTarget = 5;
    auto* label = engine::GameObject::Create("Label");
    auto* text = label->AddComponent<engine::Text>();
    goal->textParent = engine::Ref<engine::GameObject>(label);
    goal->text = engine::Ref<engine::Text>(text);
    int reached = 0;
    auto listen = bus().Subscribe<LevelGoalReached>([&] { ++reached; });
    // Set without an event, so the label's 4/5 must come from the goal reading the wallet as it
    // starts.
    keys.balance = 4;
    Frames(1);
    EXPECT_EQ(text->text(), "Residents: 4/5");
    EXPECT_EQ(reached, 0);
    keys.Set(5);
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(label->activeSelf());
    // Every change that leaves the balance at or above the target is announced again, so a
    // listener has to cope with more than one LevelGoalReached.
    keys.Set(6);
    EXPECT_EQ(reached, 2);
}

// The completion zone shows only once the building is finished and the level's last step is open,
// whichever comes last; the step switching the zone on as it opens (as the shipped levels wire it)
// does not show it early. The appearance finds the last step of the area's flow by itself.
TEST_F(LevelFlowTest, TheCompletionZoneWaitsForTheBuildingAndTheLastStep) {
    for (bool buildingFirst : {true, false}) {
        SCOPED_TRACE(buildingFirst ? "building first" : "last step first");
        // Both passes share one fixture, and without this the second flow would also list the
        // first pass's steps.
        steps.clear();
        auto* area = engine::GameObject::Create("Area");
        area->AddComponent<LevelAreaBase>();
        auto first = AddStep("First", U);
        auto last = AddStep("Last", L);
        auto* zoneObject = engine::GameObject::Create("Zone", &area->transform());
        zoneObject->AddComponent<PlayerCollisionTrigger>();
        auto* zone = container.InstantiateComponent<LevelCompletingZone>(*zoneObject);
        // Switched off before the step is wired to it, so the zone can only become visible through
        // an unlock or the appearance.
        zoneObject->SetActive(false);
        last.segment->OnUnlocked.AddCall({engine::Ref<engine::GameObject>(zoneObject), {}, "SetActive", true});
        // The flow has to sit under the area, because the appearance looks there for the last
        // step.
        MakeFlow()->transform().SetParent(&area->transform());
        auto* appearance = container.InstantiateComponent<LevelCompletingZoneAppearance>(
            *engine::GameObject::Create("Appearance", &area->transform()));
        appearance->levelCompletingZone = engine::Ref(zone);
        int shows = 0;
        auto counted = appearance->ExecuteTask.Subscribe([&] { ++shows; });
        Frames(2);
        ASSERT_EQ(appearance->lastSegment.Get(), last.segment);
        EXPECT_FALSE(zoneObject->activeSelf());

        if (buildingFirst) {
            // The building's half of the condition is met first and has to be remembered:
            // finishing First opens Last, and the zone shows in that same call.
            appearance->ShowLevelCompletingZone();
            Frames(2);
            EXPECT_FALSE(zoneObject->activeSelf()) << "the last step is still locked";
            first.finisher->Finish();
        } else {
            first.finisher->Finish();
            Frames(2);
            EXPECT_FALSE(zoneObject->activeSelf()) << "no floor is built";
            EXPECT_FALSE(appearance->shown());
            appearance->ShowLevelCompletingZone();
        }
        EXPECT_TRUE(zoneObject->activeSelf());
        EXPECT_TRUE(appearance->shown());
        // In the first pass the unlock both switches the zone on and completes the condition, and
        // still there is one show.
        EXPECT_EQ(shows, 1);

        // Locked again by a developer's jump, it hides; opened again, it shows again.
        last.segment->LockAndSave();
        EXPECT_FALSE(zoneObject->activeSelf());
        // The building's half is still remembered, so unlocking the step is enough, and
        // ExecuteTask fires for each show and not once in a lifetime.
        last.segment->UnlockAndSave();
        EXPECT_TRUE(zoneObject->activeSelf());
        EXPECT_EQ(shows, 2);
    }
}

// A level without steps waits for its building alone.
TEST_F(LevelFlowTest, WithoutAFlowTheCompletionZoneWaitsForTheBuildingOnly) {
    // The area has no flow, so the search for a last step ends with null, and that must count as
    // nothing to wait for. The test gives the appearance no zone and therefore checks shown()
    // alone.
    auto* area = engine::GameObject::Create("Area");
    area->AddComponent<LevelAreaBase>();
    auto* zoneObject = engine::GameObject::Create("Zone", &area->transform());
    zoneObject->SetActive(false);
    auto* appearance = container.InstantiateComponent<LevelCompletingZoneAppearance>(
        *engine::GameObject::Create("Appearance", &area->transform()));
    Frames(1);
    EXPECT_EQ(appearance->lastSegment.Get(), nullptr);
    appearance->ShowLevelCompletingZone();
    EXPECT_TRUE(appearance->shown());
}

}  // namespace
