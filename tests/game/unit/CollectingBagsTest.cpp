/*
 * Takes pick-ups from the ground into a wallet, a pile or nowhere, and checks balances, pool
 * counts and what is left lying. The fixture binds fake wallets, a level provider and an area
 * factory before it starts the container; the tests then build units from a trigger collider, a
 * kinematic body and an ordered list of bags. A pick-up reaches those bags by contact while frames
 * run, or by a direct TryCollect call. Taking and crediting are separate moments, so tests run a
 * few frames to see the first and about two seconds to see the second.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/stages/Stage.h"
#include "game/economy/pickups/KeyCollectable.h"
#include "game/economy/pickups/MoneyCollectable.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/foundation/commands/Provider.h"
#include "game/construction/flow/LevelArea.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/abilities/collecting/Bags.h"
#include "game/abilities/collecting/ClosestCollectableSearcher.h"
#include "game/abilities/collecting/PlayerAutoCollectingZone.h"
#include "game/abilities/collecting/UnitCollecting.h"
#include "game/unit/player/Player.h"
#include "game/economy/pickups/CollectableCollisionTrigger.h"
#include "tests/game/economy/PickupsFixture.h"

#include <string>
#include <vector>

namespace unittest {

using game::DropType;

// Holds the balance as a plain integer without limits or notices. Put, Take and Set leave the
// changed event unfired, so code waiting on BalanceChanged hears nothing from this wallet and the
// tests read balance directly.
template <class C>
struct FakeWallet : game::IInGameCurrencyWallet<C> {
    // There is no currency object behind the fake, so code run against it must not dereference
    // this result.
    const C* Currency() const override { return nullptr; }
    int Balance() const override { return balance; }
    void Put(int amount) override { balance += amount; }
    // Nothing stops the balance from going negative: taking 5 from 3 leaves -2.
    void Take(int amount) override { balance -= amount; }
    engine::Event<>& BalanceChanged() override { return changed; }
    void Set(int value) override { balance = value; }
    int balance = 0;
    engine::Event<> changed;
};

// Ignores the template and builds a bare object with a LevelArea under the given parent, so the
// path in a LevelConfig has no influence on the area a test gets.
struct PlayerAreaFactory : game::ILevelAreaFactory {
    game::LevelArea* Create(const engine::TemplateRef&, engine::Transform* parent) override {
        auto* root = engine::GameObject::Create("Area", parent);
        return root->AddComponent<game::LevelArea>();
    }
};

// The shipped pick-up pool and animations, both wallets, and units that collect through a trigger.
class CollectingFixture : public economytest::PickupsFixture {
public:
    // Bindings have to be in place before StartContainer, which is why it comes last. The wallets
    // and the factory are members bound as existing instances, so the amounts the bags credit show
    // up in the same objects the tests read.
    CollectingFixture() {
        engine::di::InstallSignalBus(container);
        container.Bind<game::IInGameCurrencyWallet<game::MoneyCurrency>>().FromInstance(
            static_cast<game::IInGameCurrencyWallet<game::MoneyCurrency>&>(money));
        container.Bind<game::IInGameCurrencyWallet<game::KeysCurrency>>().FromInstance(
            static_cast<game::IInGameCurrencyWallet<game::KeysCurrency>&>(keys));
        // One shared provider answers for both interfaces, so a level registered through IRegistry
        // is the one read through IProvider. Two separate instances would leave the readers
        // without it.
        container
            .BindInterfacesTo<game::Provider<game::LevelInstanceParent>, game::IProvider<game::LevelInstanceParent>,
                              game::IRegistry<game::LevelInstanceParent>>()
            .AsSingle();
        container.Bind<game::ILevelAreaFactory>().FromInstance(static_cast<game::ILevelAreaFactory&>(areas));
        StartContainer();
    }

    // A unit at `at` whose pick-up reach holds the given bags, in that order.
    template <class Collecting = game::PlayerCollecting>
    Collecting* MakeUnit(std::vector<game::Bag*> (*bags)(CollectingFixture&, engine::GameObject&),
                         engine::Vector3 at = {0, 0, 0}) {
        auto* go = engine::GameObject::Create("Unit");
        go->transform().SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        auto* body = go->AddComponent<engine::Rigidbody>();
        // Being kinematic, the unit is not moved by gravity or contacts; it stays where it was put
        // until a test moves its transform.
        body->SetIsKinematic(true);
        go->AddComponent<game::CollectableCollisionTrigger>();
        auto* collecting = container.InstantiateComponent<Collecting>(*go);
        // The callback is a plain function pointer, so the lambdas passed in cannot capture and
        // reach the container through the fixture argument. The order of the returned list becomes
        // the order of Bags, which decides who gets a pick-up first.
        for (auto* bag : bags(*this, *go)) collecting->Bags.emplace_back(bag);
        return collecting;
    }
    template <class B>
    B* AddBag(engine::GameObject& go) {
        // Going through the container lets the bag receive its injected dependencies, such as the
        // wallet it pays into.
        return container.InstantiateComponent<B>(go);
    }

    // A pick-up lying on the ground at `at`, ready to be taken.
    game::Collectable* Drop(DropType type, int count, engine::Vector3 at) {
        game::Collectable* c = Spawn(type, at);
        // The count goes in before Enable, so a unit already standing at this spot cannot take the
        // pick-up with some other amount.
        c->SetCount(count);
        c->Enable();
        // The tests that call Drop put no floor under the pick-up, so gravity is switched off to
        // keep it at its place. A pick-up without a body is accepted too.
        if (auto* body = c->Body()) body->SetUseGravity(false);
        return c;
    }

    // All units of a test pay into the same two wallets, so a balance is a sum over units. Tests
    // use different counts to tell who took what.
    FakeWallet<game::MoneyCurrency> money;
    FakeWallet<game::KeysCurrency> keys;
    PlayerAreaFactory areas;
};

// Money touched by the player flies in first; the wallet sees it only when the flight has ended.
TEST_F(CollectingFixture, TheWalletIsCreditedOnlyAfterTheFlight) {
    MakeUnit([](CollectingFixture& f, engine::GameObject& go) -> std::vector<game::Bag*> {
        return {f.AddBag<game::MoneyBag>(go), f.AddBag<game::KeysBag>(go)};
    });
    std::vector<int> changed;
    auto* bag = world.FindObjectOfType<game::MoneyBag>();
    auto c = bag->Changed.Subscribe([&](int n) { changed.push_back(n); });
    game::Collectable* cash = Drop(DropType::Money, 7, {0.2f, 0, 0});
    game::Collectable* key = Drop(DropType::Key, 2, {-0.2f, 0, 0});
    bool taken = false;
    auto t = cash->Collected.Subscribe([&](game::ICollectable&) { taken = true; });

    // Two frames are enough for the trigger to notice both pick-ups, yet too short for the flight
    // to finish. That gap is what separates being taken from being credited.
    Frames(2);
    EXPECT_TRUE(taken) << "walked into";
    EXPECT_EQ(money.balance, 0) << "still flying";
    EXPECT_EQ(keys.balance, 0);
    Seconds(2);
    EXPECT_EQ(money.balance, 7);
    EXPECT_EQ(keys.balance, 2);
    // The bag reports the whole count once, as 7, and not as seven notices of 1. The 2 keys are
    // missing here because only the money bag is listened to.
    EXPECT_EQ(changed, std::vector<int>{7});
    EXPECT_EQ(Out(DropType::Money), 0) << "home in the pool";
    (void)key;
}

// Money that fell and came to rest on the ground (out of the physics step) is still taken by a unit walking
// onto it, one by one as it reaches them; what lies beyond its walk stays there.
TEST_F(CollectingFixture, MoneyAtRestOnTheGroundIsTakenWhereTheUnitWalks) {
    auto* ground = engine::GameObject::Create("Ground");
    // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});
    auto* collecting = MakeUnit([](CollectingFixture& f, engine::GameObject& go) -> std::vector<game::Bag*> {
        return {f.AddBag<game::MoneyBag>(go)};
    }, {-10, 0.3f, 0});
    std::vector<game::Collectable*> lying;
    for (int i = 0; i < 10; ++i) {
        // Spawned in the air and, unlike in Drop, with gravity left alone, so the money really
        // falls and settles. The ten pieces end up at x = 0, 2, 4 and so on to 18, while the unit
        // waits at -10.
        game::Collectable* c = Spawn(DropType::Money, {2.0f * static_cast<float>(i), 0.5f, 0});
        c->SetCount(3);
        c->Enable();
        lying.push_back(c);
    }
    Seconds(6);
    // Sleep is the precondition of this test: if a body were still moving, the walk below would
    // prove nothing about money at rest.
    for (auto* c : lying) ASSERT_TRUE(c->Body()->IsSleeping()) << "settled";
    ASSERT_EQ(Out(DropType::Money), 10);
    // Walks to x = 9: the money at 0, 2, 4, 6 and 8 is within reach on the way.
    for (int i = 0; i < 190; ++i) {
        // 190 steps of 0.1 lead from x = -10 to 9. Running a frame after each small step lets the
        // physics see the unit at every stop, where one big jump would skip the money in between.
        collecting->transform().SetPosition(collecting->transform().position() + engine::Vector3(0.1f, 0, 0));
        Frames(1);
    }
    Seconds(2);
    // Five pieces of 3 make 15. The sixth lies at x = 10, one unit past the end of the walk, so it
    // and the four behind it remain active.
    EXPECT_EQ(money.balance, 15);
    EXPECT_EQ(Out(DropType::Money), 5);
    for (int i = 5; i < 10; ++i) EXPECT_TRUE(lying[static_cast<size_t>(i)]->gameObject().activeSelf()) << i;
}

// The first bag that takes the exact class wins; a pick-up nobody here takes, or one that refuses this
// collector, stays on the ground for someone else.
TEST_F(CollectingFixture, TheFirstMatchingBagTakesItAndOthersAreLeft) {
    auto* go = engine::GameObject::Create("Pile");
    go->transform().SetPosition({60, 0, 0});
    auto* pile = container.InstantiateComponent<game::CollectablesPalette>(*go);
    pile->stackSettings = {1, 0, 1, 0, 4, 0.5f};
    // Far above the 9 that the pile receives, so the limit plays no part in the result.
    pile->maxSum = 1000;
    // Static because the lambdas below cannot capture, yet may name a static local. The assignment
    // is a separate statement since an initializer runs only once per process, and a repeated test
    // would then keep a pointer to an earlier pile.
    static game::CollectablesPalette* target = nullptr;
    target = pile;

    auto* walletFirst = MakeUnit([](CollectingFixture& f, engine::GameObject& g) -> std::vector<game::Bag*> {
        auto* m = f.AddBag<game::MoneyBag>(g);
        auto* p = f.AddBag<game::PaletteMoneyBag>(g);
        p->Palette = engine::Ref(target);
        return {m, p};
    });
    auto* pileFirst = MakeUnit(
        [](CollectingFixture& f, engine::GameObject& g) -> std::vector<game::Bag*> {
            auto* m = f.AddBag<game::MoneyBag>(g);
            auto* p = f.AddBag<game::PaletteMoneyBag>(g);
            p->Palette = engine::Ref(target);
            // The bags are created in the same order as on the first unit and only the returned
            // list is reversed. The result therefore depends on the list order, not on the order
            // of the components on the object.
            return {p, m};
        },
        {20, 0, 0});
    auto* noKeys = MakeUnit<game::BotCollecting>(
        [](CollectingFixture& f, engine::GameObject& g) -> std::vector<game::Bag*> {
            return {f.AddBag<game::MoneyBag>(g)};
        },
        {40, 0, 0});
    // Gives the new components a frame to start before TryCollect is called on them directly.
    Frames(1);

    walletFirst->TryCollect(*Drop(DropType::Money, 5, {0, 0, 0}));
    pileFirst->TryCollect(*Drop(DropType::Money, 9, {20, 0, 0}));
    // The key and the refusing money get no TryCollect call. They lie at the bot unit, so contact
    // with its trigger is the attempt that has to fail.
    game::Collectable* key = Drop(DropType::Key, 1, {40, 0, 0});
    game::Collectable* refusing = Drop(DropType::Money, 3, {40.3f, 0, 0});
    // Set before the next frame runs, so the refusal is in place by the time the bot unit can
    // touch the money.
    refusing->AddNotSupportedCollector(game::CollectorType::Bot);
    Seconds(2);
    EXPECT_EQ(money.balance, 5);
    EXPECT_EQ(pile->Sum(), 9);

    EXPECT_TRUE(key->ColliderOf()->enabled()) << "no bag for keys";
    EXPECT_TRUE(refusing->ColliderOf()->enabled()) << "refuses bots";
    EXPECT_EQ(Out(DropType::Key), 1);
    // Stands at x = 80, well away from the key at 40, so the direct call takes the key and not a
    // contact.
    auto* keyHolder =
        MakeUnit([](CollectingFixture& f,
                    engine::GameObject& g) -> std::vector<game::Bag*> { return {f.AddBag<game::KeysBag>(g)}; },
                 {80, 0, 0});
    keyHolder->TryCollect(*key);
    Seconds(2);
    EXPECT_EQ(keys.balance, 1) << "another unit can still take it";
    (void)noKeys;
}

// A level's automatic zone sends the kinds it is set to collect to the player, and eats the rest.
TEST_F(CollectingFixture, TheAutomaticZoneCollectsItsTypesAndConsumesTheRest) {
    auto* host = container.InstantiateComponentOnNewGameObject<game::LevelInstanceParent>("LevelHost");
    Frames(1);
    host->CreateLevel(game::LevelConfig{"L", {"Levels/L"}});
    game::LevelArea* level = host->Level();
    ASSERT_NE(level, nullptr);
    auto* playerObject = engine::GameObject::Create("Player", &level->transform());
    playerObject->transform().SetPosition({100, 0, 0});
    // The zones below are given only their types, so the player has to be known through the level.
    level->Player = engine::Ref(playerObject->AddComponent<game::Player>());
    auto* collecting = MakeUnit([](CollectingFixture& f, engine::GameObject& g) -> std::vector<game::Bag*> {
        return {f.AddBag<game::MoneyBag>(g), f.AddBag<game::BuildingBoosterBag>(g)};
    });
    // Passing false keeps the local position instead of the world one. The unit was made at the
    // origin and so moves to the player at x = 100; otherwise it would sit inside the first zone
    // and take the drops itself.
    collecting->transform().SetParent(&playerObject->transform(), false);

    // A zone has the same collider, kinematic body and trigger component as a unit, so pick-ups
    // reach it in the same way. With an empty type list it consumes whatever it touches.
    auto makeZone = [&](engine::Vector3 at, std::vector<DropType> types) {
        auto* go = engine::GameObject::Create("AutoCollectingZone");
        go->transform().SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<game::CollectableCollisionTrigger>();
        container.InstantiateComponent<game::PlayerAutoCollectingZone>(*go)->TypesToCollect = std::move(types);
    };
    makeZone({0, 0, 0}, {});
    makeZone({20, 0, 0}, {DropType::Money, DropType::Undefined});
    Frames(1);

    Drop(DropType::Money, 4, {0, 0, 0});
    Drop(DropType::BuildingBooster, 1, {0.2f, 0, 0});
    Frames(2);
    EXPECT_EQ(Out(DropType::Money), 0) << "consumed at once";
    EXPECT_EQ(Out(DropType::BuildingBooster), 0);
    Drop(DropType::Money, 6, {20, 0, 0});
    Drop(DropType::BuildingBooster, 1, {20.2f, 0, 0});
    Frames(2);
    // The player does carry a bag for boosters, yet this one is eaten: the zone's own list
    // decides, not the bags.
    EXPECT_EQ(Out(DropType::BuildingBooster), 0) << "not a kind this zone collects";
    EXPECT_EQ(Out(DropType::Money), 1) << "on its way to the player";
    EXPECT_EQ(money.balance, 0);
    Seconds(2);
    // The total is 6 and not 10, so the 4 dropped in the first zone were never credited.
    EXPECT_EQ(money.balance, 6) << "only what the money zone sent";
}

// A bot's searcher looks at what the floor's stages have dropped, in stage order, and sees the nearest;
// with nothing left it sees none the same frame.
TEST_F(CollectingFixture, TheSearcherFindsTheNearestPickupOfItsFloor) {
    auto* floor = engine::GameObject::Create("Floor")->AddComponent<game::BuildingLevel>();
    auto* first = engine::GameObject::Create("Stage0", &floor->transform())->AddComponent<game::Stage>();
    auto* second = engine::GameObject::Create("Stage1", &floor->transform())->AddComponent<game::Stage>();
    floor->Stages = {engine::Ref(first), engine::Ref(second)};
    auto* searcher = engine::GameObject::Create("Bot")->AddComponent<game::ClosestCollectableSearcher>();
    searcher->Init(floor);
    EXPECT_EQ(searcher->ClosestCollectable(), nullptr);

    // Seen from the bot at the origin, the distances are 5, 2 and 2. The two equal ones lie in
    // different stages, so the winner shows that an equally near later pick-up does not replace an
    // earlier one.
    game::Collectable* far = Drop(DropType::Money, 1, {5, 0, 0});
    game::Collectable* tieFirst = Drop(DropType::Money, 1, {0, 0, 2});
    game::Collectable* tieSecond = Drop(DropType::Money, 1, {2, 0, 0});
    first->Collectables = {far, tieFirst};
    second->Collectables = {tieSecond};
    Frames(1);
    EXPECT_EQ(searcher->ClosestCollectable(), tieFirst) << "a tie goes to the one gathered first";

    first->Collectables.clear();
    second->Collectables.clear();
    // Called directly, so the cleared result is checked without a frame passing in between.
    searcher->Update();
    EXPECT_EQ(searcher->ClosestCollectable(), nullptr);
}

}  // namespace unittest
