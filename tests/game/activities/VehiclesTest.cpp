#include "../construction/BuyingZoneFixture.h"

#include "engine/core/Transform.h"
#include "game/activities/ActivitySignals.h"
#include "game/activities/vehicles/Bulldozer.h"
#include "game/activities/vehicles/VehicleDriving.h"
#include "game/activities/vehicles/VehicleInitializer.h"
#include "game/construction/digging/DestructibleGroundSection.h"
#include "game/construction/stages/StageKinds.h"
#include "game/construction/stages/StageSignals.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/unit/player/PlayerMovementControl.h"

#include <cmath>

namespace {

using engine::GameObject;
using engine::Vector3;

// A bulldozer for sale at a zone, its entry, its way out and its saver, as a level lays them out.
class VehiclesTest : public unittest::BuyingZoneFixture {
protected:
    VehiclesTest() : bus(container.Resolve<engine::di::SignalBus>()) {
        game::DeclareStageSignals(bus);
        bus.DeclareSignal<game::LevelSaveableUpdated>();
        bus.DeclareSignal<game::VehicleBought>();
        connections += bus.Subscribe<game::LevelSaveableUpdated>([this] { ++saves; });
        connections += bus.Subscribe<game::VehicleBought>([this](game::VehicleBought& s) { bought.push_back(s.Vehicle); });
        auto* groundObject = GameObject::Create("ground stage");
        groundObject->SetActive(false);
        ground = groundObject->AddComponent<game::DestructibleGroundStage>();
        auto* floorObject = GameObject::Create("floor stage");
        floorObject->SetActive(false);
        floor = floorObject->AddComponent<game::FloorStage>();
        wallet.balance = 1000;
    }

    // The vehicle object, its cabin a little above; the zone and the saver beside it.
    void MakeVehicle(const std::optional<game::VehicleState>& loaded = std::nullopt) {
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
        animation->scaleDownDuration = 0.2f;
        getOut = container.InstantiateComponent<game::GetOutOfVehicle>(*go);
        entry = go->AddComponent<game::GetIntoVehicle>();
        related = GameObject::Create("Related");
        auto* saverObject = GameObject::Create("Saver");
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
    int saves = 0;
};

TEST_F(VehiclesTest, ABoughtVehicleIsDrivenLeftOnItsOwnStageKindAndRestoredUsed) {
    MakeVehicle();
    const int savesBefore = saves;
    zone->CompleteBuy();
    EXPECT_TRUE(initializer->state->Bought);
    EXPECT_GT(saves, savesBefore);  // the purchase is saved at once
    EXPECT_EQ(bought, (std::vector<game::Vehicle*>{vehicle}));

    entry->PutDriver(*player);
    EXPECT_EQ(vehicle->Driver.Get(), player);
    EXPECT_FALSE(player->gameObject().activeSelf());
    EXPECT_NE(vehicle->gameObject().GetComponent<game::PlayerMovementControl>(), nullptr);
    vehicle->transform().SetPosition({8, 0, 2});
    Frames(1);
    EXPECT_LT(glm::distance(player->transform().position(), vehicle->Cabin->transform().position()), 1e-3f);  // in the cabin
    EXPECT_NEAR(player->transform().position().x, 8, 1e-3f);

    bus.Fire(game::StageCompleted{floor});  // another kind of stage: still driving
    EXPECT_EQ(vehicle->Driver.Get(), player);
    int used = 0;
    auto c = getOut->Used.Subscribe([&] { ++used; });
    bus.Fire(game::StageCompleted{ground});
    EXPECT_EQ(used, 1);
    EXPECT_TRUE(initializer->state->VehicleUsed);
    EXPECT_EQ(vehicle->gameObject().GetComponent<game::PlayerMovementControl>(), nullptr);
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
    EXPECT_EQ(zone->PriceRemaining(), 100);
    Frames(10);  // past 0.15 s
    EXPECT_EQ(zone->PriceRemaining(), 40);
    EXPECT_EQ(zone->TicksCount(), 60);

    MakeVehicle(record);
    engine::DestroyImmediate(&initializer->gameObject());
    Frames(10);
    EXPECT_EQ(zone->PriceRemaining(), 100);  // the delayed call died with its owner
}

TEST_F(VehiclesTest, AVehicleGoneMidDriveGivesTheBuilderBackAndATeardownWakesNothing) {
    MakeVehicle();
    zone->CompleteBuy();
    entry->PutDriver(*player);
    engine::Destroy(&vehicle->gameObject());
    Frames(2);
    EXPECT_TRUE(player->gameObject().activeSelf());

    // The level torn down with the builder driving: both go, nothing is woken or left behind.
    auto* area = GameObject::Create("Area");
    MakeVehicle();
    player->transform().SetParent(&area->transform());
    vehicle->transform().SetParent(&area->transform());
    zone->CompleteBuy();
    entry->PutDriver(*player);
    engine::Ref<game::Player> builder = player;
    engine::DestroyImmediate(area);
    Frames(2);
    EXPECT_FALSE(builder);
}

}  // namespace
