#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/piles/CollectableStack.h"
#include "game/economy/piles/CollectablesPaletteObserver.h"
#include "tests/game/economy/PilesFixture.h"

#include <climits>
#include <string>
#include <vector>

namespace economytest {

using game::CollectablesPalette;

// The bundles on a pile as money comes in: the target is the pile's fill times its places, halves to
// even and at least one, and the sum is split evenly with the remainder on the last bundle.
TEST_F(PilesFixture, BundlesFollowTheFillAndShareTheSumEvenly) {
    struct Put {
        int count;
        bool accepted;
        std::vector<int> counts;
    };
    struct Case {
        const char* name;
        int blocks, rows, columns, maxSum;
        std::vector<Put> puts;
    } cases[] = {
        {"a quarter of twelve places", 2, 2, 3, 120, {{10, true, {10}}, {20, true, {10, 10, 10}}}},
        {"2.48 and 2.52 bundles", 1, 2, 2, 100, {{7, true, {7}}, {55, true, {31, 31}}, {1, true, {21, 21, 21}}}},
        {"the remainder on the last", 1, 1, 4, 100, {{50, true, {25, 25}}, {3, true, {26, 27}}}},
        {"overflow fills to the capacity, then refuses",
         1,
         1,
         2,
         100,
         {{90, true, {45, 45}}, {50, true, {50, 50}}, {1, false, {50, 50}}}},
        {"nothing to put", 1, 1, 2, 100, {{0, false, {}}, {-5, false, {}}, {3, true, {3}}}},
        // Every place holds a bundle: later puts only raise the counts.
        {"all places taken", 1, 1, 2, 10, {{9, true, {4, 5}}, {1, true, {5, 5}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CollectablesPalette* pile = MakePile(c.blocks, c.rows, c.columns, c.maxSum);
        for (const auto& put : c.puts) {
            const int before = saves;
            EXPECT_EQ(pile->TryPutCollectable(put.count), put.accepted) << put.count;
            EXPECT_EQ(Counts(*pile), put.counts) << "after a put of " << put.count;
            EXPECT_EQ(saves - before, put.accepted ? 1 : 0) << "a save only for a put that changed the pile";
        }
        pile->CleanUp();
        engine::Destroy(&pile->gameObject());
        Frames(1);
    }
}

// Places run blocks, rows, columns (columns innermost) along the world axes, whatever the pile's own
// turn; every bundle is turned by the pile's yaw and lies still as a trigger.
TEST_F(PilesFixture, PlacesAreLaidOutAlongTheWorldAxes) {
    CollectablesPalette* pile = MakePile(2, 2, 2, 80, false, {10, 0, 5});
    pile->transform().SetEulerAngles({0, 90, 0});
    pile->yRotation = 30;
    pile->notSupportedCollectorTypes = {game::CollectorType::Bot};
    Frames(1);
    ASSERT_TRUE(pile->TryPutCollectable(80));
    ASSERT_EQ(pile->Collectables().size(), 8u);
    const engine::Vector3 expected[] = {{10, 0, 5},     {10, 0, 5.6f},     {10.35f, 0, 5},     {10.35f, 0, 5.6f},
                                        {10, 0.15f, 5}, {10, 0.15f, 5.6f}, {10.35f, 0.15f, 5}, {10.35f, 0.15f, 5.6f}};
    for (size_t i = 0; i < 8; ++i) {
        game::Collectable* b = pile->Collectables()[i].Get();
        SCOPED_TRACE(i);
        const engine::Vector3 p = b->transform().position();
        EXPECT_NEAR(p.x, expected[i].x, 1e-4f);
        EXPECT_NEAR(p.y, expected[i].y, 1e-4f);
        EXPECT_NEAR(p.z, expected[i].z, 1e-4f);
        EXPECT_NEAR(b->transform().eulerAngles().y, 30, 1e-3f);
        EXPECT_EQ(b->transform().parent(), &pile->transform());
        EXPECT_TRUE(b->ColliderOf()->isTrigger());
        EXPECT_FALSE(b->Body()->useGravity());
        EXPECT_EQ(b->DropSource(), game::EDropSource::Undefined);
        EXPECT_FALSE(b->CanBeCollectedBy(game::CollectorType::Bot));
        EXPECT_TRUE(b->CanBeCollectedBy(game::CollectorType::Player));
    }
    EXPECT_FALSE(pile->SpaceAvailable());
    EXPECT_FALSE(pile->SumNotMax());
}

TEST_F(PilesFixture, APileWithoutPlacesRefusesMoneyAndSumsStopAtTheTop) {
    CollectablesPalette* empty = MakePile(0, 2, 2, 100);
    EXPECT_FALSE(empty->TryPutCollectable(10)) << "no place could show it: refused, not lost";
    EXPECT_EQ(empty->Sum(), 0);
    EXPECT_EQ(saves, 0);

    CollectablesPalette* big = MakePile(1, 1, 3, INT_MAX);
    ASSERT_TRUE(big->TryPutCollectable(INT_MAX - 1));
    ASSERT_TRUE(big->TryPutCollectable(INT_MAX));
    EXPECT_EQ(big->Sum(), INT_MAX);
    EXPECT_FALSE(big->TryPutCollectable(1));
    for (int c : Counts(*big)) EXPECT_GT(c, 0);
}

// A take lowers the sum, frees its place for the next bundle and saves; the player's first take of each
// visit, and only that one, tells the game.
TEST_F(PilesFixture, OneCollectedSignalPerVisit) {
    CollectablesPalette* pile = MakePile(1, 1, 4, 100);
    ASSERT_TRUE(pile->TryPutCollectable(100));
    ASSERT_EQ(Counts(*pile), (std::vector<int>{25, 25, 25, 25}));
    int updated = 0, collected = 0;
    auto u = pile->Updated.Subscribe([&] { ++updated; });
    auto c = pile->Collected.Subscribe([&] { ++collected; });

    game::Collectable* first = pile->Collectables()[0].Get();
    const engine::Vector3 firstPlace = first->transform().position();
    first->Collect();  // taken while nobody is in the zone: no signal
    EXPECT_TRUE(signals.empty());
    EXPECT_EQ(pile->Sum(), 75);
    ASSERT_TRUE(pile->TryPutCollectable(25));
    ASSERT_EQ(pile->Collectables().size(), 4u);
    EXPECT_NEAR(glm::length(pile->Collectables().back()->transform().position() - firstPlace), 0, 1e-4f)
        << "the freed place takes the next bundle";

    Enter(*pile);
    const int before = saves;
    pile->Collectables()[0]->Collect();
    pile->Collectables()[0]->Collect();
    EXPECT_EQ(signals, std::vector<CollectablesPalette*>{pile}) << "two takes, one visit";
    EXPECT_EQ(pile->Sum(), 50);
    EXPECT_EQ(updated, 4);
    EXPECT_EQ(collected, 3);
    EXPECT_EQ(saves - before, 2);

    Leave(*pile);
    pile->Collectables()[0]->Collect();
    EXPECT_EQ(signals.size(), 1u) << "after leaving, a take tells nobody";
    Enter(*pile);
    pile->Collectables()[0]->Collect();
    EXPECT_EQ(signals.size(), 2u) << "a new visit tells it again";
    EXPECT_EQ(pile->Sum(), 0);
}

// The sum goes out with the level's state and comes back as bundles, without a save of its own; a pile
// switched off keeps the sum it had when it was last on.
TEST_F(PilesFixture, ASavedSumComesBackAsBundles) {
    CollectablesPalette* pile = MakePile(1, 2, 2, 100);
    ASSERT_TRUE(pile->TryPutCollectable(45));
    game::CollectablesPaletteState saved = pile->Serialize();
    EXPECT_EQ(saved.Sum, 45);

    pile->gameObject().SetActive(false);
    pile->CleanUp();
    EXPECT_EQ(pile->Serialize().Sum, 45) << "inactive: the last written sum";
    pile->gameObject().SetActive(true);
    EXPECT_EQ(pile->Serialize().Sum, 0);

    CollectablesPalette* restored = MakePile(1, 2, 2, 100, false);
    restored->Deserialize(saved);
    const int before = saves;
    Frames(1);
    EXPECT_EQ(restored->Sum(), 45);
    EXPECT_EQ(Counts(*restored), (std::vector<int>{22, 23}));
    EXPECT_EQ(saves, before);
}

// A saved sum outside the pile's room is bounded with one line naming the field: a huge one fills the
// pile to its top instead of overflowing to nothing, a negative one leaves it empty.
TEST_F(PilesFixture, ASavedSumOutsideThePilesRoomIsBoundedWithOneLine) {
    struct Case {
        int32_t sum;
        int expected;
    };
    for (const Case c : {Case{INT_MAX, 100}, Case{101, 100}, Case{-5, 0}, Case{INT_MIN, 0}}) {
        SCOPED_TRACE(c.sum);
        CollectablesPalette* pile = MakePile(1, 2, 2, 100, false);
        engine::LogCapture log;
        game::CollectablesPaletteState saved;
        saved.Sum = c.sum;
        pile->Deserialize(saved);
        Frames(1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("field 'Sum' " + std::to_string(c.sum)));
        EXPECT_EQ(pile->Sum(), c.expected);
        EXPECT_EQ(pile->Serialize().Sum, c.expected);
        engine::DestroyImmediate(&pile->gameObject());
    }
}

TEST_F(PilesFixture, TheObserverReportsTakesAfterItsActivationAndRemembersThem) {
    CollectablesPalette* pile = MakePile(1, 1, 2, 100);
    auto* observer = pile->gameObject().AddComponent<game::CollectablesPaletteObserver>();
    observer->collectablesPalette = engine::Ref(pile);
    int reported = 0, finished = 0, executed = 0;
    auto r = observer->PlayerCollected.AddListener([&] { ++reported; });
    auto f = observer->FinishTask.Subscribe([&] { ++finished; });
    auto e = observer->ExecuteTask.Subscribe([&] { ++executed; });
    Frames(1);
    ASSERT_TRUE(pile->TryPutCollectable(80));
    ASSERT_EQ(pile->Collectables().size(), 2u);

    pile->Collectables()[0]->Collect();
    EXPECT_EQ(reported, 0) << "not yet activated";
    observer->Activate();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(executed, 1);
    pile->Collectables()[0]->Collect();
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(observer->Serialize().Collected);

    // The level played again: the take is reported as soon as the observer starts.
    auto* again = engine::GameObject::Create("Again")->AddComponent<game::CollectablesPaletteObserver>();
    int reportedAgain = 0;
    auto ra = again->PlayerCollected.AddListener([&] { ++reportedAgain; });
    again->Deserialize(observer->Serialize());
    Frames(1);
    EXPECT_EQ(reportedAgain, 1);
}

// A stack throws its grid out one pick-up at a time from its starting point; each lands on its place
// and can then be taken, and the stack tells when the last one has gone.
TEST_F(PilesFixture, AStackThrowsItsGridOutAndTellsWhenItIsEmpty) {
    auto* go = engine::GameObject::Create("Safe");
    go->transform().SetPosition({5, 0, 0});
    auto* start = engine::GameObject::Create("Door", &go->transform());
    start->transform().SetLocalPosition({0, 1, -1});
    auto* stack = container.InstantiateComponent<game::CollectableStack>(*go);
    stack->rows = 2;
    stack->rowOffset = 0.5f;
    stack->columns = 2;
    stack->columnOffset = 0.4f;
    stack->initialTransform = engine::Ref(start);
    stack->delayBetweenSpawn = 0.1f;
    stack->jumpDuration = 0.3f;
    bool thrown = false;
    int emptied = 0;
    auto e = stack->Collected.Subscribe([&] { ++emptied; });
    stack->SpawnAndAnimateCollectables([&] { thrown = true; });

    Frames(2);
    EXPECT_FALSE(thrown);
    ASSERT_FALSE(stack->Collectables().empty());
    EXPECT_FALSE(stack->Collectables()[0]->ColliderOf()->enabled()) << "not takeable in the air";
    Seconds(1);
    EXPECT_TRUE(thrown);
    ASSERT_EQ(stack->Collectables().size(), 4u);
    game::Collectable* last = stack->Collectables()[3].Get();
    EXPECT_TRUE(last->ColliderOf()->enabled());
    EXPECT_NEAR(last->transform().position().x, 5.5f, 0.05f);
    EXPECT_NEAR(last->transform().position().z, 0.4f, 0.05f);

    auto items = stack->Collectables();
    for (auto& item : items) item->Collect();
    EXPECT_EQ(emptied, 1);
    EXPECT_TRUE(stack->Collectables().empty());
}

}  // namespace economytest
