/*
 * Runs the whole application in the test process and plays the opening of building level 1: start,
 * switch to the game, buy the ground floor, choose its design and build one wall. The money
 * objects in the world, the pool's active count and the stage's own list must then agree, and a
 * level restart must empty the first two. Each step brings about the objects that the next one
 * looks up, so the order is fixed, and the world is stepped in between to let the work happen.
 */
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/construction/floors/BuildingLevelBase.h"
#include "game/construction/flow/LevelArea.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/stages/Stage.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/economy/pickups/CollectablesPool.h"
#include "game/economy/pickups/MoneyCollectable.h"
#include "game/foundation/app/Application.h"
#include "game/foundation/app/GameStartedAwaiter.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/screens/gamewindows/FloorDesignWindow.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace economytest {

namespace fs = std::filesystem;
using namespace game;

// The shipped game in this process: building level 1's first wall throws pooled money around it,
// listed by its stage, and the level reset leaves the pool whole again.
TEST(LevelOneWallDrops, BuildingTheWallScattersPooledMoneyThatTheResetTakesBack) {
    // The process id keeps test processes running side by side out of each other's folder, and the
    // removal below clears what an earlier process with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("storeyline-drops-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Files::SetPersistentDataPath(dir);
    engine::Prefs::DeleteAll();
    engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    // The resource cache is shared by the whole process, so entries loaded by earlier tests are
    // dropped along with the change of root.
    engine::Resources::ClearCache();
    {
        // Declared before the application, so the application is destroyed first and its world is
        // still there meanwhile.
        engine::World world;
        Application app;
        // A player who consented before: the start does not wait at the consent pop-up.
        engine::Prefs::SetString("cons", "1");
        app.Start(world);
        bool started = false;
        app.container().Resolve<IGameStartedAwaiter>().ExecuteAfterGameStarted([&] { started = true; });
        // Waits at most 120 steps, two simulated seconds, and stops as soon as the start is
        // reported.
        for (int i = 0; i < 120 && !started; ++i) world.Step(1.f / 60);
        ASSERT_TRUE(started);
        auto& bus = app.container().Resolve<engine::di::SignalBus>();
        bus.Fire<SwitchingToGame>();
        for (int i = 0; i < 10; ++i) world.Step(1.f / 60);

        LevelArea* area = app.container().Resolve<IProvider<LevelInstanceParent>>().Instance()->Level();
        ASSERT_NE(area, nullptr);
        // The ground floor is bought and given its first design, which opens with its walls.
        auto* building = world.FindObjectOfType<MultiStoreyBuilding>();
        ASSERT_NE(building, nullptr);
        ASSERT_EQ(building->LevelBases.size(), 1u) << "started as the player stands on the site";
        building->LevelBases[0]->BuyingZone->CompleteBuy();
        auto* designs = world.FindObjectOfType<FloorDesignWindow>();
        ASSERT_NE(designs, nullptr);
        ASSERT_FALSE(designs->DesignViews().empty());
        designs->DesignViews()[0]->Select();
        world.Step(1.f / 60);
        Stage* walls = nullptr;
        ISection* wall = nullptr;
        // Keeps the first unfinished wall section of an activated stage. Both pointers are set
        // together, so the stage is the one that owns the section, and the later checks on its
        // list rely on that.
        for (auto* stage : world.FindObjectsOfType<Stage>())
            for (auto* section : stage->UnfinishedSections())
                if (!wall && stage->Activated && section->Type() == EDropSource::Wall) {
                    walls = stage;
                    wall = section;
                }
        ASSERT_NE(wall, nullptr) << "level 1 opens with a wall to build";

        auto& pool = app.container().Resolve<CollectablesPool>();
        auto* money = pool.Find(CollectableId::Of(DropType::Money));
        ASSERT_NE(money, nullptr);
        const int freeAtStart = money->NumInactive();
        EXPECT_GT(freeAtStart, 0) << "refilled when the game scene loaded";

        engine::Transform& builder = area->Player->transform();
        // The guard turns a wall that never completes into a failed assertion instead of an
        // endless loop.
        for (int guard = 0; !wall->Completed() && guard < 50; ++guard) {
            wall->ProcessSegment(builder);
            world.Step(1.f / 60);
        }
        ASSERT_TRUE(wall->Completed());
        // One simulated second for the thrown money to land, since the colliders are expected to
        // be enabled again below.
        for (int i = 0; i < 60; ++i) world.Step(1.f / 60);

        auto thrown = world.FindObjectsOfType<MoneyCollectable>();
        ASSERT_EQ(static_cast<int>(thrown.size()), wall->SegmentsCount()) << "one pick-up per built segment";
        EXPECT_EQ(money->NumActive(), wall->SegmentsCount());
        EXPECT_EQ(walls->Collectables.size(), thrown.size());
        for (auto* c : thrown) {
            EXPECT_TRUE(c->transform().IsChildOf(walls->transform()));
            EXPECT_TRUE(c->ColliderOf()->enabled()) << "landed and collectable";
            EXPECT_GE(c->Count(), 1);
        }

        bus.Fire<LevelRestarting>();
        for (int i = 0; i < 30; ++i) world.Step(1.f / 60);
        EXPECT_TRUE(world.FindObjectsOfType<MoneyCollectable>().empty()) << "nothing of the old level lies about";
        EXPECT_EQ(money->NumActive(), 0);
        // Compared with the configured initial size, so both a lost item and one left over from
        // growth would show.
        EXPECT_EQ(money->NumInactive(), app.container()
                                            .Resolve<CollectablesPoolSettings>()
                                            .Find(CollectableId::Of(DropType::Money))
                                            ->memoryPoolSettings.InitialSize);
    }
    // Runs after the inner block has destroyed the application and the world, so nothing they
    // write while closing is left behind.
    engine::Prefs::DeleteAll();
    fs::remove_all(dir);
}

}  // namespace economytest
