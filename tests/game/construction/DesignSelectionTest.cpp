/*
 * Follows a spot that is bought and then given one of several designs, through its purchase, its
 * saving and restoring, and the income that depends on the chosen design. MakeSpot builds the
 * variants, the gate, the selection and its saver. A purchase is played by completing the zone and
 * then calling OnBought, a restart by handing a saved state to the saver and stepping one frame.
 * Waits and cooldowns are moved on with Tick. The income tests build on the same fixture and put
 * the spot and an income source under one registry.
 */
#include "BuyingZoneFixture.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/Log.h"
#include "game/construction/design/DesignSelection.h"
#include "game/construction/design/DesignSelectionSaver.h"
#include "game/construction/design/PassiveIncome.h"
#include "game/construction/design/PassiveIncomeView.h"
#include "game/construction/zones/KeysBuyZoneContainer.h"
#include "game/economy/keyzones/KeysZone.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/screens/gamewindows/DesignSelectionWindow.h"
#include "game/ui/windows/IUIFactory.h"

namespace {

using namespace game;

// Opens a bare window object; the test then clicks for the player by raising the window's choice.
struct WindowsStandIn : IUIFactory {
    std::vector<Window*> OpenedWindows() const override { return opened; }
    Window* CreateWindowNamed(const std::string& name, UIRootType, bool,
                              const std::function<Window*(engine::GameObject&)>&) override {
        // Counted before the name is looked at, so a count of zero means that no window of any
        // name was asked for.
        ++requests;
        if (name != "DesignSelectionWindow") return nullptr;
        auto* go = engine::GameObject::Create(name);
        auto* w = go->AddComponent<DesignSelectionWindow>();
        opened.push_back(w);
        return w;
    }
    std::vector<Window*> opened;
    int requests = 0;
};

// Records each selected design, each activation and each save request, so a test can tell a fresh
// choice from a quiet restore.
class DesignSelectionTest : public unittest::BuyingZoneFixture {
protected:
    DesignSelectionTest() {
        container.Bind<IUIFactory>().FromInstance(static_cast<IUIFactory&>(windows));
        container.Bind<IProvider<LevelInstanceParent>>().FromInstance(
            static_cast<IProvider<LevelInstanceParent>&>(noLevelHost));
        auto& bus = container.Resolve<engine::di::SignalBus>();
        // The signals are declared before the subscriptions below are made on them.
        bus.DeclareSignal<DesignVariantSelected>();
        bus.DeclareSignal<LevelSaveableUpdated>();
        connections += bus.Subscribe<DesignVariantSelected>([this](DesignVariantSelected& s) { fired.push_back(s.Design); });
        connections += bus.Subscribe<LevelSaveableUpdated>([this] { ++saves; });
    }

    // A spot with its variants (money rewards as given) behind a keys gate and a money zone of 100.
    DesignSelection* MakeSpot(std::vector<int> rewards) {
        // A second call points the members at the new spot but does not remove the old one. The
        // recorded designs, activations, saves and wallet carry on, which the reload tests rely
        // on.
        spot = engine::GameObject::Create("spot");
        for (size_t i = 0; i < rewards.size(); ++i) {
            auto* v = engine::GameObject::Create("variant" + std::to_string(i), &spot->transform());
            v->AddComponent<DesignVariant>()->MoneyReward = rewards[i];
        }
        auto* pairObject = engine::GameObject::Create("pair", &spot->transform());
        pair = pairObject->AddComponent<KeysBuyZoneContainer>();
        pair->BuyZone = engine::Ref<BuyingZone>(MakeZone(100, 2));
        // The money zone hangs under the pair object, so switching the pair off takes the zone out
        // of play with it.
        zone->gameObject().transform().SetParent(&pairObject->transform());
        selection = container.InstantiateComponent<DesignSelection>(*spot);
        selection->UIFactory = &windows;
        connections += selection->DesignVariantActivated.Subscribe([this] { ++activations; });
        saver = container.InstantiateComponent<DesignSelectionSaver>(*spot);
        saver->keysBuyZone = engine::Ref<KeysBuyZoneContainer>(pair);
        return selection;
    }
    bool Shown(int i) const { return selection->DesignVariants[i]->gameObject().activeSelf(); }
    // Passes the time in separate updates: Tick(0.05f, 3) is three updates of 0.05 s and not one
    // of 0.15 s.
    void Tick(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) timers.Tick(dt, dt);
    }

    WindowsStandIn windows;
    Provider<LevelInstanceParent> noLevelHost;
    engine::GameObject* spot = nullptr;
    KeysBuyZoneContainer* pair = nullptr;
    DesignSelection* selection = nullptr;
    DesignSelectionSaver* saver = nullptr;
    std::vector<int> fired;
    int activations = 0;
    int saves = 0;
};

// With a single variant there is nothing to choose, so buying is enough to show it, announce index
// 0 and save it.
TEST_F(DesignSelectionTest, OneVariantIsShownAtPurchaseWithoutAWindow) {
    MakeSpot({10});
    Frames(1);
    EXPECT_FALSE(Shown(0)) << "variants stay hidden until the spot is bought";
    zone->CompleteBuy();
    selection->OnBought();
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(fired, std::vector<int>{0});
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(windows.requests, 0);
    EXPECT_EQ(saver->Serialize().SelectedDesignIndex, 0);
    EXPECT_TRUE(saver->Serialize().Bought);
}

TEST_F(DesignSelectionTest, TheWindowsChoiceIsShownAndSaved) {
    MakeSpot({10, 20, 30});
    Frames(1);
    zone->CompleteBuy();
    selection->OnBought();
    ASSERT_EQ(windows.opened.size(), 1u);
    auto* window = static_cast<DesignSelectionWindow*>(windows.opened.front());
    // Plays the player's click on the third variant, which should come back as index 2 in the
    // signal and in the save.
    window->DesignSelected.Invoke(selection->DesignVariants[2].Get());
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(0));
    EXPECT_EQ(fired, std::vector<int>{2});
    EXPECT_EQ(selection->SelectedDesignVariant.Get(), selection->DesignVariants[2].Get());
    EXPECT_GE(saves, 1);
    EXPECT_EQ(saver->Serialize().SelectedDesignIndex, 2);
}

TEST_F(DesignSelectionTest, AChosenVariantIsRestoredQuietlyAndItsGateIsGone) {
    MakeSpot({10, 20, 30});
    DesignSelectionState saved;
    saved.Bought = true;
    saved.SelectedDesignIndex = 2;
    saved.BuyingZoneState.PriceRemaining = 0;
    // The fresh zone has taken no ticks, so a 17 in the state serialized below can only come from
    // this record.
    saved.BuyingZoneState.TicksCount = 17;
    saver->Deserialize(saved);
    Frames(1);
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(pair->gameObject().activeSelf());
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(activations, 0);
    // Replaying the level: the fresh zone stands at full price, the record keeps what was paid.
    const DesignSelectionState again = saver->Serialize();
    EXPECT_TRUE(again.Bought);
    EXPECT_EQ(again.BuyingZoneState.PriceRemaining, saved.BuyingZoneState.PriceRemaining);
    EXPECT_EQ(again.BuyingZoneState.TicksCount, saved.BuyingZoneState.TicksCount);

    // An index past the list (a save from another version of the level) never leaves a bought spot
    // bare: the last look stands, with one line naming the field, and is saved as what it is.
    MakeSpot({10, 20});
    // With two variants the valid indices are 0 and 1, so 99 falls back to 1, and 1 is also what
    // gets saved.
    saved.SelectedDesignIndex = 99;
    // Capturing starts after the spot is built, so the single expected error belongs to the
    // restore.
    engine::LogCapture log;
    saver->Deserialize(saved);
    Frames(1);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(selection->SelectedDesignVariant.Get(), selection->DesignVariants[1].Get());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("field 'SelectedDesignIndex' 99"));
    EXPECT_EQ(saver->Serialize().SelectedDesignIndex, 1);
}

TEST_F(DesignSelectionTest, PaidButUnchosenIsRefundedOnceAcrossReloads) {
    MakeSpot({10, 20});
    wallet.balance = 5;
    DesignSelectionState saved;
    saved.Bought = true;
    // Bought with index -1 is the state of a player who paid but left before choosing. The price
    // of 100 goes back on top of the 5 in the wallet, giving 105.
    saved.SelectedDesignIndex = -1;
    saver->Deserialize(saved);
    Frames(1);
    EXPECT_EQ(wallet.balance, 105);
    EXPECT_EQ(zone->PriceRemaining(), 100) << "the spot is for sale again at its full price";
    const DesignSelectionState next = saver->Serialize();
    EXPECT_FALSE(next.Bought);
    EXPECT_GE(saves, 1);

    // The record written after the refund is what the next start reads: no second refund.
    MakeSpot({10, 20});
    // The wallet still holds 105 from the first start, so a second refund would show as 205.
    saver->Deserialize(next);
    Frames(1);
    EXPECT_EQ(wallet.balance, 105);
}

TEST_F(DesignSelectionTest, APurchaseUnderWayResumesAfterAMomentAndAFullyPaidOneIsNotPaidAgain) {
    struct Case {
        int priceRemaining;
        float durationRemaining;
        int ticks;
        bool resumed;
    };
    // In the first row 40 of 100 units are paid, which leaves 60 and 1.2 s of the 2 s. The second
    // row is paid in full and must keep its 100 ticks. The third has paid nothing, so there is
    // nothing to resume.
    for (auto c : {Case{60, 1.2f, 40, true}, Case{0, 0.0f, 100, true}, Case{100, 2.0f, 0, false}}) {
        SCOPED_TRACE(c.ticks);
        MakeSpot({10, 20});
        DesignSelectionState saved;
        saved.BuyingZoneState = {c.priceRemaining, c.durationRemaining, c.ticks};
        saver->Deserialize(saved);
        Frames(1);
        EXPECT_EQ(zone->TicksCount(), 0) << "nothing is resumed before the moment has passed";
        // Three updates make 0.15 s, enough for the delayed resume to happen.
        Tick(0.05f, 3);
        EXPECT_EQ(zone->TicksCount(), c.resumed ? c.ticks : 0);
        EXPECT_EQ(zone->PriceRemaining(), c.resumed ? c.priceRemaining : 100);
    }
}

class DesignableIncomeTest : public DesignSelectionTest {
protected:
    // MakeSpot has to run first, because the spot is moved under the new root here. The fields are
    // filled in right after creation, before the test steps its first frame.
    DesignablePassiveIncome* MakeIncome(float cooldown, int divider) {
        auto* root = engine::GameObject::Create("area");
        registry = root->AddComponent<DesignSelectionRegistry>();
        spot->transform().SetParent(&root->transform());
        auto* pileObject = engine::GameObject::Create("pile", &root->transform());
        auto* income = container.InstantiateComponent<DesignablePassiveIncome>(*pileObject);
        income->registry = engine::Ref<DesignSelectionRegistry>(registry);
        income->cooldown = cooldown;
        income->divider = divider;
        return income;
    }
    DesignSelectionRegistry* registry = nullptr;
};

TEST_F(DesignableIncomeTest, ARestoredChoicePaysItsShareEveryCooldown) {
    MakeSpot({10, 20});
    DesignSelectionState saved;
    saved.Bought = true;
    saved.SelectedDesignIndex = 0;
    saver->Deserialize(saved);
    auto* income = MakeIncome(30, 3);
    Frames(1);
    // The income is the full reward of the chosen variant; the divider of 3 does not change this
    // figure.
    EXPECT_EQ(income->CalculateIncome(), 10);
    EXPECT_TRUE(income->Running()) << "restored spots count without waiting for a new choice";
    std::vector<float> left;
    auto c = income->OnUpdated.Subscribe([&](float s) { left.push_back(s); });
    Tick(10);
    ASSERT_FALSE(left.empty());
    // The event gives the time left: 10 s into a cooldown of 30 s leaves 20.
    EXPECT_FLOAT_EQ(left.back(), 20);
}

TEST_F(DesignableIncomeTest, IdleUntilTheFirstChoiceAndATutorialTimerPaysEarlyOnce) {
    MakeSpot({10, 20});
    auto* income = MakeIncome(30, 3);
    Frames(1);
    EXPECT_FALSE(income->Running());
    zone->CompleteBuy();
    selection->OnBought();
    static_cast<DesignSelectionWindow*>(windows.opened.back())->DesignSelected.Invoke(selection->DesignVariants[1].Get());
    EXPECT_TRUE(income->Running());
    EXPECT_EQ(income->CalculateIncome(), 20);

    // Even with a divider of zero, the end of the early timer must leave the income running.
    income->divider = 0;
    income->StartTutorialTimer(3);
    Tick(3);
    EXPECT_TRUE(income->Running()) << "after the early payment the usual rhythm follows";
    std::vector<float> left;
    auto c = income->OnUpdated.Subscribe([&](float s) { left.push_back(s); });
    Tick(1);
    ASSERT_FALSE(left.empty());
    // One second into the usual cooldown of 30 s leaves 29. Had the 3 s timer started over, 2
    // would be left.
    EXPECT_FLOAT_EQ(left.back(), 29);
}

TEST_F(DesignableIncomeTest, TheViewShowsTheIncomeAndTheClock) {
    MakeSpot({10});
    auto* income = MakeIncome(30, 1);
    Frames(1);
    auto* viewObject = engine::GameObject::Create("view");
    auto* incomeText = engine::GameObject::Create("income", &viewObject->transform())->AddComponent<engine::Text>();
    auto* timeText = engine::GameObject::Create("time", &viewObject->transform())->AddComponent<engine::Text>();
    auto* view = viewObject->AddComponent<PassiveIncomeView>();
    view->passiveIncome = engine::Ref<engine::Component>(income);
    view->incomeText = engine::Ref<engine::Text>(incomeText);
    view->timeText = engine::Ref<engine::Text>(timeText);
    // The only variant is chosen by the purchase itself, so the income is known before the view is
    // asked to show it.
    zone->CompleteBuy();
    selection->OnBought();
    // 75 s is one minute and 15 seconds, shown as 01:15. The argument sets only the clock, while
    // the +10 comes from the income.
    view->Show(75);
    EXPECT_EQ(incomeText->text(), "income: +10");
    EXPECT_EQ(timeText->text(), "01:15");
}

}  // namespace
