#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/abilities/tools/UnitPusher.h"
#include "game/activities/ActivityBindings.h"
#include "game/activities/ActivitySignals.h"
#include "game/activities/pool/SwimmingCircle.h"
#include "game/activities/pool/SwimmingCirclesStack.h"
#include "game/activities/pool/SwimmingPoints.h"
#include "game/activities/pool/SwimmingPoolActivity.h"
#include "game/activities/pool/SwimmingPoolBuilding.h"
#include "game/activities/pool/SwimmingPoolZone.h"
#include "game/construction/digging/GroundDigging.h"
#include "game/construction/stages/Stage.h"
#include "game/economy/drops/IDropSource.h"
#include "tests/game/residents/ResidentsFixture.h"

#include <string>
#include <vector>

namespace pooltest {

using namespace game;
using engine::GameObject;
using engine::Vector3;

// A pool on the residents' walkable ground: its ring stack, entry and exit points, and the sunbed the
// dispatcher sends bathers to.
class SwimmingPoolTest : public residentstest::ResidentsTest {
protected:
    void BindMore() override { BindSwimmingCircleFactory(container); }

    void SetUp() override {
        ResidentsTest::SetUp();
        bus = &container.Resolve<engine::di::SignalBus>();
        DeclareSwimmingPoolSignals(*bus);
        bus->DeclareSignal<DropSourceInvoked>();
        connections += bus->Subscribe<DropSourceInvoked>([this](const DropSourceInvoked& s) { paid.push_back(s.DropSource); });
        connections += bus->Subscribe<SwimmingPoolUpdated>([this](const SwimmingPoolUpdated& s) { updates.push_back(s.Stage); });
        connections += bus->Subscribe<SwimmingCirclesCollected>([this](const SwimmingCirclesCollected&) { ++collected; });
    }

    void MakePool(int places, int spots, int exitCount = 1) {
        auto* pool = GameObject::Create("Pool", &area->transform());
        auto* stackGo = GameObject::Create("Stack", &pool->transform());
        stackGo->transform().SetPosition({-4, 0, 0});
        stack = container.InstantiateComponent<SwimmingCirclesStack>(*stackGo);
        stack->swimmingCirclePrefab = engine::TemplateRef{"Templates/Activities/SwimmingCircle"};
        for (int i = 0; i < places; ++i) {
            auto* p = GameObject::Create("Place", &stackGo->transform());
            p->transform().SetPosition({-4, 0.1f * static_cast<float>(i), 0});
            stack->circlesPlaces.emplace_back(p->AddComponent<CirclePlace>());
        }
        auto* pointsGo = GameObject::Create("Points", &pool->transform());
        for (int i = 0; i < spots; ++i) {
            auto* s = GameObject::Create("Spot", &pointsGo->transform());
            s->transform().SetPosition({static_cast<float>(i), 0, 2});
            spotList.push_back(s->AddComponent<SwimmingEnterPoint>());
        }
        for (int i = 0; i < exitCount; ++i) {
            auto* e = GameObject::Create("Exit", &pointsGo->transform());
            e->transform().SetPosition({3, 0, 4});
            e->AddComponent<SwimmingExitPoint>();
        }
        aggregator = pointsGo->AddComponent<SwimmingPointsAggregator>();
        zone = pool->AddComponent<SwimmingPoolZone>();
        zone->swimmingPointsAggregator = aggregator;
    }
    SwimmingPoolActivityPoint* Sunbed(Vector3 at) {
        auto* p = Point<SwimmingPoolActivityPoint>("Sunbed", at, 0);
        p->swimmingCirclesStack = stack;
        p->swimmingPointsAggregator = aggregator;
        auto* lying = GameObject::Create("Lying", &p->transform());
        lying->transform().SetPosition(at + Vector3(0, 0.3f, 0));
        p->LyingPlace = lying;
        return p;
    }
    std::vector<SwimmingCircle*> Rings() const {
        return stack ? stack->gameObject().GetComponentsInChildren<SwimmingCircle>(true) : std::vector<SwimmingCircle*>{};
    }
    void VisitWithout(bool rings);
    // A bather in the middle of its visit, if any.
    SwimmingPoolActivity* Bathing() const {
        for (auto* r : Living())
            if (auto* m = r->gameObject().GetComponent<ResidentStateMachine>())
                if (auto* visit = dynamic_cast<SwimmingPoolActivity*>(m->ActiveState())) return visit;
        return nullptr;
    }
    SwimmingCirclesLifter* Lifter() {
        if (!lifter) lifter = GameObject::Create("Lifter")->AddComponent<SwimmingCirclesLifter>();
        return lifter;
    }

    engine::di::SignalBus* bus = nullptr;
    engine::Connections connections;
    std::vector<IDropSource*> paid;
    std::vector<SwimmingPoolStageType> updates;
    int collected = 0;
    SwimmingCirclesStack* stack = nullptr;
    SwimmingPointsAggregator* aggregator = nullptr;
    SwimmingPoolZone* zone = nullptr;
    std::vector<SwimmingEnterPoint*> spotList;
    SwimmingCirclesLifter* lifter = nullptr;
};

// The stack makes one ring per place, the first at once and one every half second, from the back of its
// places; rings go out from the front, and lifted rings come back to the last free places, counting as
// available while still in the air. Lifting pays once per ring.
TEST_F(SwimmingPoolTest, RingsFillTheStackFromTheBackGoOutFromTheFrontAndComeBackWhenLifted) {
    MakePool(3, 4);
    Open();
    ASSERT_EQ(Rings().size(), 1u) << "the first ring comes at once";
    EXPECT_TRUE(stack->circlesPlaces[2]->CircleAssigned());
    EXPECT_FALSE(stack->circlesPlaces[0]->CircleAssigned());
    Run(0.5f);
    EXPECT_EQ(Rings().size(), 2u);
    Run(0.52f);
    ASSERT_EQ(Rings().size(), 3u) << "n places hold n rings after (n - 1) delays";

    auto* owner = GameObject::Create("Owner");
    owner->transform().SetPosition({2, 1, 2});
    bool worn = false;
    SwimmingCircle* first = stack->TryTakeSwimmingCircle(owner->transform(), [&] { worn = true; });
    ASSERT_EQ(first, stack->circlesPlaces[0]->Circle() == nullptr ? first : nullptr) << "the front place gives";
    EXPECT_FALSE(first->InStack());
    SwimmingCircle* second = stack->TryTakeSwimmingCircle(owner->transform(), {});
    EXPECT_FALSE(stack->circlesPlaces[1]->CircleAssigned());
    Run(1.6f);
    EXPECT_TRUE(worn);
    EXPECT_FALSE(first->gameObject().activeSelf()) << "worn rings are hidden on their owner";
    EXPECT_EQ(first->transform().parent(), &owner->transform());

    first->Drop();
    second->Drop();
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(first->transform().parent(), &stack->transform());
    first->Lift(*Lifter());
    EXPECT_EQ(stack->circlesPlaces[1]->Circle(), first) << "the last free place takes the first lifted ring";
    second->Lift(*Lifter());
    EXPECT_EQ(stack->circlesPlaces[0]->Circle(), second);
    EXPECT_TRUE(stack->SwimmingCirclesAvailable()) << "rings in the air are already counted";
    EXPECT_EQ(paid, (std::vector<IDropSource*>{first, second}));
    EXPECT_EQ(first->Type(), EDropSource::SwimmingCirce);
    Run(1.6f);
    EXPECT_TRUE(first->InStack());
    EXPECT_TRUE(stack->circlesPlaces[1]->CirclePlaced());
}

// An entry point is taken from the resident's choice until its ring is lifted; with every point taken,
// or no exit at all, the pool answers none instead of failing.
TEST_F(SwimmingPoolTest, EntryPointsStayTakenUntilTheirRingIsLiftedAndNoCandidateGivesNone) {
    MakePool(1, 2, 0);
    auto* sunbed = Sunbed({0, 0, -3});
    Open();
    int updated = 0;
    std::vector<SwimmingEnterPoint*> lifted;
    connections += aggregator->PointsWithCircleUpdated.Subscribe([&] { ++updated; });
    for (auto* s : spotList) connections += s->SwimmingCirceLifted.Subscribe([&](SwimmingEnterPoint& p) { lifted.push_back(&p); });

    EXPECT_EQ(sunbed->SwimmingExitPoint(), nullptr) << "no exit: none";
    for (auto* s : spotList) s->Occupie();
    EXPECT_FALSE(sunbed->SwimmingPointsAvailable());
    EXPECT_EQ(sunbed->SwimmingPoint(), nullptr) << "every point taken: none";
    spotList[1]->Deoccupie();
    EXPECT_EQ(sunbed->SwimmingPoint(), spotList[1]);

    auto* ring = Rings().at(0);
    ring->TakeFromStack();
    ring->Drop();
    spotList[0]->AssignSwimmingCircle(*ring);
    EXPECT_EQ(updated, 1);
    EXPECT_TRUE(zone->HaveDroppedCircles());
    EXPECT_EQ(zone->PointWithCircle(), spotList[0]);
    ring->Lift(*Lifter());
    EXPECT_EQ(lifted, std::vector<SwimmingEnterPoint*>{spotList[0]});
    EXPECT_FALSE(spotList[0]->Occupied());
    EXPECT_FALSE(zone->HaveDroppedCircles());
}

// The ring step counts the rings floating when it starts (waiting for the first drop when none does),
// ends with the last of them, is kept as done across a reload, and its delayed start dies with it.
TEST_F(SwimmingPoolTest, TheRingStepCountsTheFloatingRingsIsKeptDoneAndDiesWithItsObserver) {
    MakePool(2, 2);
    auto* observerGo = GameObject::Create("Observer", &area->transform());
    auto* observer = observerGo->AddComponent<SwimmingCirclesCollectingObserver>();
    observer->swimmingPointsAggregator = aggregator;
    auto* saver = container.InstantiateComponent<SwimmingCircleCollectingObserverSaver>(*observerGo);
    saver->observer = observer;
    std::vector<std::string> events;
    connections += observer->ExecuteTask.Subscribe([&] { events.push_back("execute"); });
    connections += observer->FinishTask.Subscribe([&] { events.push_back("finish"); });
    auto done = observer->OnTaskFinished.AddListener([&] { events.push_back("done"); });
    Open();
    Run(1.1f);

    observer->Activate();
    Run(1);
    EXPECT_TRUE(events.empty()) << "nothing floats: the step waits";
    auto rings = Rings();
    for (int i = 0; i < 2; ++i) {
        rings[static_cast<size_t>(i)]->TakeFromStack();
        rings[static_cast<size_t>(i)]->Drop();
        spotList[static_cast<size_t>(i)]->AssignSwimmingCircle(*rings[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(observer->InitialCount(), 1) << "only the ring floating when the step started counts";
    rings[1]->Lift(*Lifter());
    rings[0]->Lift(*Lifter());
    EXPECT_EQ(events, (std::vector<std::string>{"execute", "finish", "done"}));
    EXPECT_TRUE(saver->Serialize().Collected);
    EXPECT_EQ(collected, 1);

    // A reloaded, finished step raises its editor reactions as it starts, and counts nothing.
    auto* again = GameObject::Create("Again", &area->transform());
    again->SetActive(false);
    auto* observer2 = again->AddComponent<SwimmingCirclesCollectingObserver>();
    auto* saver2 = container.InstantiateComponent<SwimmingCircleCollectingObserverSaver>(*again);
    saver2->observer = observer2;
    saver2->Deserialize(saver->Serialize());
    int reactions = 0;
    auto reacted = observer2->OnTaskFinished.AddListener([&] { ++reactions; });
    again->SetActive(true);
    Frames(1);
    EXPECT_EQ(reactions, 1);

    // Destroyed inside its delay, the observer is never called back.
    observer2->swimmingPointsAggregator = aggregator;
    observer2->Activate();
    engine::DestroyImmediate(again);
    Run(1);
}

// The pool only moves forward: digging done opens the building stage, the stage done opens the pool
// (the zone's step ends before the next starts, then the editor reaction, then confetti), and a pit
// that reports itself dug again, or a stage number past the last, changes nothing.
TEST_F(SwimmingPoolTest, ThePoolMovesForwardThroughItsStagesAndComesBackAtTheSavedOne) {
    MakePool(1, 1);
    struct Site {
        SwimmingPoolBuilding* building;
        GroundDigging* pit;
        Stage* stage;
        std::vector<GameObject*> views;
    };
    auto make = [&](const char* name) {
        Site s{};
        auto* root = GameObject::Create(name, &area->transform());
        root->SetActive(false);
        for (const char* v : {"DigView", "BuildView", "PoolView"}) s.views.push_back(GameObject::Create(v, &root->transform()));
        s.pit = GameObject::Create("Pit", &s.views[0]->transform())->AddComponent<GroundDigging>();
        s.stage = GameObject::Create("Stage", &s.views[1]->transform())->AddComponent<Stage>();
        GameObject::Create("Section", &s.stage->transform())->AddComponent<Stage>();
        s.building = container.InstantiateComponent<SwimmingPoolBuilding>(*root);
        s.building->SetId(name);
        for (auto* v : s.views) s.building->stage.emplace_back(v);
        s.building->groundDigging = s.pit;
        s.building->nextStage = s.stage;
        s.building->_swimmingPoolZone = zone;
        return s;
    };
    std::vector<std::string> order;
    connections += zone->FinishTask.Subscribe([&] { order.push_back("zone finish"); });
    connections += zone->ExecuteTask.Subscribe([&] { order.push_back("zone execute"); });
    Site site = make("Pool_1");
    auto completed = site.building->OnComplete.AddListener([&] { order.push_back("complete"); });
    connections += site.building->MakeConfetti().Subscribe([&] { order.push_back("confetti"); });
    Open();
    site.building->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(updates, std::vector<SwimmingPoolStageType>{SwimmingPoolStageType::Digging});
    EXPECT_TRUE(site.views[0]->activeSelf());
    EXPECT_FALSE(site.views[1]->activeSelf());

    site.pit->DiggingComplete.Invoke();
    EXPECT_EQ(site.building->CurrentStage(), SwimmingPoolStageType::Building);
    EXPECT_TRUE(site.stage->Activated);
    EXPECT_TRUE(site.views[1]->activeSelf());
    // Hidden and shown again while being built: its view is back and its stage still listened to, once.
    site.building->gameObject().SetActive(false);
    site.building->gameObject().SetActive(true);
    EXPECT_TRUE(site.views[1]->activeSelf());
    site.stage->OnCompleted.Invoke(*site.stage);
    EXPECT_EQ(site.building->CurrentStage(), SwimmingPoolStageType::Complete);
    EXPECT_EQ(order, (std::vector<std::string>{"zone finish", "zone execute", "complete", "confetti"}));
    EXPECT_EQ(updates.back(), SwimmingPoolStageType::Complete);

    order.clear();
    site.pit->DiggingComplete.Invoke();
    site.stage->OnCompleted.Invoke(*site.stage);
    site.building->SetNumberOfStage(3);
    EXPECT_EQ(site.building->CurrentStage(), SwimmingPoolStageType::Complete) << "a replayed pit or stage, or stage 3";
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(site.building->Serialize().SwimmingPoolStageType, SwimmingPoolStageType::Complete);

    // Each saved stage comes back with its view; a saved finished pool raises its editor reaction only.
    struct Case {
        SwimmingPoolStageType saved;
        int view;
        bool stageActive;
        bool completeRaised;
    };
    for (const Case& c : {Case{SwimmingPoolStageType::Digging, 0, false, false},
                          Case{SwimmingPoolStageType::Building, 1, true, false},
                          Case{SwimmingPoolStageType::Complete, 2, false, true}}) {
        Site restored = make("Pool_2");
        SwimmingPoolState state;
        state.SwimmingPoolStageType = c.saved;
        restored.building->Deserialize(state);
        int raised = 0, confetti = 0;
        auto l = restored.building->OnComplete.AddListener([&] { ++raised; });
        auto k = restored.building->MakeConfetti().Subscribe([&] { ++confetti; });
        order.clear();
        restored.building->gameObject().SetActive(true);
        // A saved dug pit completes itself again as the level loads; only a pool still digging moves on.
        if (c.saved != SwimmingPoolStageType::Digging) restored.pit->DiggingComplete.Invoke();
        Frames(1);
        for (int v = 0; v < 3; ++v) EXPECT_EQ(restored.views[static_cast<size_t>(v)]->activeSelf(), v == c.view) << v;
        EXPECT_EQ(restored.stage->Activated, c.stageActive);
        EXPECT_EQ(raised, c.completeRaised ? 1 : 0);
        EXPECT_EQ(confetti, 0);
        EXPECT_TRUE(order.empty()) << "the zone's steps are not raised again";
        engine::DestroyImmediate(&restored.building->gameObject());
    }
}

// The water rises by the frame time to its height and stays; a renderer that leaves keeps its colour;
// a renderer destroyed while listed is dropped. A character touching the help trigger is put back up.
TEST_F(SwimmingPoolTest, TheWaterRisesToItsHeightAndTheHelpTriggerPutsACharacterBackUp) {
    auto* waterGo = GameObject::Create("Water", &area->transform());
    auto* surface = waterGo->AddComponent<engine::MeshRenderer>();
    auto* other = GameObject::Create("Other", &area->transform())->AddComponent<engine::MeshRenderer>();
    auto* setter = waterGo->AddComponent<WaterPropertyBlockSetter>();
    setter->waterHeight = 1.0f;
    setter->waterColor = {0.1f, 0.5f, 0.9f, 1};
    setter->waterMinAlpha = 0.5f;
    setter->waterRenderers.emplace_back(surface);
    auto* lifting = GameObject::Create("Level", &area->transform());
    lifting->AddComponent<WaterLifting>();
    Open();
    EXPECT_LT(setter->waterHeight, 1.6f);
    Run(0.7f);
    EXPECT_GE(setter->waterHeight, 1.6f);
    EXPECT_LT(setter->waterHeight, 1.6f + 0.021f) << "it stops at the first value past its height";
    const float risen = setter->waterHeight;
    Run(0.5f);
    EXPECT_EQ(setter->waterHeight, risen);
    EXPECT_FLOAT_EQ(lifting->transform().position().y, WaterLifting::endHieght);
    ASSERT_TRUE(surface->propertyColor);
    EXPECT_FLOAT_EQ(surface->propertyColor->a, 0.5f);
    EXPECT_FLOAT_EQ(setter->MaterialPropertyBlock().MoveDirection.z, 0);

    setter->SetToWater(*other);
    setter->waterColor = {1, 0, 0, 1};
    setter->UnSetFromWater(*other);
    EXPECT_FLOAT_EQ(other->propertyColor->b, 0.9f) << "a renderer that left keeps what it had";
    setter->SetToWater(*other);
    engine::DestroyImmediate(&other->gameObject());
    setter->UpdateProperty();
    EXPECT_EQ(setter->waterRenderers.size(), 1u);

    auto* hero = GameObject::Create("Hero", &area->transform());
    hero->transform().SetPosition({10, 0.5f, 10});
    auto* controller = hero->AddComponent<engine::CharacterController>();
    Frames(1);
    const Vector3 before = hero->transform().position();
    auto* help = GameObject::Create("Help", &area->transform())->AddComponent<SwimmingPoolHelpTrigger>();
    help->OnTriggerEnter(*controller);
    const Vector3 after = hero->transform().position();
    EXPECT_NEAR(after.y, 1.8456f, 0.01f);
    EXPECT_NEAR(glm::distance(Vector3(after.x, 0, after.z), Vector3(before.x, 0, before.z)), 0.125f, 0.01f);
}

// A bather lies down, takes a ring, swims to a free spot, leaves the ring floating there (the spot
// stays taken after it has gone) and leaves; lifting the ring frees the spot.
TEST_F(SwimmingPoolTest, ABatherSwimsWithARingLeavesItFloatingAndGoes) {
    MakePool(2, 2);
    Spawn({-10, 0, -6});
    Exit({10, 0, -6});
    Sunbed({0, 0, -3});
    Dispatcher();
    Open();
    Run(1.2f);
    SwimmingEnterPoint* used = nullptr;
    bool swam = false;
    for (int i = 0; i < 3000 && !used; ++i) {
        Frames(1);
        if (auto* visit = Bathing(); visit && visit->CircleEquipped()) swam = true;
        for (auto* s : spotList)
            if (s->HaveSwimmingCircle()) used = s;
    }
    ASSERT_NE(used, nullptr) << "a ring was left in the water";
    EXPECT_TRUE(swam);
    EXPECT_TRUE(used->Occupied());
    Run(20);
    EXPECT_TRUE(used->Occupied()) << "taken while its ring floats, bather gone or not";
    used->Circle()->Lift(*Lifter());
    EXPECT_FALSE(used->Occupied());
}

// Without rings a bather complains a while and leaves dry; with every spot taken it gives its ring back
// to the water and leaves instead of failing.
void SwimmingPoolTest::VisitWithout(bool rings) {
    MakePool(rings ? 1 : 0, 1);
    if (rings) spotList.back()->Occupie();
    Spawn({-10, 0, -6});
    Exit({10, 0, -6});
    Sunbed({0, 0, -3});
    Dispatcher();
    Open();
    Run(1.2f);
    bool visited = false;
    for (int i = 0; i < 3000; ++i) {
        Frames(1);
        if (Bathing()) visited = true;
        if (visited && Living().empty()) break;
    }
    EXPECT_TRUE(visited);
    EXPECT_TRUE(Living().empty()) << "the bather has gone";
    EXPECT_FALSE(aggregator->HavePointsWithCircles());
}

TEST_F(SwimmingPoolTest, WithoutARingABatherLeavesDry) { VisitWithout(false); }

TEST_F(SwimmingPoolTest, WithNoFreeSpotABatherGivesItsRingBackAndLeaves) {
    VisitWithout(true);
    auto* ring = Rings().at(0);
    EXPECT_FALSE(ring->InStack()) << "the ring was given back to the water";
    EXPECT_TRUE(ring->gameObject().activeSelf());
    ring->Lift(*Lifter());
    Run(1.6f);
    EXPECT_TRUE(ring->InStack());
}

// The worker's hire spot hires when its buying zone's purchase completes, and only then.
TEST_F(SwimmingPoolTest, TheHireSpotHiresWhenItsZoneIsBought) {
    auto* zoneGo = GameObject::Create("Zone", &area->transform());
    zoneGo->SetActive(false);
    auto* buying = zoneGo->AddComponent<BuyingZone>();
    auto* spot = GameObject::Create("HireSpot", &area->transform())->AddComponent<SwimmingPoolBotZone>();
    spot->buyingZone = buying;
    int hired = 0;
    auto listener = spot->BuyWorker.AddListener([&] { ++hired; });
    Open();
    buying->ExecuteTask.Invoke();
    EXPECT_EQ(hired, 0);
    buying->FinishTask.Invoke();
    EXPECT_EQ(hired, 1);
}

}  // namespace pooltest
