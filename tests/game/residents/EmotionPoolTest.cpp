/*
 * Checks the pooled emotion icons against the shipped resources: an icon is taken from its kind's
 * pool, rises and fades while the world is stepped, and returns to that pool. The fixture installs
 * the modules, starts the container and fills the pools before each test. The tests then compare
 * idle and active counts with the configured sizes, through plain use, a pool clear in mid-show,
 * and a resident that asks for its icon itself.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/modules/LevelResetCommands.h"
#include "game/modules/ConstructionInstallers.h"
#include "game/modules/SettingsInstaller.h"
#include "game/foundation/pools/PoolsInstaller.h"
#include "game/residents/resident/EmotionPool.h"
#include "game/residents/resident/FlatResident.h"
#include "game/residents/resident/FlatResidentFactory.h"
#include "game/residents/resident/ResidentBindings.h"
#include "game/residents/resident/ResidentEmotions.h"

#include <gtest/gtest.h>

namespace residentstest {

using game::EmotionType;

// The emotion icons as the pools module binds them from the shipped settings.
class EmotionPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        engine::di::InstallSignalBus(container);
        game::SettingsInstaller().Install(container);
        game::PoolsInstaller().Install(container);
        game::AnimationsInstaller().Install(container);
        game::BindFlatResidentFactory(container);
        container.Start();
        // Runs once the container has started. The tests count on both pools they look at holding
        // exactly InitialSize idle icons from here on.
        game::RefillPoolsCommand(container).Execute();
    }
    game::EmotionPool& Pool() { return container.Resolve<game::EmotionPool>(); }
    // t must be a kind that has a pool, since the result of Find is dereferenced directly.
    game::EmotionPool::Pool& PoolOf(EmotionType t) { return *Pool().Find(game::EmotionPoolableId::Of(t)); }
    // Read from the settings rather than written into the tests, so a new pool size in the
    // resources needs no change here.
    int InitialSize(EmotionType t) {
        return container.Resolve<game::EmotionPoolSettings>()
            .Find(game::EmotionPoolableId::Of(t))
            ->memoryPoolSettings.InitialSize;
    }
    void Run(float seconds) {
        // Time is rounded up to whole steps: Run(0.05f) steps at t = 0, 0.02 and 0.04, which is
        // 0.06 seconds.
        for (float t = 0; t < seconds; t += 0.02f) world.Step(0.02f);
    }

    // Declared before the container, which is built with its address, so the world is constructed
    // first and destroyed last.
    engine::World world;
    engine::di::Container container{&world};
};

// Icons rise from where they were spawned and go home once their show is over, each on its own clock
// and each into its own kind's pool.
TEST_F(EmotionPoolTest, IconsRiseFromTheirSpotAndGoHomeToTheirKindsPoolWhenTheirShowEnds) {
    auto& happy = PoolOf(EmotionType::Positive);
    auto& sad = PoolOf(EmotionType::Negative);
    ASSERT_EQ(happy.NumInactive(), InitialSize(EmotionType::Positive));
    ASSERT_EQ(sad.NumInactive(), InitialSize(EmotionType::Negative));

    game::EmotionEmoji* first = Pool().Spawn(EmotionType::Positive, {2, 1, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject().activeInHierarchy());
    EXPECT_EQ(first->transform().position(), (engine::Vector3{2, 1, 0}));
    // The shows overlap by half. With a lifetime L, the first icon ends at L and the second at 1.5
    // L, so a look just after L finds one home and the other still out.
    Run(first->Lifetime() / 2);
    game::EmotionEmoji* second = Pool().Spawn(EmotionType::Positive, {-3, 1, 0});
    game::EmotionEmoji* frown = Pool().Spawn(EmotionType::Negative, {0, 0, 5});
    ASSERT_NE(second, nullptr);
    ASSERT_NE(frown, nullptr);
    EXPECT_NE(first, second);
    EXPECT_GT(first->transform().position().y, 1.0f);
    EXPECT_EQ(first->transform().position().x, 2.0f);
    EXPECT_EQ(happy.NumActive(), 2);
    EXPECT_EQ(sad.NumActive(), 1);

    Run(first->Lifetime() / 2 + 0.1f);
    EXPECT_EQ(happy.NumActive(), 1) << "the first icon's show is over, the second's is not";
    EXPECT_FALSE(first->gameObject().activeSelf());
    // Brings the total to about 2 L, well past the second icon's end at 1.5 L.
    Run(first->Lifetime());
    EXPECT_EQ(happy.NumActive(), 0);
    EXPECT_EQ(sad.NumActive(), 0);
    EXPECT_EQ(happy.NumInactive(), InitialSize(EmotionType::Positive));
    EXPECT_EQ(sad.NumInactive(), InitialSize(EmotionType::Negative));

    // The icon is back in its pool and inactive by now, so the search has to include inactive
    // objects.
    auto* faded = frown->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(faded, nullptr);
    // An icon goes home still transparent, so the opaque colour checked after the next spawn comes
    // from that spawn.
    EXPECT_NEAR(faded->color.a, 0, 1e-3f);

    // Reused, an icon shows again, opaque, from its new spot and goes home once.
    game::EmotionEmoji* again = Pool().Spawn(EmotionType::Negative, {7, 0, 0});
    // Has to stop the test on failure: faded belongs to frown, and the colour check below would
    // mean nothing for another icon.
    ASSERT_EQ(again, frown) << "the icon freed last is taken first";
    EXPECT_EQ(again->transform().position(), (engine::Vector3{7, 0, 0}));
    EXPECT_EQ(faded->color.a, 1);
    Run(again->Lifetime() + 0.1f);
    EXPECT_EQ(sad.NumActive(), 0);
    EXPECT_EQ(sad.NumInactive(), InitialSize(EmotionType::Negative));
}

TEST_F(EmotionPoolTest, TheLevelResetClearsAndRefillsTheIcons) {
    game::EmotionEmoji* out = Pool().Spawn(EmotionType::Positive, {});
    ASSERT_NE(out, nullptr);
    // The clear drops only the idle icons. The one that is out lives on, and its return takes the
    // count from 0 to 1.
    game::ClearPoolsCommand(container).Execute();
    EXPECT_EQ(PoolOf(EmotionType::Positive).NumInactive(), 0);
    EXPECT_EQ(PoolOf(EmotionType::Negative).NumInactive(), 0);
    Run(out->Lifetime() + 0.1f);
    EXPECT_EQ(PoolOf(EmotionType::Positive).NumInactive(), 1) << "an icon out during the clear still comes home";
    game::RefillPoolsCommand(container).Execute();
    // The refill tops up to the size instead of adding it: with one icon already home the pool
    // ends at InitialSize, not InitialSize + 1.
    EXPECT_EQ(PoolOf(EmotionType::Positive).NumInactive(), InitialSize(EmotionType::Positive));
    EXPECT_EQ(PoolOf(EmotionType::Negative).NumInactive(), InitialSize(EmotionType::Negative));
}

// The shipped flat resident: made where asked, it pops in from nothing and shows its happy icon above
// its head through the pool.
TEST_F(EmotionPoolTest, TheShippedFlatResidentAppearsAndShowsAHappyIconOverItsHead) {
    auto* parent = engine::GameObject::Create("Yard");
    game::FlatResident* resident =
        container.Resolve<game::IFlatResidentFactory>().Create({3, 0, 4}, &parent->transform());
    ASSERT_NE(resident, nullptr);
    EXPECT_EQ(resident->transform().parent(), &parent->transform());
    EXPECT_EQ(resident->transform().position(), (engine::Vector3{3, 0, 4}));
    ASSERT_NE(resident->residentEmotions.Get(), nullptr);

    engine::Sequence appear = resident->Appear();
    world.Step(0.02f);
    EXPECT_LT(resident->transform().localScale().x, 0.5f) << "grows from nothing";
    // With the step above this makes just over a second, by which time the pop-in must have
    // reached full size.
    Run(1);
    EXPECT_NEAR(resident->transform().localScale().x, 1, 1e-3f);

    resident->ShowEmotion();
    ASSERT_EQ(PoolOf(EmotionType::Positive).NumActive(), 1);
    const float above = resident->residentEmotions->yOffset;
    EXPECT_GT(above, 1.0f) << "over the figure's head";
    bool found = false;
    // A local copy, so adding the persistent scene leaves the world's own list alone. With it the
    // search does not depend on which scene holds the icons.
    auto scenes = world.scenes();
    scenes.push_back(&world.persistentScene());
    // Passing false skips the idle icons, leaving the one just shown. No step has run since
    // ShowEmotion, so it has not risen yet and must be within 0.05 of the resident's spot plus
    // yOffset.
    for (auto* scene : scenes)
        for (auto* root : scene->roots())
            if (auto* icon = root->GetComponentInChildren<game::EmotionEmoji>(false))
                found = found || glm::distance(icon->transform().position(), engine::Vector3(3, above, 4)) < 0.05f;
    EXPECT_TRUE(found);
}

}  // namespace residentstest
