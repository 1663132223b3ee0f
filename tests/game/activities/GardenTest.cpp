/*
 * Plays the garden activity in a stepped world: bushes planted from carried boxes, the pad that
 * supplies the boxes, the staged garden and sculpture, the turf roll, and the animation after a
 * purchase. A test builds its objects under an area that is switched off, wires their fields by
 * hand, and calls Open to bring them up together. Contacts are made by calling the trigger methods
 * and events directly, and Run steps the world in frames of 0.02 s, which lets a test check just
 * before and just after a delay ends. Payments and shown stages come in over the signal bus and
 * collect in paid and shown.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/abilities/tools/UnitPusher.h"
#include "game/activities/ActivitySignals.h"
#include "game/activities/garden/GardenBuilding.h"
#include "game/activities/garden/GardenBush.h"
#include "game/activities/garden/GardenBushObservables.h"
#include "game/activities/garden/GardenBushPlanting.h"
#include "game/activities/garden/GardenRoll.h"
#include "game/economy/drops/IDropSource.h"
#include "game/residents/activity/ProductStack.h"
#include "game/unit/stack/StackProduct.h"
#include "game/unit/stack/UnitStackHolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gardentest {

using namespace game;
using engine::GameObject;
using engine::Vector3;

// A garden area, switched off until Open, on a bus that carries the garden's signals and payments.
class GardenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        engine::di::InstallSignalBus(container);
        container.Start();
        bus = &container.Resolve<engine::di::SignalBus>();
        // The signals are declared before anything subscribes to them. The fixture itself listens
        // to two; the others are there for the garden's components and for single tests.
        bus->DeclareSignal<DropSourceInvoked>();
        bus->DeclareSignal<GardenUpdated>();
        bus->DeclareSignal<GardenBushNew>();
        bus->DeclareSignal<GardenBoxConvertedToBush>();
        bus->DeclareSignal<GardenBushParentCompleted>();
        connections += bus->Subscribe<DropSourceInvoked>([this](const DropSourceInvoked&) { ++paid; });
        connections += bus->Subscribe<GardenUpdated>([this](const GardenUpdated& u) { shown.push_back(u.Stage); });
        area = GameObject::Create("Area");
        area->SetActive(false);
    }
    void TearDown() override { engine::Resources::ClearCache(); }

    // A bush with its planting spot and its three views: waiting for a box, overgrown, and
    // trimmed. The pointers own nothing and are void once the bush's object is destroyed.
    struct Planted {
        GardenBush* bush;
        GardenBushStack* spot;
        GameObject *waiting, *old, *trimmed;
    };
    // Makes a bush with its views, its drop source and its spot, all under the area. A saved state
    // is loaded before the spot is made and before the bush has had its first frame, as a level
    // load would do it; without one the bush starts out waiting for its box.
    Planted Bush(const char* id, Vector3 at, GardenBushState* saved = nullptr) {
        auto* go = GameObject::Create(id, &area->transform());
        go->transform().SetPosition(at);
        auto* collider = go->AddComponent<engine::SphereCollider>();
        collider->SetIsTrigger(true);
        Planted p{};
        p.bush = container.InstantiateComponent<GardenBush>(*go);
        p.bush->SetId(id);
        p.bush->collider = collider;
        // Progress has to go past this number, not just reach it, so with steps of 1 the fourth
        // cut is the one that trims.
        p.bush->cutProgressLimit = 3;
        p.waiting = GameObject::Create("Waiting", &go->transform());
        p.old = GameObject::Create("Old", &go->transform());
        p.trimmed = GameObject::Create("New", &go->transform());
        p.bush->stackBush = p.waiting;
        p.bush->oldBush = p.old;
        p.bush->newBush = p.trimmed;
        container.InstantiateComponent<GardenBushDropSource>(*go)->gardenBush = p.bush;
        if (saved) p.bush->Deserialize(*saved);
        p.spot = GameObject::Create("Spot", &go->transform())->AddComponent<GardenBushStack>();
        p.spot->gardenBush = p.bush;
        p.spot->gardenBushBox = engine::TemplateRef{"Templates/Activities/GardenBushBox"};
        return p;
    }
    // A unit carrying count pieces, with the collider its trigger contacts come from.
    engine::Collider& Carrier(int count) {
        auto* go = GameObject::Create("Carrier", &area->transform());
        // Thirty units away from the bushes, which stand at z = 0, so the contacts that count are
        // those the tests make themselves.
        go->transform().SetPosition({0, 0, -30});
        carrier = go->AddComponent<UnitStackHolder>();
        // Three slots are enough for the largest load the tests ask for.
        for (int i = 0; i < 3; ++i) {
            auto* slot = GameObject::Create("Slot", &go->transform());
            slot->SetActive(false);
            auto* piece = slot->AddComponent<StackProduct>();
            piece->unitStackHolder = carrier;
            carrier->StackObject.emplace_back(piece);
        }
        for (int i = 0; i < count; ++i) carrier->Add(ProductTypeEnum::GardenBushBox, nullptr);
        // The collider sits on the holder's own object, because a contact hands over nothing but
        // the collider and the carrier has to be found from it.
        return *go->AddComponent<engine::BoxCollider>();
    }
    // Switches on all that was built under the area and steps one frame, so that the components
    // have started when it returns. That frame counts toward the delays checked later.
    void Open() {
        area->SetActive(true);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    // Adding 0.5 rounds to the nearest frame: 0.7 s is 35 frames, and a quotient that comes out a
    // little under 35 would otherwise be cut to 34.
    void Run(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }

    engine::World world;
    engine::di::Container container{&world};
    engine::di::SignalBus* bus = nullptr;
    // Declared after world and container and so destroyed before them: the subscriptions end while
    // the bus still exists.
    engine::Connections connections;
    GameObject* area = nullptr;
    // Points to the carrier made last; a further call of Carrier replaces it.
    UnitStackHolder* carrier = nullptr;
    int paid = 0;
    std::vector<GameObject*> shown;
};

// A bush waits for its box, is planted from a carried piece (one piece, once), is cut to trimmed for
// pay once its progress passes the limit, and grows back 25 s later. A spot whose bush was planted
// before a reload takes nothing more.
TEST_F(GardenTest, ABushIsPlantedFromACarriedBoxCutForPayAndGrowsBack) {
    Planted p = Bush("Bush_1", {0, 0, 0});
    int converted = 0, empty = 0, cuts = 0, trimmedEvents = 0;
    // The listeners are added before Open, since a waiting bush reports its empty spot as it
    // starts and a later listener would miss it.
    connections += p.spot->OnConvertBoxToBush.Subscribe([&] { ++converted; });
    connections += p.bush->OnEmptyStack.Subscribe([&] { ++empty; });
    connections += p.bush->OnCut.Subscribe([&] { ++cuts; });
    auto completeListener = p.bush->OnComplete.AddListener([&] { ++trimmedEvents; });
    // Two pieces, so that a spot that took a second one would show: the count would fall to 0 and
    // not stay at 1.
    engine::Collider& unit = Carrier(2);
    Open();
    EXPECT_EQ(p.bush->currentState, GardenBushStateEnum::Stack);
    EXPECT_EQ(empty, 1);
    EXPECT_TRUE(p.waiting->activeSelf());
    EXPECT_FALSE(p.bush->collider->enabled()) << "a waiting bush cannot be reached by a saw";
    EXPECT_FALSE(p.bush->IsOld());

    p.spot->OnTriggerEnter(unit);
    p.spot->OnTriggerEnter(unit);
    EXPECT_TRUE(p.spot->Activated());
    EXPECT_EQ(carrier->Count, 1) << "one piece for one spot, once";
    // The hop of the box is bracketed: still in the air at 1.7 s, planted by 1.9 s.
    Run(1.7f);
    EXPECT_EQ(converted, 0) << "the box is still hopping";
    Run(0.2f);
    EXPECT_EQ(converted, 1);
    EXPECT_EQ(p.bush->currentState, GardenBushStateEnum::Old);
    EXPECT_TRUE(p.old->activeSelf());
    EXPECT_TRUE(p.bush->collider->enabled());
    // The spot was made without a renderer of its own, so a mesh found under it could only be the
    // box. Passing true includes objects that are switched off, so a box that was merely hidden
    // would be found too.
    EXPECT_TRUE(p.spot->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true).empty()) << "the box is gone";

    for (int i = 0; i < 3; ++i) EXPECT_FALSE(p.bush->TakeCutProgress(1));
    EXPECT_TRUE(p.bush->TakeCutProgress(1)) << "a limit of 3 is passed by the fourth";
    EXPECT_EQ(cuts, 1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(trimmedEvents, 1);
    EXPECT_TRUE(p.trimmed->activeSelf());
    EXPECT_FALSE(p.bush->IsOld()) << "saws leave a trimmed bush alone";
    // 24.9 s and then 0.2 s more place the regrowth on either side of 25 s.
    Run(24.9f);
    EXPECT_EQ(p.bush->currentState, GardenBushStateEnum::New);
    Run(0.2f);
    EXPECT_EQ(p.bush->currentState, GardenBushStateEnum::Old) << "grown back after 25 s";
    EXPECT_EQ(p.bush->Serialize().StateIndex, GardenBushStateEnum::Old);

    // Reloaded: planted bushes need no box, and the spot eats nothing.
    for (GardenBushStateEnum saved : {GardenBushStateEnum::Old, GardenBushStateEnum::New}) {
        GardenBushState state;
        state.StateIndex = saved;
        Planted again = Bush("Bush_2", {5, 0, 0}, &state);
        // The area is open by now, but the new bush has had no frame yet. The spot therefore has
        // to answer from the loaded state and not from anything the bush does when it starts.
        EXPECT_TRUE(again.spot->Activated()) << "before its bush has even started";
        Frames(1);
        // One piece is left from the first planting, so there is something the spot could wrongly
        // take.
        const int before = carrier->Count;
        again.spot->OnTriggerEnter(unit);
        EXPECT_EQ(carrier->Count, before);
        EXPECT_EQ(again.bush->currentState, saved);
        if (saved == GardenBushStateEnum::New) {
            // With the frame stepped above this makes 24.82 s, still short of 25 s; the next 0.4 s
            // goes past it. The time a bush had already spent trimmed before the save does not
            // count.
            Run(24.8f);
            EXPECT_EQ(again.bush->currentState, GardenBushStateEnum::New) << "a full expiry time from the load";
            Run(0.4f);
            EXPECT_EQ(again.bush->currentState, GardenBushStateEnum::Old);
        }
        // Both rounds use the same id and place, so the first bush has to be gone before the
        // second is made.
        engine::DestroyImmediate(&again.bush->gameObject());
    }
}

// The pad gets one box per waiting bush, the first 0.25 s + the fill time after it is shown; the group
// completes once, with confetti, when its last box is planted; a reload with one planted gives two.
TEST_F(GardenTest, ThePadSuppliesABoxPerWaitingBushAndTheGroupCompletesWithItsLast) {
    for (int plantedBefore : {0, 1}) {
        // Each round builds an area of its own and destroys it at the end; the one from SetUp
        // stays off and empty.
        area = GameObject::Create("Area");
        area->SetActive(false);
        std::vector<Planted> bushes;
        for (int i = 0; i < 3; ++i) {
            GardenBushState planted;
            planted.StateIndex = GardenBushStateEnum::Old;
            // In the second round Bush_0 loads as already planted, which leaves two bushes
            // waiting.
            bushes.push_back(Bush(("Bush_" + std::to_string(i)).c_str(), {2.0f * static_cast<float>(i), 0, 0},
                                  i < plantedBefore ? &planted : nullptr));
        }
        auto* padGo = GameObject::Create("Pad", &area->transform());
        auto* pad = padGo->AddComponent<ProductStack>();
        pad->giver = true;
        pad->productType = ProductTypeEnum::GardenBushBox;
        for (int i = 0; i < 3; ++i) pad->stackobject.emplace_back(GameObject::Create("Slot", &padGo->transform()));
        // The pad starts hidden and has to be shown by the components below, because bushes are
        // waiting.
        padGo->SetActive(false);
        auto* supply = GameObject::Create("Supply", &area->transform());
        auto* holder = supply->AddComponent<GardenBushStackPlaceHolder>();
        holder->productStack = pad;
        holder->fillInTimeLimit = 0.5f;
        auto* disabler = supply->AddComponent<GardenBushStackDisabler>();
        disabler->productStack = pad;
        disabler->placeHolder = holder;
        auto* group = supply->AddComponent<GardenBushParent>();
        for (auto& b : bushes) {
            disabler->gardenBush.emplace_back(b.bush);
            group->gardenBush.emplace_back(b.bush);
            group->gardenBushStack.emplace_back(b.spot);
        }
        // The group reports its completion through two separate events, OnComplete and Complete,
        // so each has a counter.
        int completed = 0, confetti = 0, editor = 0;
        connections += group->OnComplete.Subscribe([&] { ++completed; });
        connections += group->MakeConfetti().Subscribe([&] { ++confetti; });
        auto e = group->Complete.AddListener([&] { ++editor; });
        Open();
        const int waiting = 3 - plantedBefore;
        EXPECT_EQ(group->EmptyBushCount(), waiting);
        // The first box is due at 0.25 + 0.5 = 0.75 s. Counting the frame of Open, this check
        // falls at 0.72 s and the next one at 0.82 s.
        Run(0.7f);
        EXPECT_EQ(pad->CurrentCount(), 0);
        Run(0.1f);
        EXPECT_EQ(pad->CurrentCount(), 1) << "0.25 s + 0.5 s";
        // Long enough for the remaining boxes, and for one too many: in the second round the pad
        // has three slots but may hold just two boxes.
        Run(2);
        EXPECT_EQ(pad->CurrentCount(), waiting);
        EXPECT_TRUE(padGo->activeSelf());

        engine::Collider& unit = Carrier(3);
        // Every spot is touched, the planted one too, and that one must take nothing: from three
        // pieces the rounds leave 0 and 1.
        for (auto& b : bushes) b.spot->OnTriggerEnter(unit);
        EXPECT_EQ(carrier->Count, 3 - waiting);
        // Outlasts the hop of the boxes, so the last bush is planted and the group can complete.
        Run(2);
        EXPECT_EQ(completed, 1) << plantedBefore;
        EXPECT_EQ(confetti, 1);
        EXPECT_EQ(editor, 1);
        // The spots were fed from the carrier, so the pad still holds its boxes and has to be
        // emptied here before it can go.
        for (int i = 0; i < waiting; ++i) pad->DecreaseProductFromStack();
        EXPECT_FALSE(padGo->activeSelf()) << "an empty pad goes";
        // The carrier stands under this area and goes with it; the next round makes a new one
        // before using it.
        engine::DestroyImmediate(area);
    }
}

// The first planting, trim and group each start and end their tutorial step once, the signals name the
// first matching object, and the trim observer keeps its step across a save.
TEST_F(GardenTest, TheGardenObservablesRaiseTheirStepsOnce) {
    Planted a = Bush("Bush_a", {0, 0, 0});
    Planted b = Bush("Bush_b", {2, 0, 0});
    auto* go = GameObject::Create("Observers", &area->transform());
    auto* spots = container.InstantiateComponent<GardenBushStackObservable>(*go);
    spots->gardenBushStack = {engine::Ref(a.spot), engine::Ref(b.spot)};
    auto* trims = container.InstantiateComponent<GardenBushObservable>(*go);
    trims->gardenBushes = {engine::Ref(a.bush), engine::Ref(b.bush)};
    std::vector<std::string> events;
    connections += spots->FinishTask.Subscribe([&] { events.push_back("planted finish"); });
    connections += spots->ExecuteTask.Subscribe([&] { events.push_back("planted execute"); });
    connections += trims->FinishTask.Subscribe([&] { events.push_back("trimmed finish"); });
    std::vector<GardenBush*> renewed;
    connections += bus->Subscribe<GardenBushNew>([&](const GardenBushNew& n) { renewed.push_back(n.GardenBush); });
    Open();
    engine::Collider& unit = Carrier(2);
    // The second spot of the list is planted first, and the planted step must still be raised one
    // time for the two plantings.
    b.spot->OnTriggerEnter(unit);
    a.spot->OnTriggerEnter(unit);
    Run(2);
    a.bush->SetBushState(GardenBushStateEnum::New);
    // This trim comes from b, yet its signal names a: the list is searched from the front and a is
    // trimmed already. It raises no second finish, as the step ended with the first trim.
    b.bush->SetBushState(GardenBushStateEnum::New);
    EXPECT_EQ(events, (std::vector<std::string>{"planted finish", "planted execute", "trimmed finish"}));
    EXPECT_EQ(renewed, (std::vector<GardenBush*>{a.bush, a.bush})) << "the first of the list, each time";
    EXPECT_TRUE(trims->Serialize().Used);
}

// The garden shows one stage at a time, celebrates its last, comes back at its saved stage (a saved
// stage past the last is taken as the last), and its observer turns stages into a step's ends.
TEST_F(GardenTest, TheGardenAndItsSculptureComeBackAtTheirSavedStages) {
    // The garden's own object is switched off as well as the area, so a garden made after Open can
    // still be given its id, stages and saved stage before it starts. Without a saved stage
    // nothing is loaded and it begins at its first.
    auto make = [&](const char* id, std::optional<int> saved) {
        auto* go = GameObject::Create(id, &area->transform());
        go->SetActive(false);
        auto* garden = container.InstantiateComponent<GardenBuilding>(*go);
        garden->SetId(id);
        for (int i = 0; i < 3; ++i) garden->stages.emplace_back(GameObject::Create("Stage", &go->transform()));
        if (saved) {
            GardenState s;
            s.StageIndex = *saved;
            garden->Deserialize(s);
        }
        return garden;
    };
    GardenBuilding* garden = make("Garden_1", std::nullopt);
    auto* observer = GameObject::Create("Observer", &area->transform())->AddComponent<GardenBuildingObserver>();
    observer->gardens.emplace_back(garden);
    // The observer hears the garden's move to index 1 as the start of its step and the move to
    // index 2 as the end.
    observer->stageToExecute = 1;
    observer->stageToFinish = 2;
    std::vector<std::string> events;
    connections += observer->ExecuteTask.Subscribe([&] { events.push_back("execute"); });
    connections += observer->FinishTask.Subscribe([&] { events.push_back("finish"); });
    int completed = 0, confetti = 0;
    auto c1 = garden->OnComplete.AddListener([&] { ++completed; });
    connections += garden->MakeConfetti().Subscribe([&] { ++confetti; });
    Open();
    garden->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(shown, std::vector<GameObject*>{garden->stages[0].Get()});
    // CurrentStage counts from 1 while StageIndex counts from 0: with stages[0] shown it gives 1,
    // and the last of the three stages has index 2.
    EXPECT_EQ(garden->CurrentStage(), 1);
    garden->UpdateStage();
    EXPECT_EQ(events, std::vector<std::string>{"execute"});
    garden->UpdateStage();
    EXPECT_TRUE(garden->AtLastStage());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(confetti, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"execute", "finish"}));
    // One call more than there are stages: index, view and completion count have to stay as they
    // are.
    garden->UpdateStage();
    EXPECT_EQ(garden->StageIndex(), 2) << "nothing past the last stage";
    EXPECT_EQ(completed, 1);

    // Hidden and shown again (a level part that slides in), the garden still shows its stage.
    garden->gameObject().SetActive(false);
    // No frame is stepped in between, so the view has to be right as soon as the object is
    // switched on.
    garden->gameObject().SetActive(true);
    EXPECT_TRUE(garden->stages[2]->activeSelf());

    for (int saved : {1, 2, 7}) {
        GardenBuilding* restored = make("Garden_2", saved);
        int raised = 0;
        // Added before the garden is switched on, because a garden restored at its last stage
        // raises the event while it starts.
        auto l = restored->OnComplete.AddListener([&] { ++raised; });
        restored->gameObject().SetActive(true);
        Frames(1);
        // Saved stages 1, 2 and 7 come back as 1, 2 and 2, so the last two rounds celebrate and
        // the first does not.
        const int expected = std::min(saved, 2);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(restored->stages[static_cast<size_t>(i)]->activeSelf(), i == expected) << saved;
        EXPECT_EQ(restored->StageIndex(), expected);
        EXPECT_EQ(raised, expected == 2 ? 1 : 0) << "the last stage is celebrated again at every start";
        engine::DestroyImmediate(&restored->gameObject());
    }

    // The sculpture: one view per stage, the finished one celebrated; bad numbers are ignored.
    for (auto saved : {BushSculptureStateType::Digging, BushSculptureStateType::OldBush, BushSculptureStateType::Complete}) {
        auto* go = GameObject::Create("Sculpture", &area->transform());
        go->SetActive(false);
        auto* sculpture = container.InstantiateComponent<BushSculptureBuilding>(*go);
        for (int i = 0; i < 3; ++i) sculpture->stage.emplace_back(GameObject::Create("View", &go->transform()));
        BushSculptureState s;
        s.BushSculptureStateType = saved;
        sculpture->Deserialize(s);
        int raised = 0, thrown = 0;
        auto l = sculpture->OnComplete.AddListener([&] { ++raised; });
        connections += sculpture->MakeConfetti().Subscribe([&] { ++thrown; });
        go->SetActive(true);
        Frames(1);
        // The state's number doubles as the index of its view, so the views have to be in the
        // order of the enum.
        const int index = static_cast<int>(saved);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(sculpture->stage[static_cast<size_t>(i)]->activeSelf(), i == index);
        EXPECT_EQ(raised, saved == BushSculptureStateType::Complete ? 1 : 0);
        // Three views make 0 to 2 the valid numbers; 3 and -1 are the nearest ones outside, and
        // neither may change the state.
        sculpture->SetNumberOfStage(3);
        sculpture->SetNumberOfStage(-1);
        EXPECT_EQ(sculpture->CurrentState(), saved);
        if (saved != BushSculptureStateType::Complete) {
            sculpture->SetNumberOfStage(2);
            // The counter has run since before the start, so a 1 also shows that loading an
            // unfinished sculpture threw no confetti.
            EXPECT_EQ(thrown, 1);
            EXPECT_EQ(sculpture->Serialize().BushSculptureStateType, BushSculptureStateType::Complete);
        }
        engine::DestroyImmediate(go);
    }
}

// The roll moves toward its finish at its pusher's pace only while leaned on, shrinks from 1.4 to 0.4 of
// its size, lights the markers it passes and ends at the last; the grass stretches behind it and the
// flowers it has passed pop up.
TEST_F(GardenTest, TheTurfRollUnrollsTowardItsFinishWithTheGrassBehindIt) {
    auto* moverGo = GameObject::Create("Mover", &area->transform());
    // The finish is left at the origin, so the roll has four units to go along x, toward zero.
    moverGo->transform().SetPosition({4, 0, 0});
    auto* trigger = moverGo->AddComponent<UnitPusherCollisionTrigger>();
    auto* mover = moverGo->AddComponent<GardenRollMover>();
    auto* rollBody = GameObject::Create("Roll", &moverGo->transform());
    // This is the collider that grass and flower are handed further down; both have to recognise
    // the roll by it.
    auto* rollCollider = rollBody->AddComponent<engine::SphereCollider>();
    auto* roll = rollBody->AddComponent<GardenRoll>();
    auto* rollGo = GameObject::Create("Turf", &rollBody->transform());
    auto* finish = GameObject::Create("Finish", &area->transform());
    mover->pusherCollisionTrigger = trigger;
    mover->finishPoint = finish;
    mover->rollObject = rollGo;
    auto* markerGo = GameObject::Create("Marker", &area->transform());
    auto* flag = markerGo->AddComponent<engine::MeshRenderer>();
    auto* marker = markerGo->AddComponent<GardenFinishTrigger>();
    marker->mesh.emplace_back(flag);
    auto* lastGo = GameObject::Create("Last", &area->transform());
    auto* last = lastGo->AddComponent<GardenFinishTrigger>();
    last->lastPart = true;
    auto* grassGo = GameObject::Create("Grass", &area->transform());
    grassGo->transform().SetPosition({4, 0, 0});
    auto* grassMesh = grassGo->AddComponent<engine::MeshRenderer>();
    auto* grass = grassGo->AddComponent<GardenStretchGrass>();
    grass->meshRenderer = grassMesh;
    auto* flowerGo = GameObject::Create("Flower", &area->transform());
    auto* flowerMesh = GameObject::Create("Bloom", &flowerGo->transform())->AddComponent<engine::MeshRenderer>();
    auto* flower = flowerGo->AddComponent<GardenTopObject>();
    int finished = 0;
    auto f = roll->OnFinish.AddListener([&] { ++finished; });
    auto* pusher = GameObject::Create("Pusher", &area->transform())->AddComponent<UnitPusher>();
    Open();
    EXPECT_FALSE(flag->enabled());
    EXPECT_FALSE(grassMesh->enabled());
    EXPECT_FALSE(flowerMesh->enabled());
    Frames(2);
    // The size goes from 1.4 down to 0.4 over the way to the finish. The z scale stays at 1, as
    // the roll gets thinner but not narrower.
    EXPECT_NEAR(rollGo->transform().localScale().x, 1.4f, 1e-4f);
    EXPECT_EQ(rollGo->transform().localScale().z, 1);
    Run(1);
    EXPECT_EQ(moverGo->transform().position().x, 4) << "not leaned on";

    // The mover is told of its pusher through the trigger's event, with no real contact. The
    // pusher has no movement component, so the fallback pace of two units a second applies.
    trigger->OnEnter.Invoke(*pusher);
    EXPECT_TRUE(pusher->Pushing());
    // The grass meets the roll at x = 4, and the distance it grows by is counted from there.
    grass->OnTriggerEnter(*rollCollider);
    // After one second the roll is at 4 - 2 = 2 and the grass is 1 + 2 = 3 long. Its centre moves
    // by half the growth, to 4 - 1 = 3, so the end where it started stays in place. A frame is
    // worth 0.04 units, which the tolerances allow for.
    Run(1);
    EXPECT_NEAR(moverGo->transform().position().x, 2, 0.05f) << "two units a second without a movement";
    EXPECT_NEAR(grassGo->transform().localScale().x, 1 + 2, 0.1f) << "the grass grows by the distance rolled";
    EXPECT_NEAR(grassGo->transform().position().x, 4 - 1, 0.1f) << "and shifts by half of it";
    roll->OnTriggerEnter(*markerGo->AddComponent<engine::BoxCollider>());
    EXPECT_TRUE(flag->enabled());
    flower->OnTriggerExit(*rollCollider);
    EXPECT_TRUE(flowerMesh->enabled());
    trigger->OnExit.Invoke(*pusher);
    EXPECT_FALSE(pusher->Pushing());
    Run(0.5f);
    EXPECT_NEAR(moverGo->transform().position().x, 2, 0.05f);
    trigger->OnEnter.Invoke(*pusher);
    // The two units left take one second. The extra half second shows that the roll stops exactly
    // at its finish and does not run past it.
    Run(1.5f);
    EXPECT_EQ(moverGo->transform().position().x, 0) << "it stops at its finish";
    EXPECT_NEAR(rollGo->transform().localScale().x, 0.4f, 1e-4f);
    // A marker with lastPart set ends the roll: its object is switched off and OnFinish is raised.
    roll->OnTriggerEnter(*lastGo->AddComponent<engine::BoxCollider>());
    EXPECT_FALSE(rollBody->activeSelf());
    EXPECT_EQ(finished, 1);
}

// What a purchase shows scales in; what a loading level shows simply appears.
TEST_F(GardenTest, OnlyAPurchaseScalesTheGardenIn) {
    auto* go = GameObject::Create("Bed", &area->transform());
    auto* scale = go->AddComponent<ScaleAnimation>();
    scale->scaleDuration = 0.5f;
    auto* vfx = go->AddComponent<GardenBushVFXAfterBuy>();
    vfx->scaleAnimation = scale;
    Open();
    EXPECT_FALSE(engine::Tweens::IsTweening(go->transform())) << "shown as the level loads";
    go->SetActive(false);
    // Has to come before the object is switched on, for that is the moment at which it is decided
    // whether the object grows in or just appears.
    vfx->SetCanPlayVFX();
    go->SetActive(true);
    EXPECT_TRUE(engine::Tweens::IsTweening(go->transform())) << "shown by the purchase: it grows in";
    Frames(1);
    // One frame is 0.02 s of a 0.5 s animation, so the object is still clearly below its full
    // size; the second that follows lets the animation finish.
    EXPECT_LT(go->transform().localScale().x, 0.9f);
    Run(1);
    EXPECT_NEAR(go->transform().localScale().x, 1, 1e-3f);
}

}  // namespace gardentest
