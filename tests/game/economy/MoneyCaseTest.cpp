/*
 * Follows a money case from pick-up to payout, and checks when a case is free and how short money
 * is written. The collected signal runs a command that opens a window through the real factory;
 * the player's choice there ends in the wallet and in a closing signal, which the fixture records.
 * The advert network, income and level are fakes that tests change between steps, and frames have
 * to pass before windows or advert results are read.
 */
#include "tests/game/monetization/AdsFixture.h"
#include "tests/game/monetization/ScriptedAdvertiser.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "game/screens/gamewindows/GiveMoneyCaseRewardCommand.h"
#include "game/economy/moneycase/MoneyCaseRewardProvider.h"
#include "game/economy/moneycase/MoneyCaseView.h"
#include "game/economy/moneycase/TryResetCaseCollectedOnce.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/screens/gamewindows/MoneyCaseWindow.h"
#include "game/ui/windows/UIFactory.h"
#include "game/ui/windows/UIRoot.h"
#include "game/ui/windows/WindowFrameworkBindings.h"
#include "game/abilities/collecting/Bags.h"
#include "game/input/InputSignals.h"

#include <climits>
#include <memory>
#include <optional>

using namespace game;
using adstest::ScriptedAdvertiser;

namespace {

// The income is read on request, so a test can change it at any moment; nothing ticks until the
// test invokes the timer itself.
struct FakeIncome : IPassiveIncome {
    int income = 120;
    engine::Event<float> timer;
    int CalculateIncome() const override { return income; }
    engine::Event<float>& TimerUpdated() override { return timer; }
};

// One number serves as both the current and the reached level, and the moving methods do nothing,
// so the level changes only when a test writes it.
struct AtLevel : ILevelProvider {
    int number = 1;
    int CurrentLevelNumber() const override { return number; }
    int ReachedLevelNumber() const override { return number; }
    std::shared_ptr<const Level> CurrentLevel() const override { return nullptr; }
    void MoveToNext() override {}
    void MoveTo(int) override {}
    void PrepareLevel() override {}
};

// The money-case offer as a picked-up case opens it: the provider on a scripted advert network and a
// passive income of 120 x 3, the real window factory on the shipped window templates.
class MoneyCase : public adstest::AdsFixture {
protected:
    MoneyCase() {
        engine::SetDefaultInjector(&container);
        // The cache is static and outlives a test, so it is cleared here and again in the
        // destructor.
        UIFactory::Cache().clear();
        world.Service<engine::CanvasSystem>().SetScreenSize({1080, 1920});
        bus->DeclareSignal<DisableInput>();
        bus->DeclareSignal<EnableInput>();
        bus->DeclareSignal<MoneyCaseCollected>();
        bus->DeclareSignal<MoneyCaseWindowClosed>();
        DeclareLevelSignals(*bus);
        closed_ = bus->Subscribe<MoneyCaseWindowClosed>(
            [this](const MoneyCaseWindowClosed& c) { closings.push_back(c.AcceptedOffer); });
        settings.RewardFactor = 3;
        settings.FreeReward = 300;
        wallet.Set(1000);
        // Made after the settings are filled in. It resolves the coroutine provider from the
        // container, so the base fixture must have bound that already.
        provider = MakeProvider();
        container.Bind<IMoneyCaseRewardProvider>().FromInstance(*provider);
        container.Bind<ILevelProvider>().FromInstance(levels);
        BindWindowFactory(container);
        BindSignalToCommand<MoneyCaseCollected>(container).To<GiveMoneyCaseRewardCommand>();
        container.Start();
        auto* go = engine::GameObject::Create("LocalRoot");
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>();
        go->AddComponent<UIRoot>()->type = UIRootType::Local;
    }
    ~MoneyCase() override {
        // The injector points at the base fixture's container, which is destroyed right after this
        // body; left in place, it would dangle into the next test.
        engine::SetDefaultInjector(nullptr);
        UIFactory::Cache().clear();
    }

    // A new provider reads the flag from the preference store, as the next run of the game would.
    std::unique_ptr<MoneyCaseRewardProvider> MakeProvider() {
        auto made = std::make_unique<MoneyCaseRewardProvider>(MoneyCaseRewardProvider::Dependencies{
            adverts, settings, wallet, *bus, container.Resolve<ICoroutineProvider>(),
            [this]() -> IPassiveIncome* { return hasIncome ? &income : nullptr; }});
        made->Initialize();
        return made;
    }

    MoneyCaseWindow* OpenWindow() {
        // Looks at the last opened window only, and gives null both when none is open and when
        // that one is of another type.
        auto open = container.Resolve<IUIFactory>().OpenedWindows();
        return open.empty() ? nullptr : dynamic_cast<MoneyCaseWindow*>(open.back());
    }
    int OpenCount() { return static_cast<int>(container.Resolve<IUIFactory>().OpenedWindows().size()); }
    MoneyCaseWindow* PickUpCase() {
        bus->Fire(MoneyCaseCollected{});
        // The window is not expected to be there as soon as the signal is fired; a few frames let
        // it open.
        Frames(3);
        return OpenWindow();
    }

    ScriptedAdvertiser adverts;
    MoneyCaseRewardSettings settings;
    MoneyWallet wallet;
    FakeIncome income;
    bool hasIncome = true;
    AtLevel levels;
    // Declared after the fakes and settings it is built from, so it is destroyed before them.
    std::unique_ptr<MoneyCaseRewardProvider> provider;
    std::vector<bool> closings;

private:
    // Declared after the closings list its callback appends to, so the subscription ends before
    // the list does.
    engine::Connection closed_;
};

TEST_F(MoneyCase, RewardIsPaidOnlyForARewardingAdvertResult) {
    for (const auto& c : adstest::kRewardedAdvertCases) {
        // Each row starts again from 1000, so a rewarded one ends at 1000 + 120 x 3 = 1360
        // whatever the row before it paid.
        wallet.Set(1000);
        adverts.available = c.available;
        adverts.answer = c.result;
        adverts.shown.clear();
        auto got = provider->WatchAdToGetReward();
        Frames(2);
        ASSERT_TRUE(got.ready()) << c.what;
        EXPECT_EQ(got.value(), c.rewarded) << c.what;
        EXPECT_EQ(wallet.Balance(), c.rewarded ? 1360 : 1000) << c.what;
        EXPECT_EQ(adverts.shown, c.available ? std::vector<std::string>{"MoneyCase"} : std::vector<std::string>{})
            << c.what << ": an advert that is not there is not asked for";
    }
}

TEST_F(MoneyCase, RewardIsWorthTheIncomeWhenTheAdvertEnds) {
    // Without an answer the scripted advert stays open until the test completes its pending
    // result.
    adverts.answer.reset();
    auto got = provider->WatchAdToGetReward();
    Frames(2);
    EXPECT_FALSE(got.ready()) << "still watching";
    income.income = 200;
    adverts.pending.Set(AdWatchResult::Watched);
    Frames(2);
    EXPECT_TRUE(got.value());
    // 1000 + 200 x 3. The income at the start of the advert would have given 1360, so the reward
    // is worked out when the advert ends.
    EXPECT_EQ(wallet.Balance(), 1600);

    income.income = INT_MAX;
    // Three times this income does not fit an int, so the result is held at the top.
    EXPECT_EQ(provider->CalculateReward(), INT_MAX) << "a huge income offers the most money holds, not a wrap";
    hasIncome = false;
    EXPECT_EQ(provider->CalculateReward(), 0);
    EXPECT_FALSE(provider->Ready());
}

TEST_F(MoneyCase, FirstCaseIsFreeAndTheNextOnesCostAnAdvert) {
    EXPECT_FALSE(provider->CaseCollectedOnce()) << "a fresh install";
    auto* window = PickUpCase();
    ASSERT_NE(dynamic_cast<FreeMoneyCaseWindow*>(window), nullptr) << "the first case is free";
    EXPECT_TRUE(provider->CaseCollectedOnce());
    // The fixed free reward, not the 120 x 3 = 360 that the income would give.
    EXPECT_EQ(window->rewardText->text(), "$300");
    PickUpCase();
    EXPECT_EQ(OpenCount(), 1) << "a case picked up while its offer is open opens no second one";

    window->acceptButton->Click();
    // The second click must not pay again, which would leave 1600 instead of 1300.
    window->acceptButton->Click();
    Frames(20);
    EXPECT_EQ(wallet.Balance(), 1300) << "the free amount, once, without an advert";
    EXPECT_TRUE(adverts.shown.empty());
    EXPECT_EQ(closings, std::vector<bool>{true});
    EXPECT_EQ(OpenCount(), 0);

    EXPECT_TRUE(MakeProvider()->CaseCollectedOnce()) << "the flag outlives the run";
    window = PickUpCase();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(dynamic_cast<FreeMoneyCaseWindow*>(window), nullptr) << "later cases offer money for an advert";
    EXPECT_EQ(window->rewardText->text(), "$360");
    PickUpCase();
    EXPECT_EQ(OpenCount(), 1);

    // The offer is accepted here, yet the closing signal reports false: it tells whether the
    // reward was earned, not which button was pressed.
    adverts.answer = AdWatchResult::Closed;
    window->acceptButton->Click();
    Frames(20);
    EXPECT_EQ(wallet.Balance(), 1300) << "a closed advert pays nothing";
    EXPECT_EQ(closings, (std::vector<bool>{true, false}));

    window = PickUpCase();
    ASSERT_NE(window, nullptr);
    adverts.answer = AdWatchResult::Watched;
    window->acceptButton->Click();
    Frames(20);
    // 1300 + 360. The closed advert before it added nothing.
    EXPECT_EQ(wallet.Balance(), 1660);
    EXPECT_EQ(closings, (std::vector<bool>{true, false, true}));

    window = PickUpCase();
    ASSERT_NE(window, nullptr);
    window->declineButton->Click();
    Frames(20);
    EXPECT_EQ(wallet.Balance(), 1660);
    // The two are the closed and the watched advert; neither the free case nor the declined one
    // adds to the list.
    EXPECT_EQ(adverts.shown.size(), 2u) << "declining shows no advert";

    hasIncome = false;
    EXPECT_EQ(PickUpCase(), nullptr) << "no income: no advert offered for nothing";
}

TEST_F(MoneyCase, OnlyReachingLevelTwoMakesTheNextCaseFreeAgain) {
    // The level number as the completing and restarting chains leave it.
    struct Case {
        int levelNumber;
        bool reset;
    } cases[] = {{1, false}, {2, true}, {3, false}, {12, false}};
    for (const auto& c : cases) {
        // Set again for every row, because the level 2 row clears it and the later rows must show
        // that they leave it alone.
        provider->SetCaseCollectedOnce(true);
        levels.number = c.levelNumber;
        TryResetCaseCollectedOnce reset;
        // The command's dependencies are assigned by hand, so it runs without the container or a
        // signal.
        reset.LevelProvider = &levels;
        reset.RewardProvider = provider.get();
        reset.Execute();
        EXPECT_EQ(provider->CaseCollectedOnce(), !c.reset) << "level " << c.levelNumber;
    }
}

TEST_F(MoneyCase, CaseAppearsOnceTheIncomePays) {
    income.income = 0;
    auto* dropper = engine::GameObject::Create("Dropper");
    // Starts switched off, so that finding it active later can only be the view's doing.
    dropper->SetActive(false);
    auto* view = engine::GameObject::Create("MoneyCaseView")->AddComponent<MoneyCaseView>();
    view->RewardProvider = provider.get();
    view->dropper = engine::Ref<engine::GameObject>(dropper);
    bus->Fire(LevelReadyToStart{});
    Frames(2);
    income.timer.Invoke(5);
    EXPECT_FALSE(dropper->activeSelf()) << "no income, no case";

    // No new level signal is fired: the next tick alone must notice that the income now pays.
    income.income = 10;
    income.timer.Invoke(4);
    EXPECT_TRUE(dropper->activeSelf());

    // A level started later follows its own income, not the old one.
    hasIncome = false;
    bus->Fire(LevelReadyToStart{});
    dropper->SetActive(false);
    int raised = 0;
    auto c = provider->OnReady().Subscribe([&] { ++raised; });
    // This is the timer of the earlier income, which still exists. Silence shows that the provider
    // let go of it when the new level began without an income.
    income.timer.Invoke(3);
    EXPECT_EQ(raised, 0);
}

// One decimal is kept by cutting, not rounding: 1250 gives 1.2K, and 999999 stays 999.9K instead
// of turning into 1000K. A zero decimal is dropped, and a negative amount is shortened by its size
// and keeps its sign.
TEST(ShortMoney, CountersForm) {
    struct Case {
        int amount;
        const char* shown;
    } cases[] = {{0, "0"},           {950, "950"},      {1000, "1K"},      {1250, "1.2K"},
                 {999999, "999.9K"}, {3400000, "3.4M"}, {INT_MAX, "2.1B"}, {-1500, "-1.5K"}};
    for (const auto& c : cases) EXPECT_EQ(ShortMoney(c.amount), c.shown) << c.amount;
}

}  // namespace
