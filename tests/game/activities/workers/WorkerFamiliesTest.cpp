#include "WorkersFixture.h"

#include "engine/tween/Spline.h"
#include "game/abilities/holding/Holdable.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/abilities/holding/Holder.h"
#include "game/abilities/holding/HoldingTriggers.h"
#include "game/activities/common/ActivitiesPool.h"
#include "game/activities/garbage/GarbageBag.h"
#include "game/activities/garbage/GarbageCar.h"
#include "game/activities/garbage/GarbageSite.h"
#include "game/activities/parking/Charger.h"
#include "game/activities/parking/ParkingSpace.h"
#include "game/activities/parking/Plug.h"
#include "game/activities/workers/FishingWorkerStates.h"
#include "game/activities/workers/GarbageWorkerStates.h"
#include "game/activities/workers/ParkingWorkerStates.h"
#include "game/activities/workers/RestaurantWorkerStates.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/residents/activity/TriggerActivator.h"

namespace workerstest {
namespace {

using game::ProductTypeEnum;

// A reach round the bot's body that takes what it touches into hold points: one in the hands for a
// single object, as many as given on the back for bags.
class Workers : public WorkersFixture {
protected:
    game::Holder* AddReach(GameObject& body, int backPoints, game::MultiHoldablesSpreader** multi = nullptr) {
        auto* reach = GameObject::Create("HoldReach", &body.transform());
        reach->transform().SetLocalPosition({0, 0.9f, 0});
        reach->AddComponent<engine::SphereCollider>()->SetRadius(0.8f);
        reach->GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
        Kinematic(*reach);
        auto* trigger = reach->AddComponent<game::HoldableCollisionTrigger>();
        auto* handsObject = GameObject::Create("Hands", &reach->transform());
        handsObject->transform().SetLocalPosition({0, 0.4f, 0.6f});
        auto* hand = handsObject->AddComponent<game::Holder>();
        hand->giveAwayPriority = 1;
        if (backPoints == 0) {
            auto* single = container.InstantiateComponent<game::SingleHoldablesSpreader>(*reach);
            single->holder = engine::Ref(hand);
            single->collisionTrigger = engine::Ref(trigger);
            return hand;
        }
        auto* spreader = container.InstantiateComponent<game::MultiHoldablesSpreader>(*reach);
        spreader->collisionTrigger = engine::Ref(trigger);
        for (int i = 0; i < backPoints; ++i) {
            auto* point = GameObject::Create("Back" + std::to_string(i), &reach->transform());
            point->transform().SetLocalPosition({0, 0.5f + 0.45f * static_cast<float>(i), -0.35f});
            spreader->Holders.emplace_back(point->AddComponent<game::Holder>());
        }
        if (multi) *multi = spreader;
        return hand;
    }
};

// --- garbage

// Three bags and two hold points: the bot fetches two, takes them to the car, where they fly on and pay,
// comes back through waiting for the third, and then waits at its place with empty hands.
TEST_F(Workers, TheGarbageWorkerClearsTheGridIntoTheCarInTwoTripsAndWaitsAtItsPlace) {
    auto* zone = Make<game::GarbageZone>("Garbage");
    auto* stack = Make<game::GarbageStack>("Stack", {0, 0.3f, 0}, &zone->gameObject());
    stack->stackSettings = {1, 0.5f, 2, 1.2f, 2, 1.2f};
    zone->GarbageStack_ = engine::Ref(stack);
    zone->BotPlace = engine::Ref(Empty("BotPlace", {-4, 0, 4}, &zone->gameObject()));
    auto* route = Empty("Route", {0, 0, 0}, &zone->gameObject());
    auto* in = Make<engine::SplinePath>("In", {0, 0, 0}, route);
    in->points = {{12, 0, 12}, {12, 0, 0}};
    auto* out = Make<engine::SplinePath>("Out", {0, 0, 0}, route);
    out->points = {{12, 0, 0}, {12, 0, -12}};
    auto* cars = container.InstantiateComponent<game::SplineCarRequester>(*route);
    cars->carPrefab.path = "Templates/Activities/GarbageCar";
    cars->inPath = engine::Ref(in);
    cars->outPath = engine::Ref(out);
    cars->speed = 20;
    auto* dropObject = Empty("DropZone", {8, 0, 0}, &zone->gameObject());
    Trigger(*dropObject, {2.5f, 3, 2.5f});
    Kinematic(*dropObject);
    dropObject->AddComponent<game::HoldableCollisionTrigger>();
    auto* dropZone = container.InstantiateComponent<game::HoldableDropZone>(*dropObject);
    auto* dropper = Make<game::GarbageCarDropper>("Dropper", {8, 0, 0}, &zone->gameObject());
    dropper->cars = engine::Ref<engine::Component>(cars);
    dropper->dropZone = engine::Ref(dropZone);
    zone->CarDropper = engine::Ref(dropper);
    levelArea->GarbageZone.SetItem(zone);

    ASSERT_TRUE(Bot({-4, 0, 4}));
    game::MultiHoldablesSpreader* spreader = nullptr;
    AddReach(*bot, 2, &spreader);
    auto* waiting = State<game::WaitForGarbage>();
    auto* picking = State<game::PickUpGarbage>();
    picking->maxBagsCount = 2;
    picking->holdablesSpreader = engine::Ref(spreader);
    State<game::MoveToGarbageCar>();
    machine->initialState = waiting;
    Open();
    Run(0.5f);
    cars->RequestCarIn({});
    Run(1.0f);
    ASSERT_NE(dropper->Car(), nullptr);
    EXPECT_TRUE(In<game::WaitForGarbage>()) << "an empty site: it waits";

    for (int i = 0; i < 3; ++i) ASSERT_TRUE(stack->TryPutNextBag());
    EXPECT_TRUE(RunUntil(40, [&] { return Paid(game::EDropSource::GarbageBag) == 3 && In<game::WaitForGarbage>(); }))
        << "paid " << Paid(game::EDropSource::GarbageBag);
    EXPECT_EQ(picking->Load(), 0);
    EXPECT_TRUE(stack->Bags().empty());
    using namespace game;
    // Back from the car, waiting sees the bag left over at once and passes straight on within the frame.
    EXPECT_EQ(visited,
              (Path<WaitForGarbage, PickUpGarbage, MoveToGarbageCar, PickUpGarbage, MoveToGarbageCar, WaitForGarbage>()))
        << "two trips, the second for the bag left over";
    const Vector3 place = zone->BotPlace->transform().position();
    Run(3);
    EXPECT_LT(glm::distance(bot->transform().position() * Vector3(1, 0, 1), place), 0.8f) << "back at its place";
}

// --- parking

// A car waits at the second bay only: the bot fetches the charger's first free plug and carries it to
// that bay, whose plug trigger takes it; then it waits, and it walks to nothing while no car waits.
TEST_F(Workers, TheParkingWorkerCarriesAFreePlugToTheWaitingBay) {
    auto* charger = Make<game::Charger>("Charger", {-5, 0, 0});
    std::vector<game::Plug*> plugs;
    for (int i = 0; i < 2; ++i) {
        auto* go = Empty("Plug" + std::to_string(i), {-5.5f, 0.8f, -0.6f + 1.2f * static_cast<float>(i)},
                         &charger->gameObject());
        go->AddComponent<engine::BoxCollider>()->SetSize({0.35f, 0.35f, 0.35f});
        go->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
        Kinematic(*go);
        auto* holdable = container.InstantiateComponent<game::Holdable>(*go);
        auto* plug = go->AddComponent<game::Plug>();
        plug->holdable = engine::Ref(holdable);
        charger->Plugs.emplace_back(plug);
        plugs.push_back(plug);
    }
    std::vector<game::ParkingSpace*> spaces;
    for (int i = 0; i < 2; ++i) {
        auto* go = Empty("Space" + std::to_string(i), {6, 0, -4.0f + 8.0f * static_cast<float>(i)});
        auto* holderObject = Empty("ChargerHolder", go->transform().position() + Vector3(-1.45f, 0.7f, 0), go);
        auto* holder = holderObject->AddComponent<game::Holder>();
        holder->giveAwayPriority = 2;
        auto* plugTrigger = Empty("PlugTrigger", go->transform().position() + Vector3(-2.5f, 0, 0), go);
        Trigger(*plugTrigger, {1.8f, 2, 2.4f});
        Kinematic(*plugTrigger);
        auto* trigger = plugTrigger->AddComponent<game::HoldableCollisionTrigger>();
        auto* single = container.InstantiateComponent<game::SingleHoldablesSpreader>(*plugTrigger);
        single->holder = engine::Ref(holder);
        single->collisionTrigger = engine::Ref(trigger);
        auto* activator = go->AddComponent<game::TriggerActivator>();
        activator->collider = engine::Ref(plugTrigger);
        // A bare bay: the test plays its car, which waits while the plug trigger is on and stops waiting
        // once plugged.
        connections += holder->HoldStarted.Subscribe([activator] { activator->SetActive(false); });
        auto* space = go->AddComponent<game::ParkingSpace>();
        space->ChargerHolder = engine::Ref(holder);
        space->TriggerActivator = engine::Ref(activator);
        activator->SetActive(false);
        spaces.push_back(space);
    }
    ASSERT_TRUE(Bot({0, 0, -6}));
    auto* hand = AddReach(*bot, 0);
    auto* place = Empty("BotPlace", {0, 0, -6});
    auto* waiting = State<game::Parkinger::WaitForCars>();
    waiting->botPlace = engine::Ref(place);
    waiting->charger = engine::Ref(charger);
    waiting->unitHolder = engine::Ref(hand);
    auto* picking = State<game::Parkinger::PickUpPlug>();
    picking->charger = engine::Ref(charger);
    auto* putting = State<game::Parkinger::PutPlug>();
    for (auto* s : spaces) {
        waiting->parkingSpaces.emplace_back(s);
        putting->parkingSpaces.emplace_back(s);
    }
    machine->initialState = waiting;
    Open();
    Run(2);
    EXPECT_TRUE(In<game::Parkinger::WaitForCars>());
    EXPECT_FALSE(hand->Holding()) << "no car waits: it fetches nothing";

    spaces[1]->TriggerActivator->SetActive(true);
    auto* bay = spaces[1]->ChargerHolder.Get();
    EXPECT_TRUE(RunUntil(30, [&] { return bay->Holding() && In<game::Parkinger::WaitForCars>(); }));
    EXPECT_EQ(bay->CurrentHoldable(), plugs[0]->Holdable()) << "the first free plug";
    EXPECT_FALSE(hand->Holding());
    EXPECT_FALSE(spaces[0]->ChargerHolder->Holding());
    using namespace game::Parkinger;
    EXPECT_EQ(visited, (Path<WaitForCars, PickUpPlug, PutPlug, WaitForCars>()));
}

// --- fishing

// The bot fishes until the catch pad beside the spot is full, takes the catch into its arms and brings
// it to the fish counter, then goes fishing again.
TEST_F(Workers, TheFishingWorkerFishesCarriesTheCatchToTheCounterAndGoesBack) {
    auto* catchPad = Pad("CatchPad", {-2, 0, -5}, true, ProductTypeEnum::Fish, 3);
    auto* counter = Pad("Counter", {6, 0, 4}, false, ProductTypeEnum::Fish, 4);
    auto* spot = Station("Spot", {-6, 0, -5}, ProductTypeEnum::Fish);
    spot->needPlayerForWork = true;
    spot->addToProductStack = true;
    spot->productStack = engine::Ref(catchPad);
    ASSERT_TRUE(Bot({0, 0, 4}));
    auto* fishing = State<game::Fishing::FishingState>();
    fishing->fishingStation = engine::Ref(spot);
    fishing->fishStack = engine::Ref(catchPad);
    auto* taking = State<game::Fishing::TakeFish>();
    taking->fishStack = engine::Ref(catchPad);
    auto* giving = State<game::Fishing::GiveFish>();
    giving->giveFishStack = engine::Ref(counter);
    giving->takeFishStack = engine::Ref(catchPad);
    machine->initialState = fishing;
    Open();

    EXPECT_TRUE(RunUntil(40, [&] { return counter->CurrentCount() == 3; })) << "counter " << counter->CurrentCount();
    EXPECT_TRUE(hands->Empty());
    EXPECT_TRUE(RunUntil(5, [&] { return In<game::Fishing::FishingState>(); }));
    using namespace game::Fishing;
    EXPECT_EQ(visited, (Path<FishingState, TakeFish, GiveFish, FishingState>()));
    EXPECT_TRUE(RunUntil(10, [&] { return spot->Occupied(); })) << "back at the spot";
}

// --- restaurant

class RestaurantWorker : public Workers {
protected:
    void Kitchen(bool withFreezer) {
        if (withFreezer) {
            freezer = Station("Freezer", {-6, 0, 0}, ProductTypeEnum::FreezePizza);
            freezer->needPlayerForWork = true;
        }
        stove = Station("Stove", {0, 0, -6}, ProductTypeEnum::CompletePizza);
        stove->needPlayerForWork = false;
        stove->needProductType = ProductTypeEnum::FreezePizza;
        stovePad = Pad("StovePad", {5, 0, -6}, true, ProductTypeEnum::CompletePizza, 4);
        auto* taker = stove->gameObject().AddComponent<game::TakerFromStationToStack>();
        taker->station = engine::Ref(stove);
        taker->stack = engine::Ref(stovePad);
        counter = Pad("Counter", {5, 0, 5}, false, ProductTypeEnum::CompletePizza, 4);
    }
    // The bot with its resolver and the four states; it starts in the given one.
    template <class Initial>
    void Worker() {
        ASSERT_TRUE(Bot({0, 0, 0}));
        resolver = container.InstantiateComponent<game::RestaurantStatesResolver>(*bot);
        resolver->Freezer = engine::Ref(freezer);
        resolver->Stove = engine::Ref(stove);
        resolver->StoveStack = engine::Ref(stovePad);
        resolver->CookedFoodStack = engine::Ref(counter);
        resolver->Holder = engine::Ref(hands);
        resolver->stateMachine = engine::Ref(machine);
        State<game::Restaurant::TakeFoodFromFreezer>();
        State<game::Restaurant::PutFoodToStove>();
        State<game::Restaurant::TakeCookedFoodFromStove>();
        State<game::Restaurant::ServeFood>();
        machine->initialState = engine::Ref<game::UnitState>(states->GetComponentInChildren<Initial>(true));
    }

    game::ProductionStation* freezer = nullptr;
    game::ProductionStation* stove = nullptr;
    game::ProductStack* stovePad = nullptr;
    game::ProductStack* counter = nullptr;
    game::RestaurantStatesResolver* resolver = nullptr;
};

// From the freezer to the stove and from the stove's pad to the counter: frozen pizzas in full hands go
// into the stove, cooked ones onto the counter, and every state the kitchen has is walked.
TEST_F(RestaurantWorker, RunsTheKitchenFromFreezerToStoveToCounter) {
    Kitchen(true);
    Worker<game::Restaurant::ServeFood>();
    Open();
    Run(kDt);
    EXPECT_TRUE(In<game::Restaurant::TakeFoodFromFreezer>()) << "empty hands and nothing cooked: the freezer";

    EXPECT_TRUE(RunUntil(60, [&] { return counter->CurrentCount() >= 3; })) << "counter " << counter->CurrentCount();
    using namespace game::Restaurant;
    auto seen = [&](std::type_index t) { return std::find(visited.begin(), visited.end(), t) != visited.end(); };
    EXPECT_EQ(visited.front(), std::type_index(typeid(TakeFoodFromFreezer)));
    EXPECT_TRUE(seen(typeid(PutFoodToStove)));
    EXPECT_TRUE(seen(typeid(TakeCookedFoodFromStove)));
    EXPECT_TRUE(seen(typeid(ServeFood)));
    // Frozen pizzas only ever go to the stove, cooked food only to the counter.
    for (size_t i = 1; i < visited.size(); ++i) {
        if (visited[i - 1] == std::type_index(typeid(TakeFoodFromFreezer))) {
            EXPECT_EQ(visited[i], std::type_index(typeid(PutFoodToStove)));
        }
        if (visited[i - 1] == std::type_index(typeid(TakeCookedFoodFromStove))) {
            EXPECT_EQ(visited[i], std::type_index(typeid(ServeFood)));
        }
    }
}

// Entering the state the resolver would choose anyway does not restart it, and entering any state with
// empty hands and cooked food waiting lands at the stove's pad.
TEST_F(RestaurantWorker, TheResolverKeepsTheActiveStateAndSendsEmptyHandsToCookedFood) {
    Kitchen(false);
    stovePad->AddProductToStack();
    Worker<game::Restaurant::PutFoodToStove>();
    Open();
    Run(kDt);
    ASSERT_TRUE(In<game::Restaurant::TakeCookedFoodFromStove>());
    auto* active = machine->ActiveState();
    resolver->EnterState<game::Restaurant::TakeCookedFoodFromStove>();
    resolver->DecideNext();
    EXPECT_EQ(machine->ActiveState(), active);
    EXPECT_EQ(visited.size(), 1u) << "not left and entered again";
}

// The stove's pad holds fewer pizzas than the hands take: the pad runs out with the hands partly full,
// and the bot serves what it holds rather than standing at the stove for good.
TEST_F(RestaurantWorker, APartlyFilledHolderFromTheStoveIsServed) {
    Kitchen(false);
    stovePad->AddProductToStack();
    stovePad->AddProductToStack();
    Worker<game::Restaurant::TakeCookedFoodFromStove>();
    ASSERT_EQ(hands->MaxCount, 3);
    Open();
    EXPECT_TRUE(RunUntil(30, [&] { return counter->CurrentCount() == 2; }))
        << "counter " << counter->CurrentCount() << ", hands " << hands->Count;
    EXPECT_TRUE(hands->Empty());
    EXPECT_FALSE(stovePad->HaveProducts());
    EXPECT_TRUE(RunUntil(1, [&] { return In<game::Restaurant::TakeFoodFromFreezer>(); }));
    using namespace game::Restaurant;
    EXPECT_EQ(visited, (Path<TakeCookedFoodFromStove, ServeFood, TakeFoodFromFreezer>()))
        << "served, then off to fetch frozen pizzas";
}

}  // namespace
}  // namespace workerstest
