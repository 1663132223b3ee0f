/*
 * These tests follow a bulldozer from purchase to disappearance and reload, an old house that
 * comes down brick by brick, and two motions of a vehicle's parts. Each fixture builds its objects
 * in code, and time passes only when a test steps the world, so an expectation placed before a
 * step checks what happens at once and one after it checks what is delayed. The vehicle tests pass
 * a VehicleState through the initializer to imitate saving and loading. In the house tests the
 * bricks report to the house, whose completion is written to a shared list to check its order.
 * Objects expected to die are watched through engine::Ref, since raw pointers to them would
 * dangle.
 */
#include "../construction/BuyingZoneFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "game/activities/vehicles/OldBrickDestructed.h"
#include "game/activities/vehicles/OldHouse.h"
#include "game/activities/ActivitySignals.h"
#include "game/activities/vehicles/Bulldozer.h"
#include "game/activities/vehicles/VehicleBody.h"
#include "game/activities/vehicles/VehicleDriving.h"
#include "game/activities/vehicles/VehicleInitializer.h"
#include "game/construction/digging/DestructibleGroundSection.h"
#include "game/construction/stages/StageKinds.h"
#include "game/construction/stages/StageSignals.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/unit/player/PlayerMovementControl.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;

// A bulldozer for sale at a zone, its entry, its way out and its saver, as a level lays them out.
class VehiclesTest : public unittest::BuyingZoneFixture {
protected:
    // The bus comes from the container of the base fixture, so this class only adds its own
    // signals, each declared before it is subscribed to.
    VehiclesTest() : bus(container.Resolve<engine::di::SignalBus>()) {
        game::DeclareStageSignals(bus);
        bus.DeclareSignal<game::LevelSaveableUpdated>();
        bus.DeclareSignal<game::VehicleBought>();
        connections += bus.Subscribe<game::LevelSaveableUpdated>([this] { ++saves; });
        connections += bus.Subscribe<game::VehicleBought>([this](game::VehicleBought& s) { bought.push_back(s.Vehicle); });
        auto* groundObject = GameObject::Create("ground stage");
        // Both stages stay off for good. The tests only put their pointers into StageCompleted,
        // where the type of the stage decides whether the driver gets out.
        groundObject->SetActive(false);
        ground = groundObject->AddComponent<game::DestructibleGroundStage>();
        auto* floorObject = GameObject::Create("floor stage");
        floorObject->SetActive(false);
        floor = floorObject->AddComponent<game::FloorStage>();
        wallet.balance = 1000;
    }

    // The vehicle object, its cabin a little above; the zone and the saver beside it.
    void MakeVehicle(const std::optional<game::VehicleState>& loaded = std::nullopt) {
        // Every call overwrites the member pointers, so after a second call in one test they name
        // the new set, while objects of the first set that were not destroyed remain in the world.
        MakeZone(100, 1);
        auto* go = GameObject::Create("Bulldozer");
        go->transform().SetPosition({5, 0, 0});
        go->AddComponent<engine::CharacterController>();
        vehicleMovement = go->AddComponent<game::UnitMovement>();
        vehicle = go->AddComponent<game::Bulldozer>();
        auto* cabin = GameObject::Create("Cabin", &go->transform());
        cabin->transform().SetLocalPosition({0, 1, 0});
        vehicle->Cabin = cabin;
        animation = go->AddComponent<game::VehicleAnimation>();
        // Kept short so that a vehicle that was left has shrunk and gone within the frames the
        // first test runs.
        animation->scaleDownDuration = 0.2f;
        getOut = container.InstantiateComponent<game::GetOutOfVehicle>(*go);
        entry = go->AddComponent<game::GetIntoVehicle>();
        related = GameObject::Create("Related");
        auto* saverObject = GameObject::Create("Saver");
        // The saver sits on its own object, so it outlives the vehicle and can still be serialized
        // afterwards. It stays off until its references and the loaded record are in place,
        // because it acts on them when it wakes.
        saverObject->SetActive(false);
        initializer = container.InstantiateComponent<game::VehicleInitializer>(*saverObject);
        initializer->vehicle = vehicle;
        initializer->getOutOfVehicle = getOut;
        initializer->buyingZone = zone;
        initializer->carRelated.push_back(related);
        if (loaded) initializer->Deserialize(*loaded);
        saverObject->SetActive(true);
        Frames(1);
    }

    engine::di::SignalBus& bus;
    game::DestructibleGroundStage* ground = nullptr;
    game::FloorStage* floor = nullptr;
    game::Bulldozer* vehicle = nullptr;
    game::UnitMovement* vehicleMovement = nullptr;
    game::VehicleAnimation* animation = nullptr;
    game::GetOutOfVehicle* getOut = nullptr;
    game::GetIntoVehicle* entry = nullptr;
    game::VehicleInitializer* initializer = nullptr;
    GameObject* related = nullptr;
    std::vector<game::Vehicle*> bought;
    // Tests compare this with an earlier reading rather than with zero, so saves made during setup
    // do not matter.
    int saves = 0;
};

TEST_F(VehiclesTest, ABoughtVehicleIsDrivenLeftOnItsOwnStageKindAndRestoredUsed) {
    MakeVehicle();
    const int savesBefore = saves;
    zone->CompleteBuy();
    EXPECT_TRUE(initializer->state->Bought);
    EXPECT_GT(saves, savesBefore);  // the purchase is saved at once
    EXPECT_EQ(bought, (std::vector<game::Vehicle*>{vehicle}));

    // The player object is hidden and the vehicle carries PlayerMovementControl while driven; the
    // check for its absence further down shows that control was taken away again.
    entry->PutDriver(*player);
    EXPECT_EQ(vehicle->Driver.Get(), player);
    EXPECT_FALSE(player->gameObject().activeSelf());
    EXPECT_NE(vehicle->gameObject().GetComponent<game::PlayerMovementControl>(), nullptr);
    vehicle->transform().SetPosition({8, 0, 2});
    // The player is moved to the cabin during a frame, not by SetPosition. The cabin is one unit
    // above the vehicle, so both should be at (8, 1, 2).
    Frames(1);
    EXPECT_LT(glm::distance(player->transform().position(), vehicle->Cabin->transform().position()), 1e-3f);  // in the cabin
    EXPECT_NEAR(player->transform().position().x, 8, 1e-3f);

    bus.Fire(game::StageCompleted{floor});  // another kind of stage: still driving
    EXPECT_EQ(vehicle->Driver.Get(), player);
    int used = 0;
    auto c = getOut->Used.Subscribe([&] { ++used; });
    // The way out reacts inside Fire: Used, the saved flag and the removed control are all checked
    // before another frame runs.
    bus.Fire(game::StageCompleted{ground});
    EXPECT_EQ(used, 1);
    EXPECT_TRUE(initializer->state->VehicleUsed);
    EXPECT_EQ(vehicle->gameObject().GetComponent<game::PlayerMovementControl>(), nullptr);
    // The vehicle shrinks before it is destroyed, so it outlives the signal by some frames. After
    // those frames the raw vehicle pointer must not be used until MakeVehicle sets it again.
    engine::Ref<game::Bulldozer> gone = vehicle;
    Frames(20);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(player->gameObject().activeSelf());
    bus.Fire(game::StageCompleted{ground});  // nobody drives: nothing
    EXPECT_EQ(used, 1);

    game::VehicleState record = initializer->Serialize();
    EXPECT_TRUE(record.Bought);
    EXPECT_TRUE(record.VehicleUsed);

    int restored = 0;
    // A new vehicle and zone are built from the record, as on a level load. Bought together with
    // VehicleUsed means the purchase is spent: the related object is hidden and no money comes
    // back.
    MakeVehicle(record);
    auto r = initializer->OnInitializedFromSave.AddListener([&] { ++restored; });
    (void)r;
    EXPECT_FALSE(related->activeSelf());
    EXPECT_EQ(wallet.balance, 1000);  // nothing refunded for a used vehicle
}

TEST_F(VehiclesTest, ABoughtVehicleNeverDrivenIsRefundedOnLoadAndForSaleAgain) {
    game::VehicleState record;
    record.Bought = true;
    MakeVehicle(record);
    // Bought without VehicleUsed gives the price back: 1000 + 100 = 1100. The state then returns
    // to not bought, so that a later load cannot refund it again.
    EXPECT_EQ(wallet.balance, 1100);
    EXPECT_FALSE(initializer->state->Bought);
    EXPECT_TRUE(related->activeSelf());
}

TEST_F(VehiclesTest, AHalfPaidZoneResumesAfterItsDelayUnlessTheVehicleIsGoneFirst) {
    game::VehicleState record;
    record.BuyingZone.PriceRemaining = 40;
    record.BuyingZone.DurationRemaining = 0.5f;
    record.BuyingZone.TicksCount = 60;
    MakeVehicle(record);
    // MakeVehicle has already run one frame, yet the zone still shows its full price of 100; the
    // saved 40 is applied only after the delay.
    EXPECT_EQ(zone->PriceRemaining(), 100);
    Frames(10);  // past 0.15 s
    EXPECT_EQ(zone->PriceRemaining(), 40);
    EXPECT_EQ(zone->TicksCount(), 60);

    MakeVehicle(record);
    // The saver is destroyed while its delayed call is pending. The zone is a separate object, so
    // it can still be read and must keep its full price.
    engine::DestroyImmediate(&initializer->gameObject());
    Frames(10);
    EXPECT_EQ(zone->PriceRemaining(), 100);  // the delayed call died with its owner
}

TEST_F(VehiclesTest, AVehicleGoneMidDriveGivesTheBuilderBackAndATeardownWakesNothing) {
    MakeVehicle();
    zone->CompleteBuy();
    entry->PutDriver(*player);
    // No stage is completed here, so the normal way out is never taken; losing the vehicle must
    // itself bring the hidden player back.
    engine::Destroy(&vehicle->gameObject());
    Frames(2);
    EXPECT_TRUE(player->gameObject().activeSelf());

    // The level torn down with the builder driving: both go, nothing is woken or left behind.
    auto* area = GameObject::Create("Area");
    MakeVehicle();
    // With both under one parent, a single DestroyImmediate takes the player and the vehicle
    // together. The hand-back shown above would then reach a player that is being destroyed as
    // well, which is the case under test.
    player->transform().SetParent(&area->transform());
    vehicle->transform().SetParent(&area->transform());
    zone->CompleteBuy();
    entry->PutDriver(*player);
    // Taken before the teardown, because the raw player pointer is useless after it while a Ref
    // can still be asked whether its object lives.
    engine::Ref<game::Player> builder = player;
    engine::DestroyImmediate(area);
    Frames(2);
    EXPECT_FALSE(builder);
}

// An old house of bricks on its own, each brick with one shard set of two shards.
class OldHouseTest : public ::testing::Test {
protected:
    OldHouseTest() : bus(engine::di::InstallSignalBus(container)) {
        bus.DeclareSignal<game::OldHouseCompleted>();
        bus.DeclareSignal<game::OldBrickDestructed>();
        container.Start();
        // Three sources write to order: this bus signal, the observable's FinishTask and the
        // house's confetti. Sharing one list is what makes their sequence testable.
        connections += bus.Subscribe<game::OldHouseCompleted>([this] { order.push_back("signal"); });
        connections += bus.Subscribe<game::OldBrickDestructed>([this] { ++brickSounds; });
    }

    game::OldHouse* MakeHouse(int bricks) {
        auto* go = GameObject::Create("OldHouse");
        // Off until all bricks exist and the subscriptions are made. Nothing here fills
        // oldHouseBricks, so the house gathers its bricks itself and must find them complete when
        // it wakes.
        go->SetActive(false);
        for (int i = 0; i < bricks; ++i) {
            auto* b = GameObject::Create("Brick", &go->transform());
            // Eight bricks to a row: brick 10 stands at x = 10 % 8 = 2 and y = 10 / 8 = 1, and 40
            // bricks make five rows.
            b->transform().SetLocalPosition({static_cast<float>(i % 8), static_cast<float>(i / 8), 0});
            b->AddComponent<engine::MeshRenderer>();
            b->AddComponent<engine::BoxCollider>();
            auto* brick = b->AddComponent<game::OldHouseBrick>();
            // A brick reports completion after 0.1 s but is destroyed only after 0.5 s. The tests
            // rely on that gap to look at bricks that have reported and still exist.
            brick->completeTime = 0.1f;
            brick->destroyTime = 0.5f;
            auto* set = GameObject::Create("Shards", &b->transform());
            set->SetActive(false);
            auto* shards = set->AddComponent<game::BrickShards>();
            shards->scaleTimeLimit = 0.1f;
            for (int s = 0; s < 2; ++s) shards->shards.emplace_back(GameObject::Create("Shard", &set->transform()));
            brick->shards.emplace_back(shards);
        }
        auto* ground = GameObject::Create("Ground", &go->transform());
        asphalt = ground->AddComponent<engine::MeshRenderer>();
        house = go->AddComponent<game::OldHouse>();
        house->asphaltRenderers.emplace_back(asphalt);
        observable = container.InstantiateComponent<game::OldHouseObservable>(*go);
        connections += observable->FinishTask.Subscribe([this] { order.push_back("finish"); });
        connections += house->MakeConfetti().Subscribe([this] { order.push_back("confetti"); });
        go->SetActive(true);
        return house;
    }
    void Run(float seconds) {
        // A started step is run in full, so the time is rounded up: Run(0.05f) makes three steps,
        // 0.06 s. Keep expectations clear of a limit by more than one step.
        for (float t = 0; t < seconds; t += 0.02f) world.Step(0.02f);
    }

    engine::World world;
    engine::di::Container container{&world};
    engine::di::SignalBus& bus;
    engine::Connections connections;
    game::OldHouse* house = nullptr;
    game::OldHouseObservable* observable = nullptr;
    engine::MeshRenderer* asphalt = nullptr;
    std::vector<std::string> order;
    int brickSounds = 0;
};

TEST_F(OldHouseTest, TheHouseCompletesOnceOnItsLastBrickReportingBeforeTheStepEnds) {
    MakeHouse(40);
    std::vector<game::OldHouseBrick*> bricks;
    for (auto& b : house->oldHouseBricks) bricks.push_back(b.Get());
    // Guards the indexing below and shows that the house found every brick by itself.
    ASSERT_EQ(bricks.size(), 40u);
    int reports = 0;
    auto c = bricks[0]->OnComplete.Subscribe([&] { ++reports; });
    bricks[0]->Activate({0, 0, -1});
    bricks[0]->Activate({0, 0, -1});  // touched twice: one burst
    EXPECT_FALSE(bricks[0]->mainMeshRenderer->enabled());
    EXPECT_FALSE(bricks[0]->collider->enabled());
    auto& shards = *bricks[0]->shards[0];
    EXPECT_TRUE(shards.gameObject().activeSelf());
    // Past the complete time and the shards' scale limit, both 0.1 s, but short of the 0.5 s after
    // which the brick goes, so the shards can still be read.
    Run(0.3f);
    EXPECT_EQ(reports, 1);
    EXPECT_LT(shards.shards[0]->transform().localScale().x, 1.0f);  // shrinking after its limit

    // Brick 0 is done already and the last one is held back, so 39 of 40 are complete and the
    // house must stay silent.
    for (size_t i = 1; i + 1 < bricks.size(); ++i) bricks[i]->Activate({0, 0, -1});
    Run(0.3f);
    EXPECT_FALSE(house->AllBricksCompleted());
    EXPECT_TRUE(order.empty());
    bricks.back()->Activate({0, 0, -1});
    Run(0.05f);
    EXPECT_TRUE(order.empty());  // only after the last brick's complete time
    // The last brick has now had at least 0.16 s in all, past its 0.1 s, but it is not yet
    // destroyed: the house waits for the report, not for the brick to vanish.
    Run(0.1f);
    EXPECT_TRUE(house->AllBricksCompleted());
    EXPECT_EQ(order, (std::vector<std::string>{"signal", "finish", "confetti"}));
    EXPECT_EQ(asphalt->color, house->newAsphaltMaterial);
    Run(1.0f);
    EXPECT_TRUE(house->gameObject().GetComponentsInChildren<game::OldHouseBrick>(true).empty());  // all gone
    // Still three entries after the last bricks were destroyed, so their removal does not complete
    // the house a second time.
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(OldHouseTest, EveryCrusherContactWithABrickMakesOneBrickSound) {
    MakeHouse(2);
    auto* crusher = GameObject::Create("Crusher");
    auto* destructor = container.InstantiateComponent<game::BrickDestructor>(*crusher);
    engine::Collision hit;
    hit.gameObject = &house->oldHouseBricks[0]->gameObject();
    destructor->OnCollisionEnter(hit);
    // The same brick again: activation happens once per brick, but the sound signal follows each
    // contact, hence two.
    destructor->OnCollisionEnter(hit);
    engine::Collision other;
    other.gameObject = crusher;
    // The crusher object carries no brick, so this contact leaves the count at 2.
    destructor->OnCollisionEnter(other);
    EXPECT_EQ(brickSounds, 2);
    // A trigger contact activates a brick just as a collision does; brick 1 has not been touched
    // before.
    destructor->OnTriggerEnter(*house->oldHouseBricks[1]->collider);
    EXPECT_TRUE(house->oldHouseBricks[1]->activate);
}

// A vehicle's body on a vehicle that stands, then drives; and the crusher's drum on a crusher that
// creeps, then drives.
class VehicleBodyTest : public ::testing::Test {
protected:
    void Run(float seconds) {
        // The small margin keeps rounding in the summed time from adding a step: Run(0.24f) must
        // be 24 steps, not 25, since the bob is measured at exact moments.
        for (float t = 0; t < seconds - 1e-4f; t += kDt) world.Step(kDt);
    }
    static constexpr float kDt = 0.01f;
    engine::World world;
};

TEST_F(VehicleBodyTest, ABobRisesForItsUpShareAndFallsForTheRestQuickerWhileMoving) {
    auto* vehicle = GameObject::Create("Vehicle");
    auto* body = GameObject::Create("Body", &vehicle->transform());
    auto* bobbing = body->AddComponent<game::Bobbing>();
    // A standing bob lasts 1 s, so it rises for 0.25 s and falls for 0.75 s. A moving one lasts
    // 0.2 s, with 0.05 s up and 0.15 s down.
    bobbing->upDownSplit = 0.25f;
    bobbing->amount = 0.2f;
    bobbing->stationaryDuration = 1;
    bobbing->movingDuration = 0.2f;
    Run(0.01f);
    EXPECT_FALSE(bobbing->isMoving);
    Run(0.24f);
    EXPECT_NEAR(body->transform().localPosition().y, 0.2f, 0.02f);  // top after a quarter of the second
    // Now at 0.85 s, or 0.6 of the 0.75 s of falling; the wide bounds leave room for any easing
    // curve.
    Run(0.6f);
    const float falling = body->transform().localPosition().y;  // still on the way down
    EXPECT_GT(falling, 0.001f);
    EXPECT_LT(falling, 0.19f);
    // This completes the full second, so the next bob starts with the movement below.
    Run(0.15f);
    EXPECT_NEAR(body->transform().localPosition().y, 0, 1e-3f);

    // Moving: the next bob takes the moving duration.
    float highest = 0;
    for (int i = 0; i < 20; ++i) {
        vehicle->transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
        world.Step(kDt);
        highest = std::max(highest, body->transform().localPosition().y);
        // The first pass sets the position the vehicle already has, so movement begins only at i =
        // 1; by i = 2 it must have been noticed.
        if (i == 2) {
            EXPECT_TRUE(bobbing->isMoving);
        }
    }
    EXPECT_NEAR(highest, 0.2f, 0.03f);
    EXPECT_NEAR(body->transform().localPosition().y, 0, 0.03f);  // a whole bob in 0.2 s
    engine::Ref<game::Bobbing> gone = bobbing;
    // The body is a child of the vehicle and goes with it. The extra step would advance a tween
    // still running on the destroyed body.
    engine::DestroyImmediate(vehicle);
    world.Step(kDt);  // its tween went with it
    EXPECT_FALSE(gone);
}

TEST_F(VehicleBodyTest, TheDrumTurnsFiveDegreesAFrameOnlyFasterThanOneUnitASecond) {
    auto* crusher = GameObject::Create("Crusher");
    auto* controller = crusher->AddComponent<engine::CharacterController>();
    auto* drum = GameObject::Create("Drum", &crusher->transform());
    auto* rotator = drum->AddComponent<game::CrusherRotator>();
    rotator->characterController = controller;
    // The y angle from glm::eulerAngles stays between -90 and 90 degrees, which is enough for
    // these few frames but would fold back on a longer turn.
    auto yaw = [&] { return glm::degrees(glm::eulerAngles(drum->transform().localRotation()).y); };
    world.Step(kDt);
    for (int i = 0; i < 3; ++i) {  // 0.5 units a second
        // Speed is distance over frame time: 0.005 / 0.01 = 0.5, below the threshold of one, and
        // 0.03 / 0.01 = 3 in the next loop, above it.
        controller->Move({0.005f, 0, 0});
        world.Step(kDt);
    }
    EXPECT_NEAR(yaw(), 0, 1e-3f);
    for (int i = 0; i < 3; ++i) {  // 3 units a second
        controller->Move({0.03f, 0, 0});
        world.Step(kDt);
    }
    // Three fast frames at five degrees each, in the negative direction; the slow frames added
    // nothing.
    EXPECT_NEAR(yaw(), -15, 0.05f);
}

}  // namespace
