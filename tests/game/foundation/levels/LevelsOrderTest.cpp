/*
 * Checks how a level number is turned into a level design, and whether the shipped designs build
 * into complete areas. The LevelsOrderTest cases work mostly on small orders made in memory and
 * read the reports back through a LogCapture. The ShippedLevelsTest cases run on the real
 * resources: one fills a container with the bindings the areas need, then creates each listed area
 * and inspects its object tree. The resource root and cache outlive a single test, so the case
 * that redirects them points them back, and the fixture sets both again before its own cases.
 */
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "tests/game/economy/MoneyCaseRewardsStandIn.h"
#include "tests/game/economy/PermanentBoostersStandIn.h"
#include "game/construction/zones/KeysBuyZoneContainer.h"
#include "game/activities/ActivityBindings.h"
#include "game/foundation/activators/ComponentsFactory.h"
#include "game/modules/ConstructionInstallers.h"
#include "game/residents/resident/ResidentBindings.h"
#include "game/rewards/drops/DropSystemBindings.h"
#include "game/economy/shop/HearthwickShopInstaller.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/foundation/pools/ParticlesPool.h"
#include "game/foundation/pools/PoolBinding.h"
#include "game/modules/SettingsInstaller.h"
#include "game/foundation/pools/PoolsInstaller.h"
#include "game/foundation/values/UtilsInstaller.h"
#include "game/foundation/levels/Level.h"
#include "game/construction/flow/LevelArea.h"
#include "game/construction/flow/LevelCompletingZone.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/levels/LevelsOrder.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/ui/windows/WindowFrameworkBindings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

using game::LevelConfig;
using game::LevelOrderType;
using game::LevelsOrder;

LevelConfig OrderDesign(std::string name) { return LevelConfig{name, engine::TemplateRef{"Levels/" + name}}; }

// Levels 1 and 2 are the tutorials, 3 to 5 the main levels, and 6 is the first number past the
// end, where the two flags start to matter.
LevelsOrder TwoTutorialsThreeMains(bool cycling, bool random) {
    LevelsOrder order;
    order.CyclingEnabled = cycling;
    order.RandomEnabled = random;
    order.TutorialLevels = {OrderDesign("T1"), OrderDesign("T2")};
    order.MainLevels = {OrderDesign("M1"), OrderDesign("M2"), OrderDesign("M3")};
    return order;
}

// One lookup and its expected result; id is compared with both the design's Name and the reported
// LevelId.
struct OrderCase {
    bool cycling;
    int level;
    const char* id;
    LevelOrderType type;
};

// With cycling, a number past the end wraps over the main levels alone: level 100 is 97 places
// after level 3, and 97 % 3 = 1 gives M2. Without cycling the last main level repeats, so 6 and
// 100 both give M3 and still count as Main.
TEST(LevelsOrderTest, MapsLevelNumbersToTutorialMainAndPastTheEnd) {
    const OrderCase cases[] = {
        {false, 1, "T1", LevelOrderType::Tutorial}, {false, 2, "T2", LevelOrderType::Tutorial},
        {false, 3, "M1", LevelOrderType::Main},     {false, 5, "M3", LevelOrderType::Main},
        {false, 6, "M3", LevelOrderType::Main},     {false, 100, "M3", LevelOrderType::Main},
        {true, 5, "M3", LevelOrderType::Main},      {true, 6, "M1", LevelOrderType::Looped},
        {true, 7, "M2", LevelOrderType::Looped},    {true, 8, "M3", LevelOrderType::Looped},
        {true, 9, "M1", LevelOrderType::Looped},    {true, 100, "M2", LevelOrderType::Looped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("cycling " + std::to_string(c.cycling) + ", level " + std::to_string(c.level));
        auto order = TwoTutorialsThreeMains(c.cycling, false);
        auto got = order.GetLevelConfig(c.level);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->first.Name, c.id);
        EXPECT_EQ(got->second.LevelId, c.id);
        EXPECT_EQ(got->second.Type, c.type);
        EXPECT_EQ(got->second.IsTutorial(), c.type == LevelOrderType::Tutorial);
    }
}

TEST(LevelsOrderTest, RandomWinsOverCyclingAndDrawsOnlyMainLevels) {
    // A fixed seed makes the draws the same on each run, so the check that 200 of them reach all
    // three main levels cannot fail by chance.
    engine::Random::Seed(7);
    auto order = TwoTutorialsThreeMains(true, true);
    EXPECT_EQ(order.GetLevelConfig(4)->second.Type, LevelOrderType::Main);  // still inside the main list
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        // Level 6 is the first one past the end. Cycling is on as well and would give M1 as
        // Looped, so the Randomized type shows which flag wins.
        auto got = order.GetLevelConfig(6);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->second.Type, LevelOrderType::Randomized);
        seen.insert(got->first.Name);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"M1", "M2", "M3"}));
}

// With one tutorial and no main levels, level 2 is already past the end. There is nothing to wrap
// over or draw from, so the lookup must give an empty result instead of indexing an empty list.
TEST(LevelsOrderTest, AnOrderWithoutMainLevelsIsReportedAndBuildsNoLevelPastTheTutorial) {
    engine::LogCapture log;
    LevelsOrder order;
    order.CyclingEnabled = true;
    order.TutorialLevels = {OrderDesign("T1")};
    EXPECT_FALSE(order.Validate("Configs/Broken"));
    EXPECT_TRUE(log.Contains("Configs/Broken"));
    EXPECT_TRUE(log.Contains("MainLevels"));

    EXPECT_TRUE(order.GetLevelConfig(1).has_value());
    // Cycling stays on throughout, so the first pass takes the cycling case and the second the
    // random one.
    for (bool random : {false, true}) {
        order.RandomEnabled = random;
        // Drops the reports of Validate and of the previous pass, so the count of one belongs to
        // this single lookup.
        log.Clear();
        EXPECT_FALSE(order.GetLevelConfig(2).has_value());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    }

    // The builder passes the empty lookup on as a null level, while the tutorial in the same order
    // still builds.
    game::PrefabLevelBuilder builder(order);
    EXPECT_EQ(builder.BuildLevel(3), nullptr);
    EXPECT_NE(builder.BuildLevel(1), nullptr);
}

TEST(LevelsOrderTest, ABrokenOrderIsReportedAsItLoads) {
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    auto root = std::filesystem::temp_directory_path() / ("storeyline-order-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Configs");
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before Load reads it.
    std::ofstream(root / "Configs" / "LevelsOrder.json") << R"({"TutorialLevels": [{"Name": "T1", "LevelArea": "Levels/T1"}], "MainLevels": []})";
    engine::Resources::SetRoot(root);
    // Without this, an order cached from the shipped resources could be returned in place of the
    // broken one. The same holds in reverse after the root is put back below.
    engine::Resources::ClearCache();
    engine::LogCapture log;
    // Load still returns the broken order; the fault shows up only in the log, which names the
    // resource path and the empty list.
    auto order = LevelsOrder::Load();
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(log.Contains("Configs/LevelsOrder"));
    EXPECT_TRUE(log.Contains("no MainLevels"));
    engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    engine::Resources::ClearCache();
    std::filesystem::remove_all(root);
}

TEST(LevelsOrderTest, ALevelWithoutAnAreaTemplateFailsValidation) {
    engine::LogCapture log;
    auto order = TwoTutorialsThreeMains(false, false);
    // Empties the template of M2. The report counts from zero within its own list, hence
    // MainLevels[1] and not level 4.
    order.MainLevels[1].LevelArea = {};
    EXPECT_FALSE(order.Validate("Configs/LevelsOrder"));
    EXPECT_TRUE(log.Contains("MainLevels[1]"));
}

class ShippedLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        engine::Resources::ClearCache();
    }
};

// The shipped order reads its designs from their own assets, each naming an area that builds with a
// LevelArea on its root, ground and a completion zone.
TEST_F(ShippedLevelsTest, ShippedOrderIsValidAndEveryAreaBuilds) {
    // Opened before loading, so the error count at the end covers the load, the bindings and the
    // building of all the areas.
    engine::LogCapture log;
    auto order = LevelsOrder::Load();
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(order->Validate(LevelsOrder::DefaultPath));
    // The sizes are asserted, not just expected, because the next lines index into the list.
    // Adding or removing a shipped level means changing these counts.
    ASSERT_EQ(order->TutorialLevels.size(), 2u);
    ASSERT_EQ(order->MainLevels.size(), 4u);
    EXPECT_EQ(order->TutorialLevels[0].Name, "Tutorial1");

    engine::World world;
    engine::di::Container container;
    engine::di::InstallSignalBus(container);
    // The bus has to be installed before it can be resolved, and the level signals are declared on
    // it before any area is created.
    game::DeclareLevelSignals(container.Resolve<engine::di::SignalBus>());
    // The building sections in the areas are injected with the construction services.
    game::UtilsInstaller().Install(container);
    game::SettingsInstaller().Install(container);
    game::PoolsInstaller().Install(container);
    game::AnimationsInstaller().Install(container);
    // The player's bags pay into the wallets.
    game::HearthwickShopInstaller().Install(container);
    // The budget droppers in the areas pay through the drop system.
    game::BindDropSystem(container);
    // OrderDesign spots' income looks its registry up on the level host.
    container
        .BindInterfacesTo<game::Provider<game::LevelInstanceParent>, game::IProvider<game::LevelInstanceParent>,
                          game::IRegistry<game::LevelInstanceParent>>()
        .AsSingle();
    unittest::MoneyCaseRewardsStandIn moneyCases;
    container.Bind<game::IMoneyCaseRewardProvider>().FromInstance(moneyCases);
    // The player's boosters read the permanent ones and show their countdown in the windows.
    unittest::PermanentBoostersStandIn boosters;
    container.Bind<game::IPermanentBoostersSystem>().FromInstance(boosters);
    game::BindWindowFactory(container);
    // The residents' lifetimes make their residents through the resident factory.
    game::BindResidentFactory(container);
    // The car park's chargers build their upgrade zones through the keys-and-money zone factory.
    container.Bind<game::KeyBuyZoneFactory>()
        .FromMethod([](engine::di::Container& cc) { return std::make_shared<game::KeyBuyZoneFactory>(cc); })
        .AsSingle();
    // The pool's ring stack makes its rings through the ring factory.
    game::BindSwimmingCircleFactory(container);
    // A vehicle's way in adds its rider's components through the components factory.
    container.Bind<game::IComponentsFactory>().To<game::ComponentsFactory>().AsSingle();
    game::LevelAreaFactory factory(container);
    auto* host = engine::GameObject::Create("LevelHost");
    // The areas are all built under one host and none is destroyed between passes, so they also
    // have to get along in one world.
    for (const auto* list : {&order->TutorialLevels, &order->MainLevels})
        for (const auto& config : *list) {
            SCOPED_TRACE(config.Name);
            auto* area = dynamic_cast<game::LevelArea*>(factory.Create(config.LevelArea, &host->transform()));
            ASSERT_NE(area, nullptr);
            EXPECT_NE(area->Registry(), nullptr);
            // The true argument includes inactive objects. The zone starts hidden, so a search of
            // active objects alone would miss it.
            EXPECT_NE(area->gameObject().GetComponentInChildren<game::LevelCompletingZone>(true), nullptr);
            // Every level is a building site whose completion zone waits, hidden, to be revealed.
            EXPECT_NE(area->Building.Get(), nullptr);
            auto* appearance = area->gameObject().GetComponentInChildren<game::LevelCompletingZoneAppearance>(true);
            ASSERT_NE(appearance, nullptr);
            ASSERT_NE(appearance->levelCompletingZone.Get(), nullptr);
            EXPECT_FALSE(appearance->levelCompletingZone->gameObject().activeSelf());
            EXPECT_NE(appearance->moveAnimation.Get(), nullptr);
            // A site that pays rent is found as the area's passive income, which brings out its money case.
            bool pays = false;
            for (auto* component : area->gameObject().GetComponentsInChildren<engine::Component>(true))
                pays = pays || dynamic_cast<game::IPassiveIncome*>(component) != nullptr;
            // Checked both ways: an area with a paying component must report an income, and one
            // without must report none.
            EXPECT_EQ(area->Income() != nullptr, pays);
            EXPECT_NE(area->transform().Find("Ground"), nullptr);
            // Saved states are filed under these ids: each present, unique in its area, name "_" GUID.
            std::set<std::string> ids;
            for (auto* saveable : area->gameObject().GetComponentsInChildren<game::ILevelSaveable>(true)) {
                const std::string& id = saveable->Id();
                // The whole id must match, with lowercase hex digits in groups of 8, 4, 4, 4 and
                // 12 after the underscore; an empty id or an uppercase GUID fails.
                EXPECT_TRUE(std::regex_match(id, std::regex(R"(.+_[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})")))
                    << "id \"" << id << "\"";
                // insert gives false in second when the id is already in the set. The set is made
                // anew for each area, so two areas may share an id.
                EXPECT_TRUE(ids.insert(id).second) << "duplicate id " << id;
            }
        }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ShippedLevelsTest, AMissingAreaTemplateIsReportedAndLeavesTheHostEmpty) {
    engine::World world;
    engine::di::Container container;
    engine::di::InstallSignalBus(container);
    game::LevelAreaFactory factory(container);
    auto* host = engine::GameObject::Create("LevelHost")->AddComponent<game::LevelInstanceParent>();
    // The host is handed its factory directly, since it is added as a plain component here and not
    // made through the container.
    host->LevelAreaFactory = &factory;
    engine::LogCapture log;
    host->CreateLevel(LevelConfig{"Gone", engine::TemplateRef{"Levels/NoSuchArea"}});
    EXPECT_EQ(host->Level(), nullptr);
    EXPECT_TRUE(log.Contains("Levels/NoSuchArea"));
    // A design with no template at all is a separate case from one whose template cannot be found,
    // and it has its own message.
    host->CreateLevel(LevelConfig{"Empty", {}});
    EXPECT_EQ(host->Level(), nullptr);
    EXPECT_TRUE(log.Contains("names no LevelArea"));
}

}  // namespace
