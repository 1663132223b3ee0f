/*
 * Covers factories, which hand their Create parameters to the object as extra arguments, and the
 * memory pool, which keeps component objects for reuse. A pool has its starting number ready after
 * Initialize and calls its maker function again when Spawn finds none free; Spawn passes its
 * parameter on to OnSpawned, and Despawn switches the object off and puts it back. The pool tests
 * follow the free and active counts step by step, including objects destroyed behind the pool's
 * back.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Factory.h"
#include "engine/di/MemoryPool.h"

#include <gtest/gtest.h>

namespace {

using engine::di::Container;

struct Prices {
    int base = 10;
};
enum class Kind { Coin, Gem };
// Made from an id: the id arrives as an extra argument.
struct Pickup {
    // Nothing binds Kind: the factory's parameter answers this Resolve inside the constructor, as
    // it does the member injection below.
    Pickup(Container& c) : madeAs(c.Resolve<Kind>()) {}
    Kind madeAs;
    Kind* kind = nullptr;
    Prices* prices = nullptr;
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&Pickup::kind).Inject(&Pickup::prices);
    }
};
struct Priced {
    // With base 10 and Create(3) the price is 30.
    Priced(Container& c) : price(c.Resolve<Prices>().base * c.Resolve<int>()) {}
    int price;
};

TEST(FactoryAndPoolTest, FactoriesPassTheirParametersToTheObjectTheyMake) {
    Container c;
    Prices prices;
    c.BindInstance(prices);
    engine::di::BindFactory<Pickup, Kind>(c);
    engine::di::BindFactory<Priced, int>(c);
    using PickupFactory = engine::di::IFactory<Pickup, Kind>;
    using PricedFactory = engine::di::Factory<Priced, int>;
    auto gem = c.Resolve<PickupFactory>().Create(Kind::Gem);
    EXPECT_EQ(gem->prices, &prices);
    EXPECT_EQ(gem->madeAs, Kind::Gem);
    EXPECT_EQ(c.Resolve<PricedFactory>().Create(3)->price, 30);

    int made = 0;
    engine::di::BindFactory<Prices>(c, [&made] {
        ++made;
        return std::make_unique<Prices>();
    });
    EXPECT_EQ(c.Resolve<engine::di::IFactory<Prices>>().Create()->base, 10);
    EXPECT_EQ(made, 1);
}

class Coin : public engine::Component {
public:
    int value = 0;
};

class CoinPool : public engine::di::MemoryPool<Coin, int> {
public:
    using MemoryPool::MemoryPool;

protected:
    void OnSpawned(Coin& coin, int value) override { coin.value = value; }
};

TEST(FactoryAndPoolTest, PoolsGrowOneAtATimeAndResizeOnlyTouchesFreeObjects) {
    engine::World world;
    auto* parent = engine::GameObject::Create("Coins");
    int created = 0;
    CoinPool pool(
        [&]() -> Coin* {
            ++created;
            return engine::GameObject::Create("Coin", &parent->transform())->AddComponent<Coin>();
        },
        {2});
    pool.Initialize();
    EXPECT_EQ(pool.NumInactive(), 2);
    EXPECT_FALSE(pool.Spawn(1)->gameObject().activeSelf() == false);

    Coin* a = pool.Spawn(5);
    Coin* b = pool.Spawn(6);  // none free: one more is made
    EXPECT_EQ(created, 3);
    EXPECT_EQ(b->value, 6);
    EXPECT_TRUE(a->gameObject().activeSelf());

    auto* elsewhere = engine::GameObject::Create("Elsewhere");
    // Moved away from the pool's parent, to show that Despawn puts it back there.
    a->transform().SetParent(&elsewhere->transform());
    pool.Despawn(a);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(a->transform().parent(), &parent->transform());

    // Two coins are out and one is free, so two more are made; the ones in use do not count
    // towards the size.
    pool.Resize(3);
    EXPECT_EQ(pool.NumInactive(), 3);
    EXPECT_EQ(pool.NumActive(), 2);
    pool.Clear();
    EXPECT_EQ(pool.NumInactive(), 0);
    EXPECT_EQ(pool.NumActive(), 2);
    EXPECT_TRUE(b->gameObject().activeSelf());

    engine::LogCapture log;
    pool.Despawn(a);  // already back: refused with one error line
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);

    engine::DestroyImmediate(&b->gameObject());  // gone while out: returning it is harmless
    pool.Despawn(b);
    // Only the coin from the first Spawn is still out: b left the active count but, being
    // destroyed, did not join the free ones.
    EXPECT_EQ(pool.NumActive(), 1);
    EXPECT_EQ(pool.NumInactive(), 0);
}

}  // namespace

TEST(FactoryAndPoolTest, FreeObjectsDestroyedElsewhereLeaveThePoolUntouched) {
    engine::World world;
    CoinPool pool([] { return engine::GameObject::Create("Coin")->AddComponent<Coin>(); }, {3});
    pool.Initialize();
    Coin* spawned = pool.Spawn(1);
    pool.Despawn(spawned);
    // A scene unload takes free objects with it; the pool neither counts nor touches them afterwards.
    engine::DestroyImmediate(&spawned->gameObject());
    // Three were made and the destroyed one no longer counts, so 3 - 1 leaves 2.
    EXPECT_EQ(pool.NumInactive(), 2);
    pool.Resize(1);
    EXPECT_EQ(pool.NumInactive(), 1);
    pool.Clear();
    EXPECT_EQ(pool.NumInactive(), 0);
    // Clear empties the pool without ending its use: Spawn makes a new coin.
    EXPECT_EQ(pool.Spawn(4)->value, 4);
}
