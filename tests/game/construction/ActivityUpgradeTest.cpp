/*
 * Upgrades a small sausage business and checks its product, payments and look, then whether a
 * saved upgrade survives a reload. The fixture's constructor wires one upgrader to all the parts
 * it has to change, and the tests act through that upgrader or through a saver attached to it.
 * Most effects are checked right after the call, with no frame in between; only the scale tweens
 * need Seconds to advance the world. The saves counter, fed by the bus, tells a purchase, which
 * asks for a save, from a replay, which must not.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/offers/ActivityUpgrader.h"
#include "game/offers/UpgradeSaver.h"
#include "game/residents/activity/FoodEstablishmentActivityPoint.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/activity/ProductionStation.h"
#include "game/unit/stack/UnitStackHolder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace game;

namespace {

// A sausage stand: a grill, two pads, a counter, a bot carrying sausages, and the old and new stand.
class ActivityUpgradeTest : public ::testing::Test {
protected:
    ActivityUpgradeTest() {
        bus = &engine::di::InstallSignalBus(container);
        // The signal is declared before the subscription that names it.
        bus->DeclareSignal<LevelSaveableUpdated>();
        saves_ = bus->Subscribe<LevelSaveableUpdated>([this] { ++saves; });
        container.Start();
        auto* root = engine::GameObject::Create("SausageStand");
        upgrader = root->AddComponent<ActivityUpgrader>();
        upgrader->upgradeProductType = ProductTypeEnum::UpgradeSausage;
        upgrader->upgradeProductPrefab.path = "Templates/Products/UpgradeSausage";
        // Each of the two tweens lasts 0.3 s, so the tests wait 0.32 s per tween, one 0.02 s frame
        // more than it needs.
        upgrader->itemsScaleTime = 0.3f;
        station = Child<ProductionStation>(root, "Grill");
        station->productType = ProductTypeEnum::Sausage;
        for (const char* name : {"PadA", "PadB"}) {
            auto* pad = Child<ProductStack>(root, name);
            pad->productType = ProductTypeEnum::Sausage;
            pad->product.path = "Templates/Products/Sausage";
            upgrader->productStacks.emplace_back(pad);
        }
        upgrader->productionStation = station;
        counter = Child<FoodEstablishmentActivityPoint>(root, "Counter");
        upgrader->activities.emplace_back(counter);
        botHands = Child<UnitStackHolder>(root, "BotHands");
        // The hands start with two old sausages, so that emptying them is a visible change.
        botHands->Count = 2;
        botHands->ProductType = ProductTypeEnum::Sausage;
        upgrader->botsStackHolder.emplace_back(botHands);
        oldStand = engine::GameObject::Create("OldStand", &root->transform());
        newStand = engine::GameObject::Create("NewStand", &root->transform());
        // Hidden at first, so seeing it active later proves that the upgrade showed it.
        newStand->SetActive(false);
        upgrader->defaultObjects.emplace_back(oldStand);
        upgrader->upgradeObjects.emplace_back(newStand);
        gate = engine::GameObject::Create("KeysGate", &root->transform());
    }

    template <class T>
    static T* Child(engine::GameObject* root, const char* name) {
        return engine::GameObject::Create(name, &root->transform())->AddComponent<T>();
    }
    // The object is inactive while the saver is added, so its fields are filled before it wakes;
    // the frame afterwards lets it start up. It stands apart from the stand's root, so a test can
    // destroy one saver and make another over the same business.
    UpgradeSaver* Saver() {
        auto* go = engine::GameObject::Create("UpgradeSaver");
        go->SetActive(false);
        auto* saver = container.InstantiateComponent<UpgradeSaver>(*go);
        saver->activityUpgrader = upgrader;
        saver->keysBuyZoneContainer = gate;
        go->SetActive(true);
        world.Step(0.02f);
        return saver;
    }
    void Seconds(float s) {
        // Rounds to the nearest frame count: 0.32 / 0.02 may come out just under 16 in floats, and
        // a plain cut would then lose a frame.
        for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) world.Step(0.02f);
    }

    engine::World world;
    engine::di::Container container{&world};
    engine::di::SignalBus* bus = nullptr;
    ActivityUpgrader* upgrader = nullptr;
    ProductionStation* station = nullptr;
    FoodEstablishmentActivityPoint* counter = nullptr;
    UnitStackHolder* botHands = nullptr;
    engine::GameObject *oldStand = nullptr, *newStand = nullptr, *gate = nullptr;
    int saves = 0;

private:
    engine::Connection saves_;
};

// The upgrade makes the business sell its new product everywhere, pays more per visit, swaps the
// stand's look over two scale tweens and takes the old product out of the bots' hands.
TEST_F(ActivityUpgradeTest, AnUpgradeChangesTheBusinessProductAndItsLook) {
    int upgrades = 0;
    auto c = upgrader->OnUpgrade.Subscribe([&] { ++upgrades; });
    EXPECT_EQ(counter->PaymentFor(7), 7);
    upgrader->Upgrade();
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(station->productType, ProductTypeEnum::UpgradeSausage);
    for (auto& pad : upgrader->productStacks) {
        EXPECT_EQ(pad->productType, ProductTypeEnum::UpgradeSausage);
        EXPECT_EQ(pad->product.path, "Templates/Products/UpgradeSausage");
    }
    EXPECT_TRUE(counter->IsUpgrade);
    // The default multiplier doubles the payment, 7 to 14. With 1.5 below, 7 gives 10.5, which is
    // paid as 10.
    EXPECT_EQ(counter->PaymentFor(7), 14);
    counter->upgradeMoneyMultiplier = 1.5f;
    EXPECT_EQ(counter->PaymentFor(7), 10) << "whole money, cut toward zero";
    EXPECT_EQ(botHands->Count, 0);
    EXPECT_EQ(botHands->ProductType, ProductTypeEnum::None);

    // Sixteen frames cover the old stand's shrinking but only the beginning of the new one's
    // growth, so the two tweens run one after the other. The second wait takes the growth to its
    // end.
    Seconds(0.32f);
    EXPECT_FALSE(oldStand->activeSelf()) << "shrunk away";
    EXPECT_TRUE(newStand->activeSelf());
    EXPECT_LT(newStand->transform().localScale().x, 0.5f) << "grows from nothing";
    Seconds(0.32f);
    EXPECT_NEAR(newStand->transform().localScale().x, 1, 1e-4f);
}

// Bought once, saved once; a reload replays the upgrade, removes the keys gate and tells the level
// once, without asking for another save.
TEST_F(ActivityUpgradeTest, ASavedUpgradeIsReplayedOnReload) {
    // Made before the purchase, so that it is there to hear the upgrade and ask for the save.
    auto* saver = Saver();
    int upgraded = 0;
    auto a = saver->OnUpgraded.AddListener([&] { ++upgraded; });
    EXPECT_FALSE(saver->Serialize().IsUpgrade);
    upgrader->Upgrade();
    EXPECT_TRUE(saver->Serialize().IsUpgrade);
    EXPECT_EQ(upgraded, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(gate->activeSelf()) << "bought in play: the gate leaves by its own zone";

    // The next run of the level: a new saver for the same business.
    engine::DestroyImmediate(&saver->gameObject());
    // The business itself outlives the saver, so its product is set back by hand; otherwise the
    // later check would pass without any replay.
    station->productType = ProductTypeEnum::Sausage;
    UpgradeState stored;
    stored.IsUpgrade = true;
    auto* reloaded = Saver();
    int replayed = 0;
    // Attached before Deserialize, which raises the event during the call.
    auto b = reloaded->OnUpgraded.AddListener([&] { ++replayed; });
    reloaded->Deserialize(stored);
    EXPECT_FALSE(gate->activeSelf());
    EXPECT_EQ(station->productType, ProductTypeEnum::UpgradeSausage);
    EXPECT_EQ(replayed, 1);
    // Still the one save from the purchase: the replay added none.
    EXPECT_EQ(saves, 1);

    engine::DestroyImmediate(&reloaded->gameObject());
    UpgradeState plain;
    auto* fresh = Saver();
    // The replay above switched the gate off, so it is put back to see that a plain state leaves
    // it alone.
    gate->SetActive(true);
    fresh->Deserialize(plain);
    EXPECT_TRUE(gate->activeSelf()) << "a business never upgraded keeps its gate";
}

}  // namespace
