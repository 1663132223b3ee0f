/*
 * Runs worker bots through whole rounds of their work in a small simulated world and checks where
 * they walk, what they carry and what gets delivered. The base fixture builds a walkable yard and
 * one inactive bot with a state machine. A test then lays out pads, stations or points, adds
 * states under the bot, links them to those objects and calls Begin. From there Frames and
 * RunUntil advance the world and the timers in step, and the eachFrame hook lets a test act as a
 * tool the bot would carry. A derived fixture uses the Install and Started hooks to add the pools,
 * settings and signals that the golf course needs.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/activities/ActivityBindings.h"
#include "game/activities/ActivitySignals.h"
#include "game/activities/common/ActivitiesPool.h"
#include "game/activities/garden/GardenBush.h"
#include "game/activities/golf/GolfBall.h"
#include "game/activities/golf/GolfTrack.h"
#include "game/activities/golf/GolfZone.h"
#include "game/activities/golf/VacuumCleaner.h"
#include "game/animations/BaseAnimations.h"
#include "game/economy/drops/IDropSource.h"
#include "game/foundation/pools/PoolsInstaller.h"
#include "game/foundation/values/UtilsInstaller.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/foundation/values/CoroutineProvider.h"
#include "game/modules/ConstructionInstallers.h"
#include "game/modules/LevelResetCommands.h"
#include "game/modules/SettingsInstaller.h"
#include "game/activities/garden/GardenBushPlanting.h"
#include "game/activities/pool/SwimmingCircle.h"
#include "game/activities/pool/SwimmingPoints.h"
#include "game/activities/pool/SwimmingPoolZone.h"
#include "game/activities/workers/CarryWorkers.h"
#include "game/activities/workers/FetchWorkers.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/foundation/timers/TimerDispatcher.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/activity/ProductionStation.h"
#include "game/residents/bots/BotMovementControl.h"
#include "game/residents/bots/BotStateMachine.h"
#include "game/unit/movement/Unit.h"
#include "game/unit/movement/UnitMovement.h"
#include "game/unit/movement/UnitRotation.h"
#include "game/unit/movement/UnitTeleportation.h"
#include "game/unit/stack/StackProduct.h"
#include "game/unit/stack/UnitStackHolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace workerloops {

using namespace game;
using engine::GameObject;
using engine::Vector3;

// A walkable yard with one worker built as the worker template builds it; the pads and stations it
// serves meet it through the physics, as in the game. Tools that act on contact (a saw, a ring lifter)
// are played by the test: the states only decide where the worker walks.
class WorkerLoopsTest : public ::testing::Test {
protected:
    // Fifty steps make one simulated second, so Frames(100) lasts two seconds and RunUntil(15,
    // ...) gives up after about 750 steps.
    static constexpr float kDt = 0.02f;

    // The order matters. Install adds its bindings before the container starts, and Started runs
    // once signals can be resolved. The yard and the bot come last, so an override of either hook
    // still finds yard, bot and holder null.
    void SetUp() override {
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        engine::di::InstallSignalBus(container);
        container.BindInterfacesTo<Provider<LevelInstanceParent>, IProvider<LevelInstanceParent>>().AsSingle();
        Install();
        container.Start();
        auto& bus = container.Resolve<engine::di::SignalBus>();
        // Declared only if the bindings made in Install have not already done so.
        if (!bus.IsDeclared<LevelSaveableUpdated>()) bus.DeclareSignal<LevelSaveableUpdated>();
        Started();
        yard = GameObject::Create("Yard");
        yard->AddComponent<engine::NavMeshSurface>();
        auto* ground = GameObject::Create("Ground", &yard->transform());
        // The box is 1 high and its centre is half a unit down, so its top face lies at y = 0. It
        // spans -20 to 20 in x and z, and every place used by the tests must fall inside that.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
        ground->AddComponent<engine::NavMeshModifier>();
        MakeBot({0, 0.02f, -6});
    }

    // Both hooks are empty here, so the tests on the base fixture run with just the signal bus and
    // the level parent provider bound.
    virtual void Install() {}
    virtual void Started() {}

    // The bot is switched off before any component is added and stays off until Begin, so a test
    // can wire everything up first. This must run before State, which hangs its objects under the
    // States child made at the end.
    void MakeBot(Vector3 at) {
        bot = GameObject::Create("Worker");
        bot->SetActive(false);
        bot->transform().SetPosition(at);
        auto* cc = bot->AddComponent<engine::CharacterController>();
        cc->SetRadius(0.4f);
        cc->SetHeight(1.8f);
        // With a height of 1.8 and the centre at 0.9 the capsule's bottom sits at the bot's origin
        // (0.9 - 1.8 / 2 = 0), so the bot's position is where its feet are.
        cc->SetCenter({0, 0.9f, 0});
        movement = bot->AddComponent<UnitMovement>();
        movement->Speed = movement->InitialSpeed = 6;
        bot->AddComponent<UnitRotation>();
        bot->AddComponent<engine::NavMeshAgent>();
        control = bot->AddComponent<BotMovementControl>();
        holder = bot->AddComponent<UnitStackHolder>();
        // Must match the number of slots made in the loop below. The tests count on a full load of
        // 3.
        holder->MaxCount = 3;
        for (int s = 0; s < 3; ++s) {
            auto* slot = GameObject::Create("carried" + std::to_string(s), &bot->transform());
            // The slots are stacked 0.3 apart, at local heights 1.0, 1.3 and 1.6, and start
            // switched off.
            slot->transform().SetLocalPosition({0, 1.0f + 0.3f * static_cast<float>(s), 0.5f});
            auto* product = slot->AddComponent<StackProduct>();
            product->unitStackHolder = holder;
            slot->SetActive(false);
            holder->StackObject.emplace_back(product);
        }
        container.InstantiateComponent<Bot>(*bot);
        machine = bot->AddComponent<BotStateMachine>();
        states = GameObject::Create("States", &bot->transform());
    }
    // Gives each state an object of its own under States. Call it before Begin, so that the states
    // are there when the bot wakes. The returned pointer is for setting the state's links.
    template <class T>
    T* State(const char* name) {
        return container.InstantiateComponent<T>(*GameObject::Create(name, &states->transform()));
    }
    // The initial state is set before the bot is activated, so the machine has it from its first
    // moment. The single frame lets that state act once, and a test may check its first decision
    // straight after this call.
    void Begin(UnitState* initial) {
        machine->initialState = initial;
        bot->SetActive(true);
        Frames(1);
    }
    GameObject* Spot(const char* name, Vector3 at) {
        auto* go = GameObject::Create(name, &yard->transform());
        go->transform().SetPosition(at);
        return go;
    }
    // A giver pad is one the bot takes from; with giver false it is one the bot delivers to. The
    // filled count must not exceed the slots.
    ProductStack* Pad(const char* name, Vector3 at, int slots, bool giver, ProductTypeEnum kind, int filled = 0) {
        auto* go = Spot(name, at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        // The trigger covers heights 0 to 2 and reaches 0.8 from the centre on each side. The
        // bot's radius is 0.4, so its body touches the box while its centre is still 1.2 away.
        box->SetSize({1.6f, 2, 1.6f});
        box->SetCenter({0, 1, 0});
        box->SetIsTrigger(true);
        auto* pad = container.InstantiateComponent<ProductStack>(*go);
        pad->giver = giver;
        pad->productType = kind;
        pad->takeTimeLimit = 0.2f;
        for (int s = 0; s < slots; ++s)
            pad->stackobject.emplace_back(GameObject::Create("slot" + std::to_string(s), &go->transform()));
        // Called by hand because the slots are added only after the component has been created.
        // The starting products go in after it.
        pad->Awake();
        for (int i = 0; i < filled; ++i) pad->AddProductToStack();
        return pad;
    }
    // Uses the same trigger box as Pad, so the bot makes contact at the same distance, but it has
    // no slots of its own.
    ProductionStation* Station(const char* name, Vector3 at, ProductTypeEnum kind) {
        auto* go = Spot(name, at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({1.6f, 2, 1.6f});
        box->SetCenter({0, 1, 0});
        box->SetIsTrigger(true);
        auto* station = container.InstantiateComponent<ProductionStation>(*go);
        station->needPlayerForWork = true;
        station->prepareTimeLimit = 0.3f;
        station->takeTimeLimit = 0.2f;
        station->productType = kind;
        return station;
    }
    // The world moves first, then the timers by the same amount, then the hook. The hook therefore
    // sees the positions the step has just produced, and RunUntil tests its condition after the
    // hook has acted.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(kDt);
            timers.Tick(kDt, kDt);
            if (eachFrame) eachFrame();
        }
    }
    // Runs until the condition holds, at most the given time; whether it held.
    bool RunUntil(float seconds, const std::function<bool()>& condition) {
        // The condition is tested before each step, so one that already holds costs no time. The
        // time is summed in floats, so the number of steps can differ by one from seconds / kDt.
        for (float t = 0; t < seconds; t += kDt) {
            if (condition()) return true;
            Frames(1);
        }
        // One more test after the last step, so that a change made in the final frame still
        // counts.
        return condition();
    }
    template <class T>
    bool In() const {
        // The cast also accepts a state derived from T, and it yields null, hence false, when no
        // state is active.
        return dynamic_cast<T*>(machine->ActiveState()) != nullptr;
    }
    // Height is dropped, so a target lying above or below the bot's feet does not count as farther
    // away.
    float DistanceTo(const GameObject& go) const {
        Vector3 d = go.transform().position() - bot->transform().position();
        d.y = 0;
        return glm::length(d);
    }

    // Must stay declared before the container, which is given its address. Members are destroyed
    // in reverse order, so the container goes first and never outlives the world it points to.
    engine::World world;
    engine::di::Container container{&world};
    TimerDispatcher timers;
    GameObject* yard = nullptr;
    GameObject* bot = nullptr;
    GameObject* states = nullptr;
    UnitMovement* movement = nullptr;
    BotMovementControl* control = nullptr;
    UnitStackHolder* holder = nullptr;
    BotStateMachine* machine = nullptr;
    // Empty unless a test sets it. The tests' lambdas capture their locals by reference, so Frames
    // must not run once the test body has returned, for example from a TearDown.
    std::function<void()> eachFrame;
};

// The post worker carries newspapers from the delivery pad to the office until the pad is empty, then
// waits there for the next delivery; it need only come near the pad, not stop on it.
TEST_F(WorkerLoopsTest, ThePostWorkerCarriesEveryNewspaperToTheOfficeAndWaitsForMore) {
    // Four papers against a load of three make two trips, one of 3 and one of 1. That is why the
    // office is checked for exactly 3 and then exactly 4.
    auto* papers = Pad("Newspapers", {6, 0, 0}, 6, true, ProductTypeEnum::NewsPaper, 4);
    auto* office = Pad("Office", {-6, 0, 4}, 8, false, ProductTypeEnum::NewsPaper);
    auto* take = State<Post::TakeNewspapers>("Take");
    take->newspapersStack = papers;
    // The trigger's half width of 0.8 plus the bot's radius of 0.4 gives 1.2, so the bot can touch
    // the pad from here without standing on it.
    take->stopDistance = 1.2f;
    State<Post::PutNewspapersToOffice>("Put")->officeStack = office;
    Begin(take);

    ASSERT_TRUE(RunUntil(15, [&] { return In<Post::PutNewspapersToOffice>(); }));
    EXPECT_EQ(holder->Count, 3) << "it leaves the pad with its hands full";
    ASSERT_TRUE(RunUntil(15, [&] { return office->CurrentCount() == 3; }));
    ASSERT_TRUE(RunUntil(15, [&] { return office->CurrentCount() == 4; })) << "then the last one alone";
    EXPECT_FALSE(papers->HaveProducts());
    ASSERT_TRUE(RunUntil(5, [&] { return In<Post::TakeNewspapers>(); }));
    // Two seconds beside an empty pad: the state must stay active and not set off for the office
    // with empty hands.
    Frames(100);
    EXPECT_TRUE(In<Post::TakeNewspapers>()) << "nothing to take: it waits";
    EXPECT_EQ(holder->Count, 0);

    papers->AddProductToStack();
    ASSERT_TRUE(RunUntil(15, [&] { return office->CurrentCount() == 5; })) << "a new delivery brings it back";
}

// The cafe worker fills up at the free drink station (one held by another unit is passed over) and
// serves the bar, round after round.
TEST_F(WorkerLoopsTest, TheCafeWorkerFillsUpAtAFreeStationAndServesTheBar) {
    // The busy station is first in the list and also nearer to the bot's start, about 6.4 away
    // against 10.3. Choosing the other one can therefore come only from this one being occupied.
    auto* busy = Station("BusyStation", {5, 0, -2}, ProductTypeEnum::Lemonade);
    auto* free = Station("FreeStation", {5, 0, 3}, ProductTypeEnum::Lemonade);
    // Six slots are exactly two loads of three, so the second round fills the bar.
    auto* bar = Pad("Bar", {-5, 0, 2}, 6, false, ProductTypeEnum::Lemonade);
    auto* other = GameObject::Create("Barista");
    other->AddComponent<engine::BoxCollider>();
    auto* otherHolder = other->AddComponent<UnitStackHolder>();
    otherHolder->MaxCount = 3;
    // The barista stays at the origin, outside the station's box. Calling the enter handler by
    // hand makes it the occupant without moving a second body.
    busy->OnTriggerEnter(*other->GetComponent<engine::Collider>());
    ASSERT_TRUE(busy->Occupied());

    auto* make = State<Cafe::MakeDrinks>("Make");
    make->drinkStations = {engine::Ref(busy), engine::Ref(free)};
    State<Cafe::ServeDrinks>("Serve")->barStack = bar;
    Begin(make);
    // Begin has run one frame, and the choice has to be made by then.
    EXPECT_EQ(make->drinksStation.Get(), free);

    ASSERT_TRUE(RunUntil(15, [&] { return In<Cafe::ServeDrinks>(); }));
    EXPECT_EQ(holder->Count, 3);
    // Allows for a bot that stops at the edge of the trigger, 0.8 + 0.4 = 1.2 from the centre when
    // it comes square on.
    EXPECT_LT(DistanceTo(free->gameObject()), 1.5f);
    ASSERT_TRUE(RunUntil(15, [&] { return bar->CurrentCount() == 3; }));
    ASSERT_TRUE(RunUntil(5, [&] { return In<Cafe::MakeDrinks>(); }));
    ASSERT_TRUE(RunUntil(20, [&] { return bar->CurrentCount() == 6; })) << "and a second round";
}

// The barbecue worker serves whichever stack is active: with none it waits holding its products, and
// when the active stack changes while it stands at one it walks on to the new one.
TEST_F(WorkerLoopsTest, TheBarbecueWorkerServesTheActiveStackAndFollowsItWhenItMoves) {
    auto* grill = Station("Grill", {6, 0, 0}, ProductTypeEnum::Sausage);
    auto* left = Pad("Left", {-6, 0, -3}, 6, false, ProductTypeEnum::Sausage);
    auto* right = Pad("Right", {-6, 0, 5}, 6, false, ProductTypeEnum::Sausage);
    // With both stacks off, the giving state has no target when the bot first enters it with a
    // full load.
    left->SetActiveStack(false);
    right->SetActiveStack(false);
    auto* take = State<Barbecue::TakeProduct>("Take");
    take->barbecueStations = {engine::Ref(grill)};
    auto* give = State<Barbecue::GiveProduct>("Give");
    give->barbecueStacks = {engine::Ref(left), engine::Ref(right)};
    Begin(take);

    ASSERT_TRUE(RunUntil(15, [&] { return In<Barbecue::GiveProduct>(); }));
    EXPECT_EQ(holder->Count, 3);
    Frames(100);
    EXPECT_EQ(holder->Count, 3) << "no stack active: it keeps what it carries";

    right->SetActiveStack(true);
    // The switch comes as soon as the first product lands, while the bot should still hold the
    // rest. How many each stack gets is left open.
    ASSERT_TRUE(RunUntil(15, [&] { return right->CurrentCount() > 0; }));
    right->SetActiveStack(false);
    left->SetActiveStack(true);
    ASSERT_TRUE(RunUntil(15, [&] { return left->CurrentCount() > 0; })) << "it walks on with the rest";
    ASSERT_TRUE(RunUntil(15, [&] { return In<Barbecue::TakeProduct>(); }));
    // Only the sum is fixed: the one load of three, split between the stacks, must be all that was
    // delivered before the bot goes back to the grill.
    EXPECT_EQ(left->CurrentCount() + right->CurrentCount(), 3);
    ASSERT_TRUE(RunUntil(20, [&] { return left->CurrentCount() + right->CurrentCount() == 6; }));
}

// The garden worker cuts the old bushes of the group on show, nearest first, and waits at its place
// once none is left. The saw is played by the test: a bush within reach turns new.
TEST_F(WorkerLoopsTest, TheGardenWorkerCutsTheNearestOldBushesAndWaits) {
    auto* groupObject = Spot("Group", {0, 0, 0});
    auto* group = groupObject->AddComponent<GardenBushParent>();
    std::vector<GardenBush*> bushes;
    // From the start at (0, -6) the bushes are about 13.4, 3.6 and 9.4 away, so the second is cut
    // first. From there the third is about 8.6 away and the first 9.8, which gives the order 1, 2,
    // 0. This differs from the list order, so a worker that merely followed the list would fail.
    for (Vector3 at : {Vector3(6, 0, 6), Vector3(2, 0, -3), Vector3(-5, 0, 2)}) {
        auto* go = GameObject::Create("Bush", &groupObject->transform());
        go->transform().SetPosition(at);
        auto* bush = container.InstantiateComponent<GardenBush>(*go);
        bushes.push_back(bush);
        group->gardenBush.emplace_back(bush);
    }
    Frames(1);
    for (auto* b : bushes) b->SetBushState(GardenBushStateEnum::Old);
    std::vector<GardenBush*> cut;
    eachFrame = [&] {
        // The IsOld check makes each cut count once: the bush has turned new by the next frame,
        // even though the worker is still within reach.
        for (auto* b : bushes)
            if (b->IsOld() && DistanceTo(b->gameObject()) < 1.2f) {
                b->SetBushState(GardenBushStateEnum::New);
                cut.push_back(b);
            }
    };
    auto* place = Spot("WaitingPlace", {0, 0, -8});
    auto* wait = State<Garden::WaitOldBushes>("Wait");
    wait->gardenBushParents = {engine::Ref(group)};
    wait->waitingPlace = place;
    // Both states need the same groups: the waiting one looks there for a reason to leave, the
    // cutting one for its next target.
    State<Garden::CutOldBushes>("Cut")->gardenBushParents = {engine::Ref(group)};
    Begin(wait);

    ASSERT_TRUE(RunUntil(30, [&] { return cut.size() == 3; }));
    EXPECT_EQ(cut, (std::vector<GardenBush*>{bushes[1], bushes[2], bushes[0]})) << "nearest first, each time";
    ASSERT_TRUE(RunUntil(10, [&] { return In<Garden::WaitOldBushes>() && DistanceTo(*place) < 0.8f; }));
    // A bush that turns old while the worker waits must send it out again, so the same bush is
    // expected in the list a second time.
    bushes[2]->SetBushState(GardenBushStateEnum::Old);
    ASSERT_TRUE(RunUntil(15, [&] { return cut.size() == 4; }));
}

// A garden with no group on show yet: the worker waits and keeps looking, and starts once one shows.
TEST_F(WorkerLoopsTest, AGardenWorkerWithNoGroupOnShowKeepsLookingForOne) {
    auto* groupObject = Spot("Group", {0, 0, 0});
    auto* group = groupObject->AddComponent<GardenBushParent>();
    auto* go = GameObject::Create("Bush", &groupObject->transform());
    go->transform().SetPosition({4, 0, 0});
    auto* bush = container.InstantiateComponent<GardenBush>(*go);
    group->gardenBush.emplace_back(bush);
    // The only group is hidden before the worker starts, so the waiting state has nothing to find
    // at first.
    groupObject->SetActive(false);
    auto* wait = State<Garden::WaitOldBushes>("Wait");
    wait->gardenBushParents = {engine::Ref(group)};
    State<Garden::CutOldBushes>("Cut")->gardenBushParents = {engine::Ref(group)};
    Begin(wait);
    Frames(50);
    EXPECT_TRUE(In<Garden::WaitOldBushes>());
    groupObject->SetActive(true);
    Frames(1);
    bush->SetBushState(GardenBushStateEnum::Old);
    ASSERT_TRUE(RunUntil(5, [&] { return In<Garden::CutOldBushes>(); }));
    // No saw is played in this test, so nothing turns the bush new. Reaching it is what is
    // checked, not cutting it.
    ASSERT_TRUE(RunUntil(10, [&] { return DistanceTo(*go) < 1.0f; }));
}

// The pool worker walks to each entry point holding a dropped ring, in the pool's order, and back to
// its place when none is left. The ring lifter is played by the test.
TEST_F(WorkerLoopsTest, ThePoolWorkerFetchesEveryDroppedRingAndReturnsToItsPlace) {
    auto* poolObject = Spot("Pool", {0, 0, 4});
    auto* points = poolObject->AddComponent<SwimmingPointsAggregator>();
    auto* zone = poolObject->AddComponent<SwimmingPoolZone>();
    zone->swimmingPointsAggregator = points;
    std::vector<SwimmingEnterPoint*> entries;
    std::vector<GameObject*> rings;
    // The two entries mirror each other, both about 11.2 from the bot's start, so distance cannot
    // decide between them. The expected order 0, 1 comes from the order in which they are added to
    // the pool's points.
    for (Vector3 at : {Vector3(5, 0, 4), Vector3(-5, 0, 4)}) {
        auto* entry = GameObject::Create("Entry", &poolObject->transform());
        entry->transform().SetPosition(at);
        entries.push_back(entry->AddComponent<SwimmingEnterPoint>());
        points->swimmingPoints.emplace_back(entries.back());
    }
    Frames(1);
    for (auto* entry : entries) {
        auto* ring = GameObject::Create("Ring");
        entry->AssignSwimmingCircle(*ring->AddComponent<SwimmingCircle>());
        rings.push_back(ring);
    }
    std::vector<int> lifted;
    eachFrame = [&] {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i]->HaveSwimmingCircle() && DistanceTo(entries[i]->gameObject()) < 1.0f) {
                engine::DestroyImmediate(rings[i]);
                lifted.push_back(static_cast<int>(i));
            }
    };
    auto* place = Spot("BotPlace", {0, 0, -4});
    auto* wait = State<SwimmingPooller::WaitForSwimmingCircles>("Wait");
    wait->BotPlace = place;
    wait->swimmingPoolZone = zone;
    State<SwimmingPooller::PickUpSwimmingCircles>("Pick")->swimmingPoolZone = zone;
    Begin(wait);

    ASSERT_TRUE(RunUntil(20, [&] { return lifted.size() == 2; }));
    EXPECT_EQ(lifted, (std::vector<int>{0, 1}));
    ASSERT_TRUE(RunUntil(10, [&] { return In<SwimmingPooller::WaitForSwimmingCircles>() && DistanceTo(*place) < 0.8f; }));
}

// The golf site with its pools and settings, as the game installs them.
class GolfWorkerTest : public WorkerLoopsTest {
protected:
    void Install() override {
        UtilsInstaller().Install(container);
        SettingsInstaller().Install(container);
        PoolsInstaller().Install(container);
        AnimationsInstaller().Install(container);
    }
    void Started() override {
        RefillPoolsCommand(container).Execute();
        auto& bus = container.Resolve<engine::di::SignalBus>();
        // The golf signals are declared before the subscription below, which listens to one of
        // them.
        DeclareGolfSignals(bus);
        if (!bus.IsDeclared<DropSourceInvoked>()) bus.DeclareSignal<DropSourceInvoked>();
        connections += bus.Subscribe<VacuumedBall>([this](const VacuumedBall&) { ++vacuumed; });
    }
    // The handler captures this fixture, so it is disconnected before any member is destroyed.
    void TearDown() override { connections.Clear(); }

    // A course with its bank beside the tee, the field ahead along +x.
    GolfTrack* Course(const char* name, float z, int bankSize) {
        // Positions here are world coordinates, not offsets from the track, which is why z appears
        // in each of them. The field covers x from 0 to 4 and 1.5 to either side of z, so the
        // courses at z = -3 and z = 4 do not overlap.
        auto* track = container.InstantiateComponent<GolfTrack>(*Spot(name, {-4, 0, z}));
        auto* field = GameObject::Create("Field", &track->transform());
        field->transform().SetPosition({2, 0.1f, z});
        auto* box = field->AddComponent<engine::BoxCollider>();
        box->SetSize({4, 0.2f, 3});
        box->SetIsTrigger(true);
        track->field = engine::Ref(box);
        auto* tee = GameObject::Create("Tee", &track->transform());
        tee->transform().SetPosition({-3, 0.12f, z});
        // A quarter turn about the vertical axis takes +z to +x, so the tee faces the field.
        tee->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
        track->initial = engine::Ref(tee);
        auto* bankObject = GameObject::Create("Bank", &track->transform());
        bankObject->transform().SetPosition({-4, 0.3f, z - 2});
        auto* bank = container.InstantiateComponent<GolfBallsBank>(*bankObject);
        bank->MaxCount = bankSize;
        track->ballsBank = engine::Ref(bank);
        return track;
    }
    // The worker's nozzle, carried in front of it.
    void GiveNozzle() {
        auto* go = GameObject::Create("Nozzle", &bot->transform());
        go->transform().SetLocalPosition({0, 0.3f, 0.4f});
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.9f);
        go->GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        go->AddComponent<VacuumCleanableCollisionTrigger>();
        container.InstantiateComponent<VacuumCleaner>(*go)->speed = 20;
    }
    int Lying(const GolfTrack& track) const {
        int n = 0;
        // Entries may be empty, so each is tested before use. A ball that is not yet ready to be
        // vacuumed is left out of the count.
        for (auto& b : track.Balls())
            if (b && b->ReadyToBeVacuumed()) ++n;
        return n;
    }

    engine::Connections connections;
    int vacuumed = 0;
};

// The golf worker waits at the site's place, fetches every ball lying on the fields, course by course
// in the site's order, and goes back to wait.
TEST_F(GolfWorkerTest, TheGolfWorkerFetchesEveryLyingBallAndGoesBackToWait) {
    // A bank of one ball per course makes the totals exact: one lying on each field, two vacuumed
    // in the end.
    auto* first = Course("CourseA", -3, 1);
    auto* second = Course("CourseB", 4, 1);
    auto* siteObject = Spot("Golf", {0, 0, 0});
    auto* site = container.InstantiateComponent<GolfZone>(*siteObject);
    site->GolfTracks = {engine::Ref(first), engine::Ref(second)};
    site->BotPlace = Spot("BotPlace", {-8, 0, -8});
    GiveNozzle();
    auto* wait = State<Golfer::WaitForBalls>("Wait");
    wait->golfZone = site;
    State<Golfer::PickUpBalls>("Pick")->golfZone = site;
    Begin(wait);
    // Lets 0.4 seconds pass before the kicks, each of which has to succeed at the first attempt.
    Frames(20);
    ASSERT_TRUE(first->TryKickBall());
    ASSERT_TRUE(second->TryKickBall());
    // Both balls must be lying in the same frame, so the first may not be fetched before the
    // second is ready.
    ASSERT_TRUE(RunUntil(3, [&] { return Lying(*first) == 1 && Lying(*second) == 1; }));

    ASSERT_TRUE(RunUntil(5, [&] { return In<Golfer::PickUpBalls>(); }));
    ASSERT_TRUE(RunUntil(20, [&] { return vacuumed == 2; }));
    ASSERT_TRUE(RunUntil(10, [&] { return In<Golfer::WaitForBalls>() && DistanceTo(*site->BotPlace) < 0.8f; }));
}

}  // namespace workerloops
