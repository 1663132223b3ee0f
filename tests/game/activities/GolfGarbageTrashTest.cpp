#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Spline.h"
#include "game/abilities/holding/Holdable.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/abilities/holding/Holder.h"
#include "game/abilities/holding/HoldingTriggers.h"
#include "game/abilities/holding/Jointable.h"
#include "game/animations/BaseAnimations.h"
#include "game/foundation/activators/ObjectsActivator.h"
#include "game/foundation/values/CoroutineProvider.h"
#include "game/foundation/values/UtilsInstaller.h"
#include "game/economy/keyzones/KeysZone.h"
#include "game/animations/JellyScaleAnimation.h"
#include "game/abilities/tools/UnitPusher.h"
#include "game/activities/ActivityBindings.h"
#include "game/activities/ActivitySignals.h"
#include "game/activities/common/ActivitiesPool.h"
#include "game/activities/garbage/GarbageBag.h"
#include "game/activities/garbage/GarbageCar.h"
#include "game/activities/garbage/GarbageSite.h"
#include "game/activities/golf/GolfBall.h"
#include "game/activities/golf/GolfCourse.h"
#include "game/activities/golf/GolfTrack.h"
#include "game/activities/golf/GolfZone.h"
#include "game/activities/golf/VacuumCleaner.h"
#include "game/activities/trash/TrashCleanUp.h"
#include "game/activities/trash/TrashFinisher.h"
#include "game/activities/trash/TrashTruck.h"
#include "game/construction/flow/LevelArea.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/construction/zones/KeysBuyZoneContainer.h"
#include "game/economy/boosters/PermanentBoostersAccessibilityChecker.h"
#include "game/economy/drops/IDropSource.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/foundation/pools/PoolsInstaller.h"
#include "game/modules/ConstructionInstallers.h"
#include "game/modules/LevelResetCommands.h"
#include "game/modules/SettingsInstaller.h"
#include "game/unit/movement/UnitMovement.h"

#include <gtest/gtest.h>

namespace sitestest {

using namespace game;
using engine::GameObject;
using engine::Vector3;

// The pools, animations and signals the sites use, on a flat ground; objects are made switched off and
// woken together by Open, as a level area wakes.
class Sites : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        engine::di::InstallSignalBus(container);
        UtilsInstaller().Install(container);
        container.BindInterfacesTo<Provider<LevelInstanceParent>, IProvider<LevelInstanceParent>, IRegistry<LevelInstanceParent>>()
            .AsSingle();
        SettingsInstaller().Install(container);
        PoolsInstaller().Install(container);
        AnimationsInstaller().Install(container);
        container.Start();
        RefillPoolsCommand(container).Execute();
        bus = &container.Resolve<engine::di::SignalBus>();
        DeclareGolfSignals(*bus);
        if (!bus->IsDeclared<DropSourceInvoked>()) bus->DeclareSignal<DropSourceInvoked>();
        if (!bus->IsDeclared<LevelSaveableUpdated>()) bus->DeclareSignal<LevelSaveableUpdated>();
        connections += bus->Subscribe<DropSourceInvoked>([this](const DropSourceInvoked& s) { paid.push_back(s.DropSource->Type()); });
        connections += bus->Subscribe<LevelSaveableUpdated>([this] { ++saves; });
        connections += bus->Subscribe<VacuumedBall>([this](const VacuumedBall&) { ++vacuumed; });
        area = GameObject::Create("Area");
        area->SetActive(false);
        auto* ground = GameObject::Create("Ground", &area->transform());
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});
    }
    void TearDown() override { connections.Clear(); }

    template <class T>
    T* Make(const char* name, Vector3 at = {0, 0, 0}, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name, &(parent ? parent : area)->transform());
        go->transform().SetPosition(at);
        return container.InstantiateComponent<T>(*go);
    }
    GameObject* Empty(const char* name, Vector3 at = {0, 0, 0}, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name, &(parent ? parent : area)->transform());
        go->transform().SetPosition(at);
        return go;
    }
    void Open() { area->SetActive(true); }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) world.Step(0.02f);
    }
    int Paid(EDropSource type) const { return static_cast<int>(std::count(paid.begin(), paid.end(), type)); }
    ActivitiesPool::Pool& PoolOf(ActivityPoolableType t) {
        return *container.Resolve<ActivitiesPool>().Find(ActivityPoolableId::Of(t));
    }

    // A course with its bank beside the tee, the field ahead along +x.
    GolfTrack* Course(const char* name, float z, int bankSize) {
        auto* track = Make<GolfTrack>(name, {0, 0, z});
        auto* field = Empty("Field", {6, 0.1f, z}, &track->gameObject());
        auto* box = field->AddComponent<engine::BoxCollider>();
        box->SetSize({4, 0.2f, 3});
        box->SetIsTrigger(true);
        track->field = engine::Ref(box);
        auto* tee = Empty("Tee", {1, 0.12f, z}, &track->gameObject());
        tee->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
        track->initial = engine::Ref(tee);
        auto* bank = Make<GolfBallsBank>("Bank", {0, 0.3f, z - 2}, &track->gameObject());
        bank->MaxCount = bankSize;
        track->ballsBank = engine::Ref(bank);
        return track;
    }
    VacuumCleaner* Nozzle(Vector3 at) {
        auto* go = Empty("Nozzle", at);
        go->AddComponent<engine::SphereCollider>()->SetRadius(1.0f);
        go->GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        go->AddComponent<VacuumCleanableCollisionTrigger>();
        auto* nozzle = container.InstantiateComponent<VacuumCleaner>(*go);
        nozzle->speed = 20;
        return nozzle;
    }
    // Wakes the level, hits the course's one banked ball and lets it land; the ball lying ready, if any.
    GolfBall* OpenAndLandOne(GolfTrack& track) {
        Open();
        Run(0.3f);
        if (!track.TryKickBall()) return nullptr;
        Run(2.0f);
        return LyingBall(track);
    }
    GolfBall* LyingBall(const GolfTrack& track) {
        for (auto& b : track.Balls())
            if (b && b->ReadyToBeVacuumed()) return b.Get();
        return nullptr;
    }

    // The garbage car's round: in along x = 10 to its stop at z = 4, then on out.
    SplineCarRequester* GarbageCars(GameObject* parent = nullptr) {
        auto* route = Empty("Route", {0, 0, 0}, parent);
        auto* in = Make<engine::SplinePath>("In", {0, 0, 0}, route);
        in->points = {{10, 0, 10}, {10, 0, 4}};
        auto* outPath = Make<engine::SplinePath>("Out", {0, 0, 0}, route);
        outPath->points = {{10, 0, 4}, {10, 0, -4}};
        auto* cars = container.InstantiateComponent<SplineCarRequester>(*route);
        cars->carPrefab.path = "Templates/Activities/GarbageCar";
        cars->inPath = engine::Ref(in);
        cars->outPath = engine::Ref(outPath);
        cars->speed = 20;
        return cars;
    }

    engine::World world;
    engine::di::Container container{&world};
    engine::di::SignalBus* bus = nullptr;
    engine::Connections connections;
    GameObject* area = nullptr;
    std::vector<EDropSource> paid;
    int saves = 0;
    int vacuumed = 0;
};

// One ball's life: the banks fill, a hit takes the bank's first ball and flies a pooled one onto the
// field, where it lies ready; a nozzle sucks it in, it pays and goes home, and every bank of the level
// gets a ball thrown in from the nozzle.
TEST_F(Sites, ABallGoesFromBankToFieldToNozzleToPoolAndEveryBankGetsOneBack) {
    auto* first = Course("CourseA", 0, 2);
    auto* second = Course("CourseB", 20, 0);
    Open();
    Run(0.5f);
    ASSERT_EQ(first->ballsBank->Count(), 2);
    EXPECT_FALSE(second->BallsAvailable()) << "an empty bank offers nothing";
    EXPECT_FALSE(second->TryKickBall());
    auto& balls = PoolOf(ActivityPoolableType::GolfBall);
    const int out = balls.NumActive();

    ASSERT_TRUE(first->TryKickBall());
    EXPECT_EQ(first->ballsBank->Count(), 1);
    ASSERT_EQ(first->Balls().size(), 1u);
    GolfBall* ball = first->Balls()[0].Get();
    EXPECT_FALSE(ball->ReadyToBeVacuumed()) << "in flight";
    EXPECT_FALSE(ball->ColliderOf()->enabled());
    Run(2.0f);
    ASSERT_TRUE(ball->ReadyToBeVacuumed());
    EXPECT_TRUE(ball->ColliderOf()->enabled());
    const Vector3 landed = ball->transform().position();
    EXPECT_GE(landed.x, 4 - 0.01f);
    EXPECT_LE(landed.x, 8 + 0.01f);
    EXPECT_NEAR(landed.y, 0.12f, 1e-3f) << "at the tee's height";

    auto* nozzle = Nozzle(landed + Vector3(0, 0.2f, 0));
    Run(0.3f);
    EXPECT_TRUE(first->Balls().empty()) << "the course forgets a ball being sucked in";
    Run(1.0f);
    EXPECT_EQ(Paid(EDropSource::GolfBall), 1);
    EXPECT_EQ(vacuumed, 1);
    EXPECT_EQ(nozzle->Pulling(), 0u);
    Run(1.5f);
    EXPECT_EQ(first->ballsBank->Count(), 2) << "one thrown back into each bank";
    EXPECT_EQ(second->ballsBank->Count(), 1);
    EXPECT_TRUE(second->BallsAvailable());
    EXPECT_EQ(balls.NumActive(), out + 1) << "one hit ball home, two banked anew, one taken from the bank";
}

// A ball used before comes out of the pool still flagged ready; in a bank it must not be suckable, or a
// nozzle would send home a ball the bank still lists.
TEST_F(Sites, ABankedBallIsNeverSuckedInWhateverItsLastLife) {
    auto* course = Course("Course", 0, 1);
    ASSERT_NE(OpenAndLandOne(*course), nullptr);
    course->CleanUp();  // home with ReadyToBeVacuumed still set
    course->ballsBank->AddBall();
    ASSERT_EQ(course->ballsBank->Count(), 1);
    GolfBall* banked = course->ballsBank->Balls()->front().Get();
    EXPECT_FALSE(banked->ReadyToBeVacuumed());
    EXPECT_FALSE(banked->Vacuuming());
    Nozzle(banked->transform().position());
    Run(1.0f);
    EXPECT_EQ(course->ballsBank->Count(), 1);
    EXPECT_EQ(Paid(EDropSource::GolfBall), 0);
}

// A nozzle switched off or destroyed mid-suck lets go: the ball falls free, nothing pays and nothing is
// called on the nozzle afterwards.
TEST_F(Sites, ANozzleThatGoesMidSuckLetsTheBallFallFree) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        auto* course = Course(destroy ? "CourseD" : "CourseS", destroy ? 10.0f : 0.0f, 1);
        GolfBall* ball = OpenAndLandOne(*course);
        ASSERT_NE(ball, nullptr);
        auto* nozzle = Nozzle(ball->transform().position() + Vector3(0, 0, 0.9f));
        nozzle->speed = 0.2f;
        Run(0.1f);
        ASSERT_TRUE(ball->Vacuuming());
        if (destroy)
            engine::Destroy(&nozzle->gameObject());
        else
            nozzle->gameObject().SetActive(false);
        Run(0.1f);
        EXPECT_FALSE(ball->Vacuuming());
        EXPECT_FALSE(ball->Body()->isKinematic()) << "dropped free";
        EXPECT_TRUE(ball->Body()->useGravity());
        const int before = vacuumed;
        Run(2.0f);
        EXPECT_EQ(vacuumed, before);
        EXPECT_EQ(Paid(EDropSource::GolfBall), 0);
    }
}

// The course's record. Applied after the saver started (as the level applies records once the area is
// awake), a bought and rolled record shows the course, every tile, no roll and no purchase spot, and
// replays both steps; a roll pushed to its end lays the tiles it passes and opens the course.
class GolfCourseRecord : public Sites {
protected:
    void Build() {
        // The spot's own workings (wallet, trigger) are not needed here: it stays on a shelf that is off.
        auto* shelf = Empty("Shelf");
        shelf->SetActive(false);
        auto* pair = Empty("BuySpot", {}, shelf)->AddComponent<KeysBuyZoneContainer>();
        buy = Empty("BuyZone", {0, 0, 5}, &pair->gameObject())->AddComponent<BuyingZone>();
        pair->BuyZone = engine::Ref(buy);
        section = Make<GrassSection>("Grass", {5, 0, 0});
        for (int i = 0; i < 4; ++i) {
            auto* tile = Make<Grass>("Tile", {3.5f + i, 0, 0}, &section->gameObject());
            auto* view = Empty("View", {3.5f + i, 0, 0}, &tile->gameObject());
            view->SetActive(false);
            tile->view = engine::Ref(view);
        }
        roll = Make<Roll>("Roll", {2, 0, 0});
        roll->initial = engine::Ref(Empty("From", {2, 0, 0}));
        roll->target = engine::Ref(Empty("To", {8, 0, 0}));
        track = Course("Course", 0, 1);
        saver = Make<GolfTrackSaveable>("Saver");
        saver->keyBuyZoneContainer = engine::Ref(pair);
        saver->golfTrack = engine::Ref(track);
        saver->grassSection = engine::Ref(section);
        saver->grassRoll = engine::Ref(roll);
        connections += bus->Subscribe<GolfTrackUpdated>([this](const GolfTrackUpdated&) { ++updates; });
    }
    int Staged() const {
        int n = 0;
        for (auto& g : section->Grasses) n += g->Staged();
        return n;
    }
    BuyingZone* buy = nullptr;
    GrassSection* section = nullptr;
    Roll* roll = nullptr;
    GolfTrack* track = nullptr;
    GolfTrackSaveable* saver = nullptr;
    int updates = 0;
};

TEST_F(GolfCourseRecord, ARecordAppliedAfterTheStartShowsTheCourseBoughtAndRolled) {
    Build();
    Open();
    Run(0.1f);
    EXPECT_FALSE(track->gameObject().activeSelf()) << "fresh: nothing bought";
    EXPECT_FALSE(roll->gameObject().activeSelf());
    GolfTrackState saved;
    saved.Bought = true;
    saved.GrassRolled = true;
    saver->DeserializeBase(saved);
    EXPECT_FALSE(buy->transform().parent()->gameObject().activeSelf()) << "the purchase is not offered again";
    EXPECT_TRUE(saver->gameObject().activeInHierarchy());
    EXPECT_TRUE(track->gameObject().activeSelf());
    EXPECT_FALSE(roll->gameObject().activeSelf());
    EXPECT_EQ(Staged(), 4);
    EXPECT_EQ(updates, 2) << "the purchase and the roll replayed";
    EXPECT_TRUE(saver->Serialize().Bought);
    EXPECT_TRUE(saver->Serialize().GrassRolled);
}

TEST_F(GolfCourseRecord, BoughtThenPushedTheRollLaysTheTurfAndOpensTheCourse) {
    Build();
    Open();
    Run(0.1f);
    buy->BuyEvent.Invoke(nullptr);
    EXPECT_TRUE(saver->Serialize().Bought);
    EXPECT_GT(saves, 0) << "the purchase is saved at once";
    ASSERT_TRUE(roll->gameObject().activeSelf());
    EXPECT_TRUE(section->gameObject().activeSelf());
    EXPECT_EQ(Staged(), 0);
    // A processor riding with the roll misses the first two tiles; staging the third fills them in.
    section->Grasses[2]->Stage();
    EXPECT_EQ(Staged(), 3);

    // A pusher leaning on the roll.
    auto* unit = Empty("Unit", {1, 0, 0});
    auto* movement = unit->AddComponent<UnitMovement>();
    movement->Speed = 4;
    auto* pusher = unit->AddComponent<UnitPusher>();
    auto* rollTrigger = roll->gameObject().AddComponent<UnitPusherCollisionTrigger>();
    roll->pusherCollisionTrigger = engine::Ref(rollTrigger);
    // The roll started without a trigger; given one, it listens to it from its next start.
    roll->Start();
    rollTrigger->OnEnter.Invoke(*pusher);
    EXPECT_TRUE(pusher->Pushing());
    EXPECT_NEAR(roll->RollingProgress(), 1, 1e-4f);
    Run(0.5f);
    EXPECT_LT(roll->RollingProgress(), 0.8f);
    Run(2.0f);
    EXPECT_FALSE(roll->gameObject().activeSelf()) << "hidden at its end";
    EXPECT_FALSE(pusher->Pushing());
    EXPECT_TRUE(saver->Serialize().GrassRolled);
    EXPECT_TRUE(track->gameObject().activeSelf());
}

// The garbage grid: places fill column by column, row by row, block by block; a full grid refuses; a bag
// carried into the drop zone while a car stands there flies onto the car's first free place and pays;
// the car leaving gives every bag it carried back to the pool, and its place on the grid is free again.
TEST_F(Sites, BagsFillTheGridInOrderPayOnTheCarAndGoHomeWhenItLeaves) {
    auto* stack = Make<GarbageStack>("Stack", {0, 0.3f, 0});
    stack->stackSettings = {2, 0.5f, 2, 0.6f, 3, 0.6f};
    auto* cars = GarbageCars();
    auto* zoneObject = Empty("DropZone", {8, 0, 4});
    auto* dropZone = container.InstantiateComponent<HoldableDropZone>(*zoneObject);
    auto* dropper = Make<GarbageCarDropper>("Dropper", {9, 0, 4});
    dropper->cars = engine::Ref<engine::Component>(cars);
    dropper->dropZone = engine::Ref(dropZone);
    Open();
    Run(0.1f);

    ASSERT_EQ(stack->PlacesCount(), 12);
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(stack->TryPutNextBag());
    EXPECT_FALSE(stack->TryPutNextBag()) << "the thirteenth is refused";
    const Vector3 origin = stack->transform().position();
    EXPECT_NEAR(glm::distance(stack->Bags()[1]->transform().position(), origin + Vector3(0, 0, 0.6f)), 0, 1e-4f)
        << "columns first";
    EXPECT_NEAR(glm::distance(stack->Bags()[3]->transform().position(), origin + Vector3(0.6f, 0, 0)), 0, 1e-4f)
        << "then rows";
    EXPECT_NEAR(glm::distance(stack->Bags()[6]->transform().position(), origin + Vector3(0, 0.5f, 0)), 0, 1e-4f)
        << "then the block above";
    EXPECT_NEAR(stack->Bags()[0]->transform().localScale().x, 0.7f, 1e-5f);

    int taken = 0;
    connections += stack->OnBagTaken.Subscribe([&] { ++taken; });
    cars->RequestCarIn({});
    Run(1.0f);
    ASSERT_NE(dropper->Car(), nullptr);
    auto& bags = PoolOf(ActivityPoolableType::GarbageBag);
    const int outBefore = bags.NumActive();
    GarbageBag* second = stack->Bags()[1].Get();
    GarbageBag* fifth = stack->Bags()[4].Get();
    int dropped = 0;
    connections += dropper->BagDropped.Subscribe([&] { ++dropped; });
    for (GarbageBag* bag : {second, fifth}) {
        bag->Take();
        dropper->OnHoldableBagDropped(*bag->gameObject().AddComponent<Holdable>());
    }
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(dropper->Car()->BagsPlaces[0]->Bag.Get(), second) << "places taken at once, in order";
    EXPECT_EQ(dropper->Car()->BagsPlaces[1]->Bag.Get(), fifth);
    // A bag on a joint flies to the fallback and takes no place.
    GarbageBag* jointed = stack->Bags()[7].Get();
    auto* fallback = Empty("Fallback", {9, 1, 6});
    dropper->target = engine::Ref(fallback);
    dropper->OnJointableBagDropped(*jointed->gameObject().AddComponent<Jointable>());
    EXPECT_EQ(dropper->Car()->BagsPlaces[2]->Bag.Get(), nullptr);
    Run(2.0f);
    EXPECT_EQ(dropped, 3);
    EXPECT_EQ(Paid(EDropSource::GarbageBag), 3);
    EXPECT_EQ(jointed->transform().parent(), &fallback->transform());
    EXPECT_EQ(stack->Bags().size(), 9u);
    EXPECT_EQ(second->transform().parent(), &dropper->Car()->BagsPlaces[0]->transform());
    ASSERT_TRUE(stack->TryPutNextBag());
    EXPECT_NEAR(glm::distance(stack->Bags().back()->transform().position(), origin + Vector3(0, 0, 0.6f)), 0, 1e-4f)
        << "the first free place, before later full ones";

    bool gone = false;
    cars->RequestCarOut([&] { gone = true; });
    Run(2.0f);
    EXPECT_TRUE(gone);
    EXPECT_EQ(cars->CarInstance(), nullptr);
    EXPECT_EQ(bags.NumActive(), outBefore + 1 - 3) << "the bags on the car and at the fallback are home";
    EXPECT_FALSE(second->gameObject().activeSelf());
}

// Only the site's own bags ride the garbage car. A trash bag carried into the car's drop zone on its way
// to the clean-up's truck goes back to where it was picked up, so the truck can still count it, and the
// car keeps its places for the grid's bags.
TEST_F(Sites, AGarbageCarTakesOnlyItsOwnSitesBagsAndSendsAnyOtherBack) {
    auto* zone = Make<GarbageZone>("Zone");
    auto* stack = Make<GarbageStack>("Stack", {0, 0.3f, 0}, &zone->gameObject());
    stack->stackSettings = {1, 0.5f, 1, 0.6f, 2, 0.6f};
    zone->GarbageStack_ = engine::Ref(stack);
    auto* cars = GarbageCars(&zone->gameObject());
    auto* dropper = Make<GarbageCarDropper>("Dropper", {9, 0, 4}, &zone->gameObject());
    dropper->cars = engine::Ref<engine::Component>(cars);
    auto* trash = engine::Instantiate("Templates/Activities/TrashBag", &area->transform(), &container);
    ASSERT_NE(trash, nullptr);
    trash->transform().SetPosition({-3, 0.3f, -3});
    auto* hands = Empty("Hands", {8, 1, 4})->AddComponent<Holder>();
    Open();
    // Taken where it was made, as the clean-up's catcher hands it over.
    auto* trashHoldable = trash->GetComponent<Holdable>();
    hands->Take(*trashHoldable);
    Run(0.1f);
    ASSERT_TRUE(stack->TryPutNextBag());
    cars->RequestCarIn({});
    Run(1.0f);
    ASSERT_NE(dropper->Car(), nullptr);
    // What the car's drop zone does with whatever the hands bring in.
    hands->DropHoldable();
    dropper->OnHoldableBagDropped(*trashHoldable);
    Run(2.0f);
    EXPECT_EQ(dropper->Car()->BagsPlaces[0]->Bag.Get(), nullptr) << "no place taken by the trash bag";
    EXPECT_EQ(Paid(EDropSource::GarbageBag), 0);
    EXPECT_LT(glm::distance(trash->transform().position(), Vector3(-3, 0.3f, -3)), 1e-3f) << "back where it was taken";
    EXPECT_FALSE(trash->GetComponent<GarbageBag>()->Taken());
    EXPECT_EQ(trashHoldable->GetHolder(), nullptr);

    GarbageBag* own = stack->Bags()[0].Get();
    own->Take();
    dropper->OnHoldableBagDropped(*own->gameObject().AddComponent<Holdable>());
    Run(2.0f);
    EXPECT_EQ(dropper->Car()->BagsPlaces[0]->Bag.Get(), own) << "the grid's bag still rides";
    EXPECT_EQ(Paid(EDropSource::GarbageBag), 1);
}

// The purchase is saved as soon as it is paid, and a bought record shows the site at load.
TEST_F(Sites, TheGarbagePurchaseIsSavedAtOnceAndRestored) {
    auto* shelf = Empty("Shelf");
    shelf->SetActive(false);
    auto* buy = Empty("Buy", {}, shelf)->AddComponent<BuyingZone>();
    auto* zone = Make<GarbageZone>("Zone");
    zone->gameObject().SetActive(false);
    auto* init = Make<GarbageZoneInitializer>("Init");
    init->buyingZone = engine::Ref(buy);
    init->garbageZone = engine::Ref(zone);
    Open();
    Run(0.1f);
    const int before = saves;
    buy->BuyEvent.Invoke(nullptr);
    EXPECT_TRUE(init->Serialize().Bought);
    EXPECT_EQ(saves, before + 1);
    EXPECT_TRUE(zone->gameObject().activeSelf());

    auto* zone2 = Make<GarbageZone>("Zone2");
    zone2->gameObject().SetActive(false);
    auto* buy2 = Empty("Buy2", {}, shelf)->AddComponent<BuyingZone>();
    auto* init2 = Make<GarbageZoneInitializer>("Init2");
    init2->buyingZone = engine::Ref(buy2);
    init2->garbageZone = engine::Ref(zone2);
    GarbageState bought;
    bought.Bought = true;
    init2->DeserializeBase(bought);
    EXPECT_TRUE(zone2->gameObject().activeSelf());
    EXPECT_FALSE(buy2->gameObject().activeSelf());
}

// The clean-up: a dirty zone completes once, on its last piece; switched off unfinished it reports done,
// torn down with its level it does not. The truck leaves on exactly the twelfth bag, which finishes the
// level step once; the activity completes when the drive is over.
TEST_F(Sites, TheTrashStepFinishesOnceOnTheTwelfthBagAndNotOnTeardown) {
    auto* zone = Make<DirtyZone>("Dirty");
    for (int i = 0; i < 5; ++i) Make<TrashObject>("Piece", {0.5f * i, 0, 0}, &zone->gameObject());
    auto* closing = Make<DirtyZone>("Closing");
    Make<TrashObject>("Piece", {}, &closing->gameObject());
    auto* doomed = Make<DirtyZone>("Doomed");
    Make<TrashObject>("Piece", {}, &doomed->gameObject());
    auto* activity = Make<TrashZoneActivity>("Activity");
    auto* truck = Make<TrashTruck>("Truck", {0, 0, 10});
    truck->targetPoint = engine::Ref(Empty("Away", {20, 0, 10}));
    truck->trashZoneActivity = engine::Ref(activity);
    auto* finisher = Make<TrashFinisher>("Finisher");
    finisher->trashTruck = engine::Ref(truck);
    Open();
    Run(0.1f);

    int completed = 0, closed = 0, torn = 0, finished = 0, done = 0;
    connections += zone->OnComplete.Subscribe([&] { ++completed; });
    connections += closing->OnComplete.Subscribe([&] { ++closed; });
    connections += doomed->OnComplete.Subscribe([&] { ++torn; });
    connections += finisher->OnFinished().Subscribe([&] { ++finished; });
    connections += activity->OnComplete.Subscribe([&] { ++done; });
    for (auto& piece : zone->trashList) {
        EXPECT_EQ(completed, 0);
        piece->Catch({0, 1, 0});
        piece->Catch({0, 1, 0});  // a piece is caught once
    }
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(zone->IsComplete());
    closing->gameObject().SetActive(false);
    EXPECT_EQ(closed, 1);
    engine::Destroy(&doomed->gameObject());
    Run(0.1f);
    EXPECT_EQ(torn, 0) << "a level torn down never reports its litter cleaned";

    for (int i = 1; i <= 11; ++i) truck->IncreaseGarbageCount();
    EXPECT_EQ(finished, 0);
    truck->IncreaseGarbageCount();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(done, 0) << "the activity completes when the truck has driven off";
    truck->IncreaseGarbageCount();
    EXPECT_EQ(finished, 1) << "a bag after the twelfth only pays";
    EXPECT_EQ(Paid(EDropSource::Trash), 13);
    Run(2.2f);
    EXPECT_EQ(done, 1);
}

// The catcher makes a bag of every full measure of litter and refuses more with all four hands full.
TEST_F(Sites, TheCatcherBagsEachFullMeasureAndRefusesWithFourBagsHeld) {
    auto* player = Empty("Player");
    auto* spreader = player->AddComponent<MultiHoldablesSpreader>();
    for (int i = 0; i < 4; ++i)
        spreader->Holders.emplace_back(Empty("Back", {0, 2.0f + i, 0}, player)->AddComponent<Holder>());
    auto* catcher = player->AddComponent<TrashCatcher>();
    catcher->holdablesSpreader = engine::Ref(spreader);
    catcher->garbageBag.path = "Templates/Activities/TrashBag";
    catcher->fullImage = engine::Ref(Empty("Full", {}, player));
    catcher->fullImage->SetActive(false);
    std::vector<TrashObject*> pieces;
    for (int i = 0; i < 15; ++i) {
        auto* piece = Make<TrashObject>("Piece", {0, 0, 0});
        piece->gameObject().AddComponent<engine::SphereCollider>();
        pieces.push_back(piece);
    }
    int takes = 0;
    connections += catcher->OnTakeTrash.Subscribe([&] { ++takes; });
    Open();
    Run(0.1f);
    catcher->trashWeight = 0.0715f;
    auto bagsMade = [&] { return static_cast<int>(world.FindObjectsOfType<GarbageBag>().size()); };
    for (int i = 0; i < 13; ++i) catcher->OnTriggerEnter(*pieces[i]->gameObject().GetComponent<engine::Collider>());
    EXPECT_EQ(bagsMade(), 0);
    catcher->OnTriggerEnter(*pieces[13]->gameObject().GetComponent<engine::Collider>());
    EXPECT_EQ(bagsMade(), 1) << "the fourteenth piece";
    EXPECT_NEAR(catcher->Count(), 0, 1e-6f);
    EXPECT_EQ(takes, 14);

    std::vector<Holdable*> held;
    for (int i = 0; i < 4; ++i) {
        auto* h = Empty("Held")->AddComponent<Holdable>();
        spreader->Holders[i]->Take(*h);
    }
    catcher->OnTriggerEnter(*pieces[14]->gameObject().GetComponent<engine::Collider>());
    EXPECT_FALSE(pieces[14]->Caught());
    EXPECT_TRUE(catcher->fullImage->activeSelf());
    catcher->DisableFullImage();
    EXPECT_FALSE(catcher->fullImage->activeSelf());
}

// A bag is a plain object outside the level until the truck takes it: when the player (and its level) goes,
// the bags it made go too, on its back or on the ground, and only the truck's stay, going with the truck.
TEST_F(Sites, TheCatchersBagsNotYetInTheTruckGoWithThePlayer) {
    auto* player = Empty("Player");
    auto* spreader = player->AddComponent<MultiHoldablesSpreader>();
    spreader->Holders.emplace_back(Empty("Back", {0, 2, 0}, player)->AddComponent<Holder>());
    auto* catcher = player->AddComponent<TrashCatcher>();
    catcher->holdablesSpreader = engine::Ref(spreader);
    catcher->garbageBag.path = "Templates/Activities/TrashBag";
    catcher->trashWeight = 1;
    auto* truck = Empty("Truck", {5, 0, 0});
    Open();
    Run(0.1f);
    for (int i = 0; i < 3; ++i) {
        auto* piece = Make<TrashObject>("Piece", {0, 0, 0});
        catcher->OnTriggerEnter(*piece->gameObject().AddComponent<engine::SphereCollider>());
    }
    auto bags = world.FindObjectsOfType<GarbageBag>();
    ASSERT_EQ(bags.size(), 3u);
    spreader->Holders[0]->Take(*bags[0]->gameObject().GetComponent<Holdable>());
    bags[2]->transform().SetParent(&truck->transform(), true);
    engine::Ref<GameObject> carried(&bags[0]->gameObject()), loose(&bags[1]->gameObject()), thrown(&bags[2]->gameObject());

    engine::Destroy(player);
    Run(0.1f);
    EXPECT_FALSE(carried) << "the bag on the back";
    EXPECT_FALSE(loose) << "the bag on the ground";
    EXPECT_TRUE(thrown) << "the truck's bag is the truck's";
    engine::Destroy(area);
    Run(0.1f);
    EXPECT_TRUE(world.FindObjectsOfType<GarbageBag>().empty());
}

// Money boosters are offered where their sites run in the level the host holds now, and the cameras find
// the sites' zones there.
TEST_F(Sites, GolfAndGarbageMoneyAreOfferedOnlyWhileTheirSitesRun) {
    auto* levelArea = area->AddComponent<LevelArea>();
    auto* golf = Make<GolfZone>("Golf");
    auto* course = Course("Course", 0, 0);
    golf->GolfTracks.emplace_back(course);
    auto* garbage = Make<GarbageZone>("Garbage");
    garbage->GarbageStack_ = engine::Ref(Make<GarbageStack>("Stack", {}, &garbage->gameObject()));
    levelArea->GolfZone.SetItem(golf);
    levelArea->GarbageZone.SetItem(garbage);
    Open();
    using T = PermanentBoosterType;
    EXPECT_TRUE(levelArea->GolfActive());
    EXPECT_TRUE(levelArea->GarbageActive());
    EXPECT_FALSE(levelArea->ParkingActive()) << "no car park in this area";
    // The cameras of the zone shows look at the same sites.
    auto* golfBuy = Empty("GolfBuy", {}, &golf->gameObject())->AddComponent<BuyingZone>();
    golf->BuyingZone_ = engine::Ref(golfBuy);
    auto* drop = Empty("Drop", {}, &garbage->gameObject())->AddComponent<HoldableDropZone>();
    garbage->DropZone = engine::Ref(drop);
    EXPECT_EQ(levelArea->GolfBuyZoneTarget(), &golfBuy->gameObject());
    EXPECT_EQ(levelArea->GarbageDropZoneTarget(), &drop->gameObject());
    EXPECT_EQ(levelArea->GarbageBuyZoneTarget(), nullptr) << "a garbage site open from the start";
    EXPECT_EQ(levelArea->ParkingLotBuyZoneTarget(), nullptr);
    course->gameObject().SetActive(false);
    garbage->GarbageStack_->gameObject().SetActive(false);
    EXPECT_FALSE(levelArea->GolfActive());
    EXPECT_FALSE(levelArea->GarbageActive());
    EXPECT_TRUE(PermanentBoostersAccessibilityChecker().CheckAccessibility(T::Building));
    EXPECT_FALSE(PermanentBoostersAccessibilityChecker().CheckAccessibility(T::GolfMoney)) << "no level held";
}

}  // namespace sitestest
