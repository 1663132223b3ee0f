/*
 * Tests keyed object pools through a small family of types: an id wrapping an enum value, a pooled
 * component, a factory and a pool, joined by a dependency injection container. The fixture points
 * the resource root at test content and lists two entries. Its Start method binds the family and
 * starts the container, so a test that wants other settings must replace them before calling it.
 * Tests then spawn, despawn, refill and clear, and judge the result by the pool's counts, a shared
 * tally of created objects and captured log lines.
 */
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "game/foundation/pools/PoolBinding.h"
#include "game/foundation/pools/UniversalPool.h"
#include "game/foundation/pools/UniversalPoolFactory.h"
#include "game/foundation/pools/UniversalPoolSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace pooltest {

enum class Shape { None, Ball, Bag, Bare };
// Pairs each enumerator with its text in content, so the JSON test at the end can read "Bag" as
// Shape::Bag. An enumerator added above needs a row here too.
inline constexpr std::pair<std::string_view, Shape> kNames[] = {
    {"None", Shape::None}, {"Ball", Shape::Ball}, {"Bag", Shape::Bag}, {"Bare", Shape::Bare}};
// The argument's value is ignored: its type picks the overload, and argument-dependent lookup can
// find it because it sits in the enum's namespace. The returned span stays valid because the array
// has static storage.
constexpr std::span<const std::pair<std::string_view, Shape>> EnumEntries(Shape) { return kNames; }

// Key that selects a pool. Ids compare by value, so tests can build a fresh one for each call
// instead of keeping the one used at spawn.
struct ShapeId : game::IPoolableId {
    Shape Type = Shape::None;
    bool operator==(const ShapeId&) const = default;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Type", &ShapeId::Type);
    }
};
ShapeId Id(Shape s) {
    ShapeId id;
    id.Type = s;
    return id;
}

// Data handed to a ball at each spawn. The base class takes the first braces of an aggregate
// initialiser, so {{}, {1, 2, 3}} sets Position, while plain {} leaves it at the origin.
struct PlaceInfo : game::IReinitializingInfo {
    engine::Vector3 Position{0, 0, 0};
};

struct Tally {
    int made = 0;
};

class Ball : public game::CustomPoolable<PlaceInfo> {
public:
    // Counts the object only if the tally has already been injected. The flag keeps a record of
    // that order, which could not be told from the pointer later on.
    void Awake() override {
        injectedBeforeAwake = tally != nullptr;
        if (tally) ++tally->made;
    }
    void Reinitialize(const PlaceInfo& info) override {
        // Sampled during the call, because a check made after Spawn returns could not tell whether
        // the object was switched on before or after this point.
        activeWhenReinitialized = gameObject().activeInHierarchy();
        transform().SetPosition(info.Position);
        ++reinitializations;
    }
    template <class R>
    static void Reflect(R& r) {
        // The label comes from the template's content and the tally from the container. The label
        // therefore shows which template an object was made from.
        r.Field("label", &Ball::label).Inject(&Ball::tally);
    }

    // Raised by a test to end the ball's use; ShapePool listens to it from each successful spawn
    // until the ball goes back.
    engine::Event<> Finished;
    std::string label;
    Tally* tally = nullptr;
    // Raised by ShapePool's callback only while the ball is still switched on, so it shows that
    // the callback ran before the return.
    int returnsPrepared = 0;
    bool injectedBeforeAwake = false;
    bool activeWhenReinitialized = false;
    int reinitializations = 0;
};
// Registration runs during static initialisation, so the component is known under this name before
// the tests load templates.
static const engine::ComponentRegistration<Ball> STOREYLINE_UNIQUE_NAME(registration)("PoolTestBall");

struct ShapePoolSettings : game::UniversalPoolSettings<Ball, ShapeId, PlaceInfo> {};
class ShapeFactory : public game::UniversalPoolFactory<Ball, ShapeId, ShapePoolSettings> {
public:
    using UniversalPoolFactory::UniversalPoolFactory;
};
class ShapePool : public game::UniversalPool<ShapeId, Ball, PlaceInfo, ShapePoolSettings> {
public:
    using UniversalPool::UniversalPool;
    // Adds the return on Finished to the base spawn. A failed spawn gives null, as for an unlisted
    // id, so the event is touched only after the check. The callback looks at activeSelf to count
    // just those calls that come before the ball is switched off.
    Ball* Spawn(const ShapeId& id, const PlaceInfo& info) override {
        Ball* ball = UniversalPool::Spawn(id, info);
        if (ball)
            DespawnWhen(id, ball, ball->Finished, [](Ball& b) {
                if (b.gameObject().activeSelf()) ++b.returnsPrepared;
            });
        return ball;
    }
};

// Builds one settings row. The initial size is the number of free objects a refill aims for;
// starting the container makes none of them.
ShapePoolSettings::Entry Entry(Shape s, std::string path, int initialSize) {
    ShapePoolSettings::Entry e;
    e.id = Id(s);
    e.Template.path = std::move(path);
    e.memoryPoolSettings.InitialSize = initialSize;
    return e;
}

class KeyedPoolsTest : public ::testing::Test {
protected:
    // The resource root is shared by the whole process, so the old one is kept for TearDown to
    // restore.
    void SetUp() override {
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(std::filesystem::path(STOREYLINE_FIXTURES_DIR) / "pools");
        settings.settings = {Entry(Shape::Ball, "Templates/Pools/Ball", 3),
                             Entry(Shape::Bag, "Templates/Pools/Bag", 1)};
    }
    // Drops what was loaded from the fixtures and restores the root, so that later tests in the
    // same process do not pick up these templates.
    void TearDown() override {
        engine::Resources::ClearCache();
        engine::Resources::SetRoot(previousRoot_);
    }
    // The family bound by hand from the settings above.
    ShapePool& Start() {
        // Tests read the tally member directly, so the container has to hand out this very object
        // for the counts to show.
        container.BindInstance(tally);
        container.BindInstance(settings);
        container.Bind<ShapePool::FactoryType>().To<ShapeFactory>().AsSingle();
        // One pool answers to both its own type and the interface.
        container.BindInterfacesAndSelfTo<ShapePool, game::IUniversalPool>().AsSingle();
        container.Start();
        return container.Resolve<ShapePool>();
    }
    // Find's result is used without a null check, so the shape must be one the settings list.
    int Free(ShapePool& pool, Shape s) { return pool.Find(Id(s))->NumInactive(); }
    int Out(ShapePool& pool, Shape s) { return pool.Find(Id(s))->NumActive(); }

    // Declared before the container, whose constructor takes its address; members are built in
    // declaration order.
    engine::World world;
    engine::di::Container container{&world};
    Tally tally;
    ShapePoolSettings settings;
    std::filesystem::path previousRoot_;
};

TEST_F(KeyedPoolsTest, SpawnMakesObjectsLazilyFromTheIdsTemplateAndReinitialisesThemSwitchedOn) {
    auto& pool = Start();
    EXPECT_EQ(tally.made, 0);  // creating the pools makes no object

    Ball* first = pool.Spawn(Id(Shape::Ball), {{}, {1, 2, 3}});
    Ball* second = pool.Spawn(Id(Shape::Ball), {{}, {4, 5, 6}});
    Ball* bag = pool.Spawn(Id(Shape::Bag), {});
    ASSERT_TRUE(first && second && bag);
    EXPECT_EQ(tally.made, 3);  // one new object per spawn that found none free
    EXPECT_NE(first, second);
    // Different labels show that each id used its own template.
    EXPECT_EQ(first->label, "ball");
    EXPECT_EQ(bag->label, "bag");
    EXPECT_TRUE(first->injectedBeforeAwake);
    EXPECT_TRUE(first->activeWhenReinitialized);
    EXPECT_EQ(second->transform().position(), engine::Vector3(4, 5, 6));
    EXPECT_EQ(Out(pool, Shape::Ball), 2);
    EXPECT_EQ(Out(pool, Shape::Bag), 1);
}

TEST_F(KeyedPoolsTest, DespawnReturnsTheObjectSwitchedOffUnderItsPoolParentForReuse) {
    auto& pool = Start();
    Ball* ball = pool.Spawn(Id(Shape::Ball), {});
    engine::Transform* poolParent = ball->transform().parent();
    ASSERT_NE(poolParent, nullptr);
    // Moving the ball under another object makes the parent check below meaningful: it passes only
    // if Despawn moves the ball back.
    auto* level = engine::GameObject::Create("Level");
    ball->transform().SetParent(&level->transform());

    pool.Despawn(Id(Shape::Ball), ball);
    EXPECT_FALSE(ball->gameObject().activeSelf());
    EXPECT_EQ(ball->transform().parent(), poolParent);
    EXPECT_EQ(Free(pool, Shape::Ball), 1);

    Ball* again = pool.Spawn(Id(Shape::Ball), {{}, {7, 0, 0}});
    // The same pointer and a tally still at 1 show reuse, while two reinitialisations show that a
    // reused object gets new data at each spawn.
    EXPECT_EQ(again, ball);
    EXPECT_EQ(tally.made, 1);
    EXPECT_EQ(again->reinitializations, 2);
    EXPECT_TRUE(again->gameObject().activeInHierarchy());

    // Returned twice, or into another id's pool: refused, nothing counted twice.
    pool.Despawn(Id(Shape::Ball), again);
    // Capture starts after the valid return, so the two errors expected below belong to the
    // repeated return and the return under the wrong id.
    engine::LogCapture log;
    pool.Despawn(Id(Shape::Ball), again);
    pool.Despawn(Id(Shape::Bag), again);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ(Free(pool, Shape::Ball), 1);
    EXPECT_EQ(Free(pool, Shape::Bag), 0);
}

TEST_F(KeyedPoolsTest, TheEndEventReturnsTheObjectOncePerSpawn) {
    auto& pool = Start();
    Ball* ball = pool.Spawn(Id(Shape::Ball), {});
    engine::LogCapture log;
    ball->Finished.Invoke();
    EXPECT_FALSE(ball->gameObject().activeSelf());
    EXPECT_EQ(ball->returnsPrepared, 1);  // prepared while still switched on, then returned
    EXPECT_EQ(Free(pool, Shape::Ball), 1);
    ball->Finished.Invoke();  // repeated: not returned twice
    EXPECT_EQ(Free(pool, Shape::Ball), 1);
    EXPECT_EQ(ball->returnsPrepared, 1);

    // Returned by hand, then spawned again: only the new spawn's handler is left.
    ASSERT_EQ(pool.Spawn(Id(Shape::Ball), {}), ball);
    pool.Despawn(Id(Shape::Ball), ball);
    ball->Finished.Invoke();
    EXPECT_EQ(ball->returnsPrepared, 1);
    ASSERT_EQ(pool.Spawn(Id(Shape::Ball), {}), ball);
    // ShapePool's callback ignores a switched-off ball, so an unchanged returnsPrepared could hide
    // a leftover handler. The listener count cannot: one left from the spawn returned by hand
    // would make it 2.
    EXPECT_EQ(ball->Finished.ListenerCount(), 1u);
    ball->Finished.Invoke();
    EXPECT_EQ(Free(pool, Shape::Ball), 1);
    EXPECT_EQ(Out(pool, Shape::Ball), 0);
    EXPECT_EQ(ball->Finished.ListenerCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(KeyedPoolsTest, RefillLeavesExactlyTheInitialSizeFreeAndClearTouchesFreeObjectsOnly) {
    auto& pool = Start();
    std::vector<Ball*> out;
    // Five balls go out and four come back, leaving four free and one out. The refill must then
    // destroy one free ball to reach 3, and make one bag.
    for (int i = 0; i < 5; ++i) out.push_back(pool.Spawn(Id(Shape::Ball), {}));
    for (int i = 0; i < 4; ++i) pool.Despawn(Id(Shape::Ball), out[i]);
    EXPECT_EQ(Free(pool, Shape::Ball), 4);

    pool.RefillAll();  // down from more than the initial size, and up from none
    EXPECT_EQ(Free(pool, Shape::Ball), 3);
    EXPECT_EQ(Free(pool, Shape::Bag), 1);
    EXPECT_EQ(Out(pool, Shape::Ball), 1);
    // The number is a target and not an addition: with one bag free, asking for 3 gives 3, not 4.
    pool.FillPool(Id(Shape::Bag), 3);
    EXPECT_EQ(Free(pool, Shape::Bag), 3);

    Ball* kept = out[4];
    pool.ClearAll();
    // A step passes before the checks, so a destruction put off until the frame ends would show on
    // the kept ball too.
    world.Step(0.02f);
    EXPECT_EQ(Free(pool, Shape::Ball), 0);
    EXPECT_EQ(Free(pool, Shape::Bag), 0);
    ASSERT_FALSE(kept->destroyed());
    EXPECT_TRUE(kept->gameObject().activeSelf());

    // Spawned before the clear, despawned after it: back in the pool.
    pool.Despawn(Id(Shape::Ball), kept);
    EXPECT_EQ(Free(pool, Shape::Ball), 1);
    pool.RefillAll();
    EXPECT_EQ(Free(pool, Shape::Ball), 3);
}

TEST_F(KeyedPoolsTest, ObjectsDestroyedBehindThePoolsBackDropOutOfItsCounts) {
    auto& pool = Start();
    pool.RefillAll();
    Ball* carried = pool.Spawn(Id(Shape::Ball), {});
    auto* level = engine::GameObject::Create("Level");
    carried->transform().SetParent(&level->transform());
    Ball* freeOne = pool.Spawn(Id(Shape::Ball), {});
    pool.Despawn(Id(Shape::Ball), freeOne);

    // A level torn down with a spawned object in it, and a free object destroyed by someone else.
    engine::DestroyImmediate(level);
    engine::DestroyImmediate(&freeOne->gameObject());
    // The refill gave 3 free balls. Taking two and returning one left 2 free and 1 out; destroying
    // the level removes the one out, and destroying freeOne leaves 1 free. Neither pointer may be
    // used from here on.
    EXPECT_EQ(Out(pool, Shape::Ball), 0);
    EXPECT_EQ(Free(pool, Shape::Ball), 1);
    pool.RefillAll();
    EXPECT_EQ(Free(pool, Shape::Ball), 3);
    pool.ClearAll();
    EXPECT_EQ(Free(pool, Shape::Ball), 0);
}

TEST_F(KeyedPoolsTest, FreeObjectsOutliveSceneSwitches) {
    auto& pool = Start();
    auto& level = world.CreateScene("Level");
    world.SetActiveScene(level);
    // Runs while Level is the active scene, where new objects could be expected to land and be
    // lost with the unload. It makes three balls and one bag, four objects in the tally.
    pool.RefillAll();
    world.UnloadScene(level);
    EXPECT_EQ(Free(pool, Shape::Ball), 3);
    // Takes one of the three free balls, so the tally does not grow.
    Ball* ball = pool.Spawn(Id(Shape::Ball), {});
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(tally.made, 4);  // three from the refill, one from the spawn: nothing was remade
}

TEST_F(KeyedPoolsTest, AnIdListedTwiceHasOnePoolServedByItsFirstEntry) {
    // The second Ball entry differs in both template and size, so if it won, the label would be
    // "bag" and the refill would leave 5 free.
    settings.settings = {Entry(Shape::Ball, "Templates/Pools/Ball", 2), Entry(Shape::Bag, "Templates/Pools/Bag", 1),
                         Entry(Shape::Ball, "Templates/Pools/Bag", 5)};
    auto& pool = Start();
    EXPECT_EQ(pool.Spawn(Id(Shape::Ball), {})->label, "ball");
    pool.RefillAll();  // resized once per entry, each time to the first entry's size
    EXPECT_EQ(Free(pool, Shape::Ball), 2);

    // Keeps the first entry of each id in its old order: Ball with size 2, then Bag.
    settings.RemoveCopies();
    ASSERT_EQ(settings.settings.size(), 2u);
    EXPECT_EQ(settings.settings[0].memoryPoolSettings.InitialSize, 2);
    EXPECT_EQ(settings.settings[1].id, Id(Shape::Bag));
}

TEST_F(KeyedPoolsTest, ContentFaultsGiveOneErrorLineAndNoObject) {
    settings.settings = {Entry(Shape::Ball, "Templates/Pools/Missing", 2),
                         Entry(Shape::Bare, "Templates/Pools/Bare", 1), Entry(Shape::Bag, "", 1)};
    auto& pool = Start();
    struct Case {
        Shape shape;
        const char* fragment;
    };
    const Case cases[] = {
        {Shape::Ball, "Templates/Pools/Missing"},  // the template does not exist
        {Shape::Bare, "has no Ball"},              // the template lacks the pooled component
        {Shape::Bag, "has no template"},           // the entry names no template
        {Shape::None, "do not list"},              // the settings do not list the id
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps a message from an earlier one from satisfying this
        // check.
        engine::LogCapture log;
        EXPECT_EQ(pool.Spawn(Id(c.shape), {}), nullptr) << c.fragment;
        EXPECT_TRUE(log.Contains(c.fragment)) << c.fragment;
        EXPECT_GE(log.Count(engine::LogLevel::Error), 1) << c.fragment;
    }
    world.Step(0.02f);
    EXPECT_EQ(world.Find("Bare"), nullptr);  // the half-made object is not left in the scene

    // An unlisted id is reported once, not at every spawn or refill.
    engine::LogCapture log;
    // The loop above already spawned this id and used up its one report, so three more calls, even
    // a despawn of null, must log no error.
    pool.Spawn(Id(Shape::None), {});
    pool.FillPool(Id(Shape::None), 1);
    pool.Despawn(Id(Shape::None), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    pool.RefillAll();  // the broken entries make nothing, and say so, without stopping the others
    EXPECT_EQ(Free(pool, Shape::Bare), 0);
}

TEST_F(KeyedPoolsTest, TheBindingReadsTheSettingsAssetNamedAfterItsClassUnderThePoolsFolder) {
    container.BindInstance(tally);
    // Replaces the hand-made bindings of Start. The fixture's settings member is not bound here,
    // so the sizes 3 and 1 below come from the asset.
    game::BindUniversalPool<ShapePool, ShapeFactory>(container);
    container.Start();
    auto pools = container.ResolveAll<game::IUniversalPool>();
    ASSERT_EQ(pools.size(), 1u);
    // Refilled through the interface and counted through the concrete type, which works only if
    // both resolve to the same pool.
    pools[0]->RefillAll();
    auto& pool = container.Resolve<ShapePool>();
    EXPECT_EQ(Free(pool, Shape::Ball), 3);
    EXPECT_EQ(Free(pool, Shape::Bag), 1);
    EXPECT_EQ(pool.Spawn(Id(Shape::Bag), {})->label, "bag");
}

TEST(UniversalPoolSettingsTest, SizesReadFromContentAndNegativeOnesAreRefused) {
    engine::LoadContext ctx;
    // Gives the reader a content path, which the error about the negative size must mention.
    ctx.path = "Settings/Game/Pools/Test";
    ShapePoolSettings s;
    auto json = engine::Json::parse(R"({"settings": [
        {"template": "Templates/A", "id": {"Type": "Bag"}, "memoryPoolSettings": {"InitialSize": 4}},
        {"template": "Templates/B", "id": {"Type": "Ball"}, "memoryPoolSettings": {"InitialSize": -2}}]})");
    engine::LogCapture log;
    engine::Codec<ShapePoolSettings>::Read(json, s, ctx);
    ASSERT_EQ(s.settings.size(), 2u);
    EXPECT_EQ(s.settings[0].Template.path, "Templates/A");
    EXPECT_EQ(s.settings[0].id, Id(Shape::Bag));
    EXPECT_EQ(s.settings[0].memoryPoolSettings.InitialSize, 4);
    // The entry with size -2 stays in the list with size 0, and costs one error line; its
    // neighbour is read as written.
    EXPECT_EQ(s.settings[1].memoryPoolSettings.InitialSize, 0);
    EXPECT_TRUE(log.Contains("Settings/Game/Pools/Test"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace pooltest
