#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/construction/flow/LevelArea.h"
#include "game/construction/flow/LevelSegment.h"
#include "game/construction/zones/BuyCompleted.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/construction/zones/KeysBuyZoneContainer.h"
#include "game/economy/drops/IDropSource.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/foundation/app/Application.h"
#include "game/foundation/app/GameStartedAwaiter.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/save/SaveWorker.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/bots/BotLeveling.h"
#include "game/unit/movement/Unit.h"
#include "tests/game/foundation/FreshGameDataTest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace {

using namespace game;

constexpr float kFrame = 1.f / 60;
constexpr int kMain1 = 3;

class BuyingZoneRestart : public FreshGameDataTest {
protected:
    BuyingZoneRestart() : FreshGameDataTest("bought-zone") {}
    void SetUp() override {
        FreshGameDataTest::SetUp();
        engine::Resources::ClearCache();
    }

    // One run of the shipped game in this process, in play on its current level; the run ends with its
    // saves written, as a player closing the game would leave them.
    void Run(const std::function<void(engine::World&, Application&)>& play) {
        engine::World world;
        {
            Application app;
            // A player who consented before: the start does not wait at the consent pop-up.
            engine::Prefs::SetString("cons", "1");
            app.Start(world);
            bool started = false;
            app.container().Resolve<IGameStartedAwaiter>().ExecuteAfterGameStarted([&] { started = true; });
            for (int i = 0; i < 120 && !started; ++i) world.Step(kFrame);
            ASSERT_TRUE(started);
            play(world, app);
            world.Step(kFrame);
            app.container().Resolve<SaveWorker>().WaitIdle();
        }
    }
    static void Seconds(engine::World& world, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) world.Step(kFrame);
    }
    // Main1 in play and its gate.
    static std::pair<LevelArea*, BuyingZone*> Main1Gate(engine::World& world, Application& app) {
        Seconds(world, 0.5f);
        auto* host = app.container().Resolve<IProvider<LevelInstanceParent>>().Instance();
        LevelArea* area = host ? host->Level() : nullptr;
        if (!area || area->gameObject().name() != "Main1") return {nullptr, nullptr};
        for (auto* zone : area->gameObject().GetComponentsInChildren<BuyingZone>(true))
            if (zone->gameObject().name() == "GateBuyingZone") return {area, zone};
        return {area, nullptr};
    }
    static LevelSegment* Step(LevelArea& area, const std::string& name) {
        for (auto* segment : area.gameObject().GetComponentsInChildren<LevelSegment>(true))
            if (segment->gameObject().name() == name) return segment;
        return nullptr;
    }
    // The player walks onto the zone and stands there.
    static void StandOn(engine::World& world, LevelArea& area, BuyingZone& zone) {
        area.Player->transform().SetPosition(zone.transform().position() + engine::Vector3(0, 0.05f, 0));
        Seconds(world, 5);
    }

};

// Main1's gate is paid in full, the game closed and started again: the gate comes back bought, walking
// over its place takes no money and announces no purchase, and its step stays done.
TEST_F(BuyingZoneRestart, AGateBoughtBeforeARestartStaysBought) {
    Run([&](engine::World& world, Application& app) {
        auto& levels = app.container().Resolve<ILevelProvider>();
        levels.MoveTo(kMain1);
        auto& bus = app.container().Resolve<engine::di::SignalBus>();
        bus.Fire<LevelRestarting>();
        auto [area, gate] = Main1Gate(world, app);
        ASSERT_NE(gate, nullptr);
        int completed = 0;
        auto counted = bus.Subscribe<BuyCompleted>([&] { ++completed; });
        auto& money = app.container().Resolve<IInGameCurrencyWallet<MoneyCurrency>>();
        const int before = money.Balance();
        StandOn(world, *area, *gate);
        ASSERT_TRUE(gate->Bought());
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(money.Balance(), before - gate->Price());
        area->Player->transform().SetPosition(area->Player->transform().position() + engine::Vector3(0, 0, 6));
        Seconds(world, 0.5f);
    });

    Run([&](engine::World& world, Application& app) {
        auto& bus = app.container().Resolve<engine::di::SignalBus>();
        bus.Fire<SwitchingToGame>();
        auto [area, gate] = Main1Gate(world, app);
        ASSERT_NE(gate, nullptr);
        EXPECT_TRUE(gate->Bought());
        EXPECT_FALSE(gate->gameObject().activeInHierarchy());
        LevelSegment* step = Step(*area, "SiteStep");
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->Status(), SegmentStatus::Finished);

        int completed = 0, finishTasks = 0, bought = 0;
        auto counted = bus.Subscribe<BuyCompleted>([&] { ++completed; });
        auto tasks = gate->FinishTask.Subscribe([&] { ++finishTasks; });
        auto buys = gate->BuyEvent.AddListener([&](Player*) { ++bought; });
        auto& money = app.container().Resolve<IInGameCurrencyWallet<MoneyCurrency>>();
        const int before = money.Balance();
        StandOn(world, *area, *gate);
        EXPECT_EQ(money.Balance(), before);
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(finishTasks, 0);
        EXPECT_EQ(bought, 0);
        EXPECT_EQ(step->Status(), SegmentStatus::Finished);
    });
}

// Main1's post worker is hired at its zone by the post office: it carries what lies on the newspaper pad
// to the post box, which pays for each paper; after a restart it is back at work, hired.
TEST_F(BuyingZoneRestart, Main1sPostWorkerCarriesThePapersToThePostBoxAndStaysHired) {
    auto postSlot = [](LevelArea& area) -> BotSaveable* {
        for (auto* slot : area.gameObject().GetComponentsInChildren<BotSaveable>(true))
            if (slot->gameObject().name() == "post_WorkerSlot") return slot;
        return nullptr;
    };
    auto stack = [](LevelArea& area, const std::string& name) -> ProductStack* {
        for (auto* s : area.gameObject().GetComponentsInChildren<ProductStack>(true))
            if (s->gameObject().name() == name) return s;
        return nullptr;
    };
    auto paidFor = [](engine::di::SignalBus& bus, int& papers) {
        return bus.Subscribe<DropSourceInvoked>([&papers](const DropSourceInvoked& e) {
            if (e.DropSource && e.DropSource->Type() == EDropSource::Post) ++papers;
        });
    };
    Run([&](engine::World& world, Application& app) {
        app.container().Resolve<ILevelProvider>().MoveTo(kMain1);
        app.container().Resolve<engine::di::SignalBus>().Fire<LevelRestarting>();
        auto [area, gate] = Main1Gate(world, app);
        ASSERT_NE(area, nullptr);
        BotSaveable* slot = postSlot(*area);
        ASSERT_NE(slot, nullptr);
        BuyingZone* hire = slot->keyBuyZone->BuyZone.Get();
        ASSERT_NE(hire, nullptr);
        ASSERT_TRUE(hire->gameObject().activeInHierarchy()) << "the zone is open from the level's start";
        EXPECT_FALSE(slot->bot->gameObject().activeSelf());
        StandOn(world, *area, *hire);
        ASSERT_TRUE(hire->Bought());
        ASSERT_TRUE(slot->bot->gameObject().activeInHierarchy());
        area->Player->transform().SetPosition({-8, 0, 8});  // out of the post office's way

        ProductStack* pad = stack(*area, "NewspaperStack");
        ASSERT_NE(pad, nullptr);
        int papers = 0;
        auto paid = paidFor(app.container().Resolve<engine::di::SignalBus>(), papers);
        // The post car keeps bringing papers of its own; with the builder far off, only the worker
        // can have carried any of them.
        for (int i = 0; i < 4; ++i) pad->AddProductToStack();
        Seconds(world, 30);
        EXPECT_GE(papers, 4) << "the worker carried every paper, and the post box paid for each";
    });

    Run([&](engine::World& world, Application& app) {
        app.container().Resolve<engine::di::SignalBus>().Fire<SwitchingToGame>();
        auto [area, gate] = Main1Gate(world, app);
        ASSERT_NE(area, nullptr);
        BotSaveable* slot = postSlot(*area);
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(slot->bot->gameObject().activeInHierarchy()) << "hired before the restart";
        int papers = 0;
        auto paid = paidFor(app.container().Resolve<engine::di::SignalBus>(), papers);
        stack(*area, "NewspaperStack")->AddProductToStack();
        Seconds(world, 20);
        EXPECT_GE(papers, 1);
    });
}

}  // namespace
