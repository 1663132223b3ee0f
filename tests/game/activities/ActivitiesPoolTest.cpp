/*
 * Installs the real pools module from the shipped settings and checks how pooled activity objects
 * are made, lent out and taken back. A test resolves a pool through the container, spawns balls
 * and bags by type, and follows the pool's active and free counts as objects leave through Spawn
 * and come home through Utilize. The level reset's commands work on the same pools in bulk.
 * Expected sizes are read from the same settings the pools were built from, and world and
 * container are fixture members, so no test sees counts left by another.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/activities/common/ActivitiesPool.h"
#include "game/activities/garbage/GarbageBag.h"
#include "game/activities/golf/GolfBall.h"
#include "game/economy/pickups/CollectableText.h"
#include "game/economy/pickups/CollectablesPool.h"
#include "game/modules/LevelResetCommands.h"
#include "game/modules/ConstructionInstallers.h"
#include "game/modules/SettingsInstaller.h"
#include "game/foundation/pools/ParticlesPool.h"
#include "game/foundation/pools/PoolsInstaller.h"
#include "game/residents/resident/EmotionPool.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace activitiestest {

using game::ActivityPoolableType;

// The pools module as the game installs it from the shipped settings.
class ActivitiesPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root comes first, because the settings that the installers bind are the shipped ones
        // found under it.
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        game::SettingsInstaller().Install(container);
        game::PoolsInstaller().Install(container);
        game::AnimationsInstaller().Install(container);
        // Start runs once the three installers have made their bindings, and the tests resolve
        // nothing before it.
        container.Start();
    }
    game::ActivitiesPool& Pool() { return container.Resolve<game::ActivitiesPool>(); }
    // The result of Find is dereferenced unchecked, so t must be a type that has a pool in the
    // shipped settings.
    game::ActivitiesPool::Pool& PoolOf(ActivityPoolableType t) { return *Pool().Find(game::ActivityPoolableId::Of(t)); }
    // Reading the configured number here, instead of writing it into the tests, keeps their counts
    // right when the shipped settings change.
    int InitialSize(ActivityPoolableType t) {
        return container.Resolve<game::ActivitiesPoolSettings>()
            .Find(game::ActivityPoolableId::Of(t))
            ->memoryPoolSettings.InitialSize;
    }

    // Declared before the container, which is given its address: members are destroyed in reverse
    // order, so the container goes while the world still exists.
    engine::World world;
    engine::di::Container container{&world};
};

TEST_F(ActivitiesPoolTest, ThePoolsModuleBindsTheFloatingTextsFirstAndTheFamiliesInTheirOrder) {
    EXPECT_EQ(container.Resolve<game::CollectableTextMemoryPool>().NumInactive(), 20)
        << "twenty texts from the collectable settings' template, before any pick-up is made";
    auto families = container.ResolveAll<game::IUniversalPool>();
    // An ASSERT, since the checks below index the list up to 3 and a shorter one would be read
    // past its end.
    ASSERT_EQ(families.size(), 4u);
    EXPECT_NE(dynamic_cast<game::ParticlesPool*>(families[0]), nullptr);
    EXPECT_NE(dynamic_cast<game::CollectablesPool*>(families[1]), nullptr);
    EXPECT_NE(dynamic_cast<game::ActivitiesPool*>(families[2]), nullptr);
    EXPECT_NE(dynamic_cast<game::EmotionPool*>(families[3]), nullptr);
}

// A ball and a bag, each from its own pool, placed as asked and handed to physics; utilised, each comes
// home asleep with its collider off, once however often it says so; spawned again, it is placed anew.
TEST_F(ActivitiesPoolTest, ObjectsArePlacedAsAskedAndGoHomeToTheirOwnPoolWhenUtilised) {
    // The refill brings the pools to their configured size, which gives the counts below a known
    // start.
    game::RefillPoolsCommand(container).Execute();
    auto& balls = PoolOf(ActivityPoolableType::GolfBall);
    auto& bags = PoolOf(ActivityPoolableType::GarbageBag);
    ASSERT_EQ(balls.NumInactive(), InitialSize(ActivityPoolableType::GolfBall));
    ASSERT_EQ(bags.NumInactive(), InitialSize(ActivityPoolableType::GarbageBag));

    auto* bank = engine::GameObject::Create("Bank");
    // The parent stands off the origin on purpose. Had the asked position been taken as local to
    // it, the ball would land at x = 10 + 11 = 21; the check below wants x = 11, so Position is a
    // world position.
    bank->transform().SetPosition({10, 0, 0});
    game::ActivityPoolableReinitializingInfo info;
    info.Parent = &bank->transform();
    info.Position = {11, 2, 3};
    info.Scale = {0.7f, 0.7f, 0.7f};
    info.Rotation = glm::angleAxis(glm::radians(90.0f), engine::Vector3(0, 1, 0));
    game::ActivityPoolable* ball = Pool().Spawn(ActivityPoolableType::GolfBall, info);
    game::ActivityPoolable* bag = Pool().Spawn(ActivityPoolableType::GarbageBag, {});
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(bag, nullptr);
    EXPECT_NE(dynamic_cast<game::GolfBall*>(ball), nullptr);
    EXPECT_NE(dynamic_cast<game::GarbageBag*>(bag), nullptr);
    EXPECT_EQ(balls.NumActive(), 1);
    EXPECT_EQ(bags.NumActive(), 1);

    EXPECT_TRUE(ball->gameObject().activeInHierarchy());
    EXPECT_EQ(ball->transform().parent(), &bank->transform());
    EXPECT_NEAR(glm::distance(ball->transform().position(), info.Position), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(ball->transform().localScale(), info.Scale), 0, 1e-5f);
    // A quaternion and its negative are the same rotation, so the dot product may come out as 1 or
    // -1; the absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(ball->transform().rotation(), info.Rotation)), 1, 1e-5f);
    ASSERT_NE(ball->ColliderOf(), nullptr);
    ASSERT_NE(ball->Body(), nullptr);
    EXPECT_TRUE(ball->ColliderOf()->enabled());
    EXPECT_FALSE(ball->Body()->isKinematic());

    ball->Utilize();
    EXPECT_EQ(balls.NumActive(), 0);
    EXPECT_EQ(balls.NumInactive(), InitialSize(ActivityPoolableType::GolfBall));
    EXPECT_EQ(bags.NumActive(), 1) << "the bag's pool is not touched";
    EXPECT_FALSE(ball->gameObject().activeSelf());
    EXPECT_FALSE(ball->ColliderOf()->enabled());
    EXPECT_TRUE(ball->Body()->IsSleeping());
    // Taken before the second Utilize, which has to be silent as well as without effect on the
    // count.
    const int errors = engine::Log::ErrorCount();
    ball->Utilize();
    EXPECT_EQ(balls.NumInactive(), InitialSize(ActivityPoolableType::GolfBall)) << "returned once only";
    EXPECT_EQ(engine::Log::ErrorCount(), errors);

    // Neither Parent nor Scale is set, so the ball must come out with no parent and at scale 1,
    // whatever an earlier user such as the bank left on it at 0.7.
    game::ActivityPoolableReinitializingInfo again;
    again.Position = {-4, 1, 0};
    game::ActivityPoolable* reused = Pool().Spawn(ActivityPoolableType::GolfBall, again);
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->transform().parent(), nullptr);
    EXPECT_NEAR(glm::distance(reused->transform().position(), again.Position), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(reused->transform().localScale(), engine::Vector3(1)), 0, 1e-5f);
    EXPECT_TRUE(reused->ColliderOf()->enabled());
    EXPECT_FALSE(reused->Body()->isKinematic());
    EXPECT_FALSE(reused->Body()->IsSleeping());
    reused->Utilize();
    EXPECT_EQ(balls.NumActive(), 0);

    bag->Body()->SetIsKinematic(true);  // as a golf course leaves a ball that has landed
    bag->Utilize();
    game::ActivityPoolable* nextBag = Pool().Spawn(ActivityPoolableType::GarbageBag, {});
    // The same bag has to come back, or the next check would look at a body that was never made
    // kinematic.
    EXPECT_EQ(nextBag, bag);
    EXPECT_FALSE(nextBag->Body()->isKinematic()) << "physics drives a spawned object again";
}

// The level reset's commands: clearing destroys free objects only; one out during the clear still comes
// home; the refill leaves exactly the listed number free, whatever there was.
TEST_F(ActivitiesPoolTest, TheLevelResetClearsAndRefillsTheFamily) {
    game::RefillPoolsCommand(container).Execute();
    auto& bags = PoolOf(ActivityPoolableType::GarbageBag);
    const int size = InitialSize(ActivityPoolableType::GarbageBag);
    std::vector<game::ActivityPoolable*> out;
    // With a size of 5, for example, seven bags go out: five that were free and two made on
    // demand. The loop after it sends home all but out[0], so one bag is still in use when the
    // clear comes.
    for (int i = 0; i < size + 2; ++i) out.push_back(Pool().Spawn(ActivityPoolableType::GarbageBag, {}));
    EXPECT_EQ(bags.NumActive(), size + 2) << "two more than were free are made one by one";
    for (int i = 1; i < size + 2; ++i) out[i]->Utilize();

    game::ClearPoolsCommand(container).Execute();
    EXPECT_EQ(bags.NumInactive(), 0);
    EXPECT_EQ(PoolOf(ActivityPoolableType::GolfBall).NumInactive(), 0);
    EXPECT_EQ(bags.NumActive(), 1);
    out[0]->Utilize();
    EXPECT_EQ(bags.NumInactive(), 1);

    // One bag is already free here, the one that came home after the clear. The refill counts it
    // in and ends at size, not at size + 1.
    game::RefillPoolsCommand(container).Execute();
    EXPECT_EQ(bags.NumInactive(), size);
    EXPECT_EQ(PoolOf(ActivityPoolableType::GolfBall).NumInactive(), InitialSize(ActivityPoolableType::GolfBall));
}

}  // namespace activitiestest
