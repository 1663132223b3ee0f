#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/construction/flow/LevelArea.h"
#include "game/construction/zones/BuyingZone.h"

#include <gtest/gtest.h>

namespace {

using game::LevelActivityZoneKind;

struct FakeZone : engine::Component, game::ILevelActivityZone {
    LevelActivityZoneKind kind = LevelActivityZoneKind::Golf;
    game::BuyingZone* buying = nullptr;
    LevelActivityZoneKind ZoneKind() const override { return kind; }
    game::BuyingZone* ZoneBuyingZone() const override { return buying; }
};

// The area finds its activity zones among its children, hidden ones too, and lists their buying zones
// garbage first, then golf, then the car park, leaving out zones that are absent or open from the start.
TEST(LevelAreaZonesTest, ZonesAreFoundAmongTheChildrenAndTheirBuyingZonesListedInOrder) {
    engine::World world;
    auto* shelf = engine::GameObject::Create("BuyingZones");
    shelf->SetActive(false);  // their own parts are not needed here
    auto* golfBuy = engine::GameObject::Create("GolfBuy", &shelf->transform())->AddComponent<game::BuyingZone>();
    auto* parkingBuy = engine::GameObject::Create("ParkingBuy", &shelf->transform())->AddComponent<game::BuyingZone>();

    auto* root = engine::GameObject::Create("Area");
    root->SetActive(false);
    auto zone = [&](const char* name, LevelActivityZoneKind kind, game::BuyingZone* buying, bool shown) {
        auto* go = engine::GameObject::Create(name, &root->transform());
        go->SetActive(shown);
        auto* z = go->AddComponent<FakeZone>();
        z->kind = kind;
        z->buying = buying;
        return z;
    };
    auto* parking = zone("Parking", LevelActivityZoneKind::ParkingLot, parkingBuy, false);
    auto* golf = zone("Golf", LevelActivityZoneKind::Golf, golfBuy, true);
    auto* garbage = zone("Garbage", LevelActivityZoneKind::Garbage, nullptr, true);
    auto* area = root->AddComponent<game::LevelArea>();
    root->SetActive(true);

    EXPECT_EQ(area->ParkingLotZone.Item(), parking) << "a hidden zone is found too";
    EXPECT_EQ(area->GolfZone.Item(), golf);
    EXPECT_EQ(area->GarbageZone.Item(), garbage);
    ASSERT_EQ(area->ZonesBuy.size(), 2u) << "the garbage zone is open from the start";
    EXPECT_EQ(area->ZonesBuy[0].Get(), golfBuy);
    EXPECT_EQ(area->ZonesBuy[1].Get(), parkingBuy);
}

}  // namespace
