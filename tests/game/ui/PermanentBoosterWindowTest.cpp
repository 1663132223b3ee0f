/*
 * Takes a level-up through the game's own bindings to the window that offers permanent boosters,
 * and checks the level bar fed by the same system. Gained experience raises the player's level,
 * the level-up queues a choice, and the window queue opens it some frames later. Pressing an offer
 * marks it; the select button then takes it, which raises that booster's level, fires
 * PermanentBoosterSelected and closes the window. Rerolls and the advert after a choice go through
 * the placeholder advert backend. Tests write the leveling save first, so that one experience
 * signal has a known result.
 */
#include "tests/game/monetization/AdsFixture.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/construction/building/BuildingSignals.h"
#include "game/construction/digging/DigGround.h"
#include "game/economy/boosters/PermanentBoostersBindings.h"
#include "game/economy/boosters/PermanentBoostersSystem.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/rewards/leveling/PlayerLevelingBindings.h"
#include "game/rewards/leveling/PlayerLevelingSystem.h"
#include "game/modules/ConstructionInstallers.h"
#include "game/construction/zones/BuyCompleted.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/modules/SettingsInstaller.h"
#include "game/modules/SystemsInstaller.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/modules/GameAdsInstaller.h"
#include "game/screens/gamewindows/PermanentBoostersWindow.h"
#include "game/screens/gamewindows/PlayerLevelingWindow.h"
#include "game/ui/windows/QueuedWindowFactory.h"
#include "game/ui/windows/UIFactory.h"
#include "game/screens/gamewindows/WindowViewsBindings.h"
#include "game/ui/windows/WindowFrameworkBindings.h"
#include "game/input/InputSignals.h"
#include "game/unit/player/PlayerSignals.h"

#include <algorithm>
#include <memory>

using namespace game;
using T = PermanentBoosterType;

namespace {

// Drops requests to save: the tests work on the savers' data in memory and need no saving to
// happen.
struct NoSaves : ISaveScheduler {
    void ScheduleSave() override {}
};
// Always answers 5 and has no level object. This is the level of the game, separate from the
// player level that LevelUpFrom sets.
struct AtLevelFive : ILevelProvider {
    int CurrentLevelNumber() const override { return 5; }
    std::shared_ptr<const Level> CurrentLevel() const override { return nullptr; }
    void MoveToNext() override {}
    void MoveTo(int) override {}
    void PrepareLevel() override {}
};

// The choice window as the game opens it: the systems module's bindings and level-up chain, the window
// queue, the shipped window and view templates and offers, and the placeholder advert backend.
class PermanentBoosterWindow : public adstest::AdsFixture {
protected:
    // The steps go from signals to bindings, then the installers, then Install, and only after
    // that are the savers, the system and the settings resolved. A new binding or signal belongs
    // before Install.
    PermanentBoosterWindow() {
        // The default injector and the UIFactory cache are shared by the whole process, so they
        // are set up here and reset in the destructor. Otherwise a later test could be handed this
        // fixture's container or what it had cached.
        engine::SetDefaultInjector(&container);
        UIFactory::Cache().clear();
        // A fixed screen size gives the finger test the same rectangles to tap on each run.
        world.Service<engine::CanvasSystem>().SetScreenSize({1080, 1920});
        bus->DeclareSignal<DisableInput>();
        bus->DeclareSignal<EnableInput>();
        // Declared by the player's module in the game; experience is earned from them.
        bus->DeclareSignal<PlayerCompletedSection>();
        bus->DeclareSignal<PlayerVacuumedBall>();
        bus->DeclareSignal<PlayerChargedCar>();
        bus->DeclareSignal<PlayerDroppedGarbageBag>();
        bus->DeclareSignal<DigGround>();
        bus->DeclareSignal<PlayerCollectedSwimmingCircle>();
        bus->DeclareSignal<PlayerPutProduct>();
        // Residents pay keys for every finished floor.
        bus->DeclareSignal<BuildingLevelCompleted>();
        // The other advert moments, declared by the main module in the game.
        bus->DeclareSignal<CollectedFromCollectablePalette>();
        bus->DeclareSignal<BuyCompleted>();
        container.Bind<IInGameCurrencyWallet<KeysCurrency>>().FromInstance(
            static_cast<IInGameCurrencyWallet<KeysCurrency>&>(keys));
        container.Bind<ISaveableRegistry>().To<SaveableRegistry>().AsSingle();
        container.Bind<ISaveScheduler>().FromInstance(saves);
        BindWindowFactory(container);
        BindQueuedWindowFactory(container);
        BindWindowViewsFactories(container);
        container.Bind<ILevelProvider>().FromInstance(levels);
        SettingsInstaller().Install(container);
        AnimationsInstaller().Install(container);
        SystemsInstaller systems;
        systems.Install(container);
        GameAdsInstaller adverts;
        adverts.Install(container);
        BindPlayerLevelingSaver(container);
        BindPermanentBoostersSaver(container);
        Install();
        // Gives the savers their starting data. It has to come before LevelUpFrom or
        // PlayerLevelBar writes to the leveling save, or their values would be at risk of being
        // replaced.
        container.Resolve<PlayerLevelingSaver>().PrepareInitial();
        container.Resolve<PermanentBoostersSaver>().PrepareInitial();
        system = &container.Resolve<IPermanentBoostersSystem>();
        // Points at the container's own object, so a test that assigns BoosterLevels changes what
        // is offered next. Such a change has to be made before LevelUpFrom.
        settings = &container.Resolve<PermanentBoostersSettings>();
        // Counts the signal and not the clicks, so a press of the select button that takes nothing
        // leaves the count as it was.
        selected_ = bus->Subscribe<PermanentBoosterSelected>([this] { ++selections; });
        MakeLocalRoot();
    }
    // The body runs before the members and the base are destroyed, so the injector is cleared
    // while the container still exists.
    ~PermanentBoosterWindow() override {
        engine::SetDefaultInjector(nullptr);
        UIFactory::Cache().clear();
    }

    // Looks at the last opened window only. The result is null when nothing is open and also when
    // the last one is of another kind, so callers check it before use.
    PermanentBoostersWindow* OpenWindow() {
        auto open = container.Resolve<IUIFactory>().OpenedWindows();
        return open.empty() ? nullptr : dynamic_cast<PermanentBoostersWindow*>(open.back());
    }
    // Levels the player up from the given level, as earned experience does, and lets the queue open the choice.
    PermanentBoostersWindow* LevelUpFrom(int level) {
        // The save is taken by reference, so these values are the leveling system's own. With no
        // progress and a goal of 10, a gain of 10 reaches the goal exactly and gives one level:
        // from 1 the player comes to 2, and the window offers for level 2.
        auto& save = container.Resolve<PlayerLevelingSaver>().Save();
        save.Level = level;
        save.ExperienceProgress = 0;
        save.ExperienceGoal = 10;
        bus->Fire(PlayerGainedExperience{10});
        // The choice is queued by the signal, and these frames let the queue open it. If no window
        // came, as for a level with nothing to offer, the result is null.
        Frames(3);
        return OpenWindow();
    }

    // Turns the window's handles into plain pointers, so that views can be compared by identity
    // before and after a reroll. Once a reroll has replaced the views, the old pointers are good
    // for comparing but not for following.
    static std::vector<PermanentBoosterView*> Views(PermanentBoostersWindow& window) {
        std::vector<PermanentBoosterView*> out;
        for (auto& v : window.BoosterViews()) out.push_back(v.Get());
        return out;
    }
    static bool FrameShown(PermanentBoosterView* view) { return view->SelectionFrame->gameObject().activeSelf(); }

    NoSaves saves;
    KeysWallet keys;
    AtLevelFive levels;
    IPermanentBoostersSystem* system = nullptr;
    PermanentBoostersSettings* settings = nullptr;
    int selections = 0;

private:
    // The root the windows open on: it has to be in the scene, with its type set to Local, before
    // the first window is created.
    void MakeLocalRoot() {
        auto* go = engine::GameObject::Create("LocalRoot");
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>();
        auto* root = go->AddComponent<UIRoot>();
        root->type = UIRootType::Local;
    }
    engine::Connection selected_;
};

TEST_F(PermanentBoosterWindow, OffersTheLevelsRollAndSelectsOnlyAChosenView) {
    // Makes the roll repeat from run to run. The checks below still accept either number of views
    // and either kind, so they do not hang on what this seed happens to give.
    engine::Random::Seed(9);
    auto* window = LevelUpFrom(1);
    ASSERT_NE(window, nullptr) << "a level-up opens the choice";
    EXPECT_EQ(window->OfferLevel(), 2);
    EXPECT_EQ(window->levelText->text(), "2");
    auto views = Views(*window);
    // An assertion that stops the test, since views[0] and views[1] are used further down without
    // another check.
    ASSERT_GE(views.size(), 2u);
    ASSERT_LE(views.size(), 3u) << "the level-2 row shows two or three";
    for (auto* view : views) {
        EXPECT_TRUE(view->Booster.Type == T::Building || view->Booster.Type == T::MoveSpeed);
        EXPECT_EQ(view->LevelText->text(), "Level 1") << "a kind not chosen yet is at level 1";
        EXPECT_EQ(view->Description->text(), settings->ViewSettingFor(view->Booster.Type)->Description);
        EXPECT_FALSE(FrameShown(view));
    }
    EXPECT_TRUE(window->reRollButton->gameObject().activeSelf()) << "four accessible offers allow a reroll";
    EXPECT_FALSE(window->selectButton->interactable);
    // Pressed while it is not interactable, to show that a click without a choice has no effect.
    window->selectButton->Click();
    EXPECT_EQ(selections, 0) << "nothing chosen, nothing taken";

    views[1]->button->Click();
    EXPECT_TRUE(window->selectButton->interactable);
    EXPECT_FALSE(FrameShown(views[0]));
    EXPECT_TRUE(FrameShown(views[1]));

    // Copied before the click, because choosing closes the window and the view goes with it.
    PermanentBoosterValue chosen = views[1]->Booster;
    window->selectButton->Click();
    EXPECT_EQ(selections, 1);
    // The chosen kind moves from level 1 to level 2, while the value in force is the coefficient
    // of the offer just taken, the one shown as level 1.
    EXPECT_EQ(system->GetLevelOf(chosen.Type), 2);
    EXPECT_NEAR(system->GetBoostedValueFor(chosen.Type), chosen.Coefficient, 1e-6f);
    Frames(10);
    EXPECT_TRUE(container.Resolve<IUIFactory>().OpenedWindows().empty()) << "choosing closes the window";
}

TEST_F(PermanentBoosterWindow, FewerThanThreeAccessibleOffersHideTheReroll) {
    // The row is for player level 5, hence the level-up from 4. Golf money is not accessible in
    // this setup, so of the three offers two remain: too few for a reroll, and just enough for the
    // row's range of 2 to 2, which shows both.
    settings->BoosterLevels = {{5, {{T::Building, 0.1f, 1}, {T::GolfMoney, 0.1f, 1}, {T::MoveSpeed, 0.1f, 1}}, {2, 2}}};
    auto* window = LevelUpFrom(4);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->reRollButton->gameObject().activeSelf());
    EXPECT_EQ(Views(*window).size(), 2u);
}

TEST_F(PermanentBoosterWindow, ALevelWithNothingToOfferDoesNotHoldThePlayer) {
    // Neither kind is accessible here, so the row has nothing left to show although it asks for
    // one or two.
    settings->BoosterLevels = {{5, {{T::GolfMoney, 0.1f, 1}, {T::ParkingMoney, 0.1f, 1}}, {1, 2}}};
    engine::LogCapture log;
    LevelUpFrom(4);
    // Gives a window that was still queued time to open, so an empty list means that none is
    // coming.
    Frames(10);
    EXPECT_TRUE(container.Resolve<IUIFactory>().OpenedWindows().empty());
    EXPECT_EQ(log.CountContaining("no booster to offer at player level 5"), 1);
    EXPECT_EQ(selections, 0);
}

TEST_F(PermanentBoosterWindow, RerollShowsNewOffersOnlyForAWatchedAdvert) {
    WaitUntilReady();
    auto* window = LevelUpFrom(1);
    ASSERT_NE(window, nullptr);
    auto before = Views(*window);
    // A choice is made first, so the two outcomes can be told apart: a cancelled advert keeps it
    // and a watched one drops it.
    before[0]->button->Click();
    ASSERT_TRUE(window->SelectedBoosterValue().has_value());

    // Cancelled: the offer and the choice stay as they were.
    window->reRollButton->Click();
    window->reRollButton->Click();
    Frames(1);
    EXPECT_TRUE(window->Rerolling());
    EXPECT_EQ(world.FindObjectsOfType<FakeAdsWindow>().size(), 1u) << "one advert for two presses";
    Press("Cancel");
    Frames(2);
    EXPECT_FALSE(window->Rerolling());
    // Compares pointers in order, so it holds only if the very same views are still there, not new
    // ones with equal offers.
    EXPECT_EQ(Views(*window), before);
    EXPECT_TRUE(window->SelectedBoosterValue().has_value());

    // Watched: new views, and no choice carried over from the old ones.
    window->reRollButton->Click();
    Frames(1);
    Press("Watch");
    Frames(2);
    auto after = Views(*window);
    ASSERT_FALSE(after.empty());
    // Only addresses are compared; the old views themselves are not read.
    for (auto* view : after) EXPECT_EQ(std::count(before.begin(), before.end(), view), 0);
    EXPECT_FALSE(window->SelectedBoosterValue().has_value());
    EXPECT_FALSE(window->selectButton->interactable);
    EXPECT_TRUE(window->reRollButton->gameObject().activeSelf()) << "further rerolls stay possible";
    EXPECT_EQ(selections, 0);
}

TEST_F(PermanentBoosterWindow, ChoosingIsFollowedByTheLevelUpAdvert) {
    WaitUntilReady();
    auto* window = LevelUpFrom(1);
    ASSERT_NE(window, nullptr);
    Views(*window)[0]->button->Click();
    window->selectButton->Click();
    Frames(1);
    // This is the advert's window, kept by the provider, not the booster choice. It is asserted
    // because the next lines read through it.
    ASSERT_NE(provider->Window(), nullptr);
    EXPECT_EQ(provider->Window()->Placement, "LevelUp");
    EXPECT_FALSE(provider->Window()->IsRewarded);
}

TEST_F(PermanentBoosterWindow, AFingerPicksAnOfferAndTakesIt) {
    auto* window = LevelUpFrom(1);
    ASSERT_NE(window, nullptr);
    auto& canvas = world.Service<engine::CanvasSystem>();
    // Presses and releases pointer 0 in the middle of the element's screen rectangle: with x 100
    // and width 40 the tap lands at x 120. It goes through the canvas instead of calling Click, so
    // the canvas has to find the element at that point, and something lying over it would fail the
    // test.
    auto tap = [&](engine::GameObject& element) {
        engine::Rect r = element.GetComponent<engine::RectTransform>()->screenRect();
        engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        canvas.PointerDown(0, at);
        canvas.PointerUp(0, at);
        Frames(1);
    };
    auto* offer = Views(*window)[0];
    tap(offer->gameObject());
    ASSERT_TRUE(window->SelectedBoosterValue().has_value()) << "the tap reaches the offer";
    EXPECT_TRUE(FrameShown(offer));
    // Comes second because the button is not interactable until an offer has been chosen.
    tap(window->selectButton->gameObject());
    EXPECT_EQ(selections, 1) << "the tap reaches the button";
}

}  // namespace

// The heads-up level bar on the shipped template, fed by the real leveling system: experience fills the
// bar, and a level-up plays fill-empty-refill with the new number while further gains wait, and queues
// one booster choice.
class PlayerLevelBar : public PermanentBoosterWindow {
protected:
    // The save is written before the window is created, so the bar opens at 20 of 100. The Local
    // root it needs was made by the base constructor, and the frames let the window settle before
    // a test reads it.
    PlayerLevelBar() {
        auto& save = container.Resolve<PlayerLevelingSaver>().Save();
        save.Level = 1;
        save.ExperienceProgress = 20;
        save.ExperienceGoal = 100;
        window = container.Resolve<IUIFactory>().CreateWindow<PlayerLevelingWindow>(UIRootType::Local);
        Frames(5);
    }
    // These three follow the window's wired fields without a check, so a test has to assert the
    // window and the fields before calling them.
    std::string Percent() const { return window->levelProgress->text(); }
    std::string LevelLabel() const { return window->levelNumber->text(); }
    float Bar() const { return window->progressBar->CurrentProgress(); }
    // Counts by dynamic type, since the bar's own window is in the same list; each comparison adds
    // 1 or 0.
    int BoosterWindows() {
        int n = 0;
        for (auto* w : container.Resolve<IUIFactory>().OpenedWindows()) n += dynamic_cast<PermanentBoostersWindow*>(w) != nullptr;
        return n;
    }
    PlayerLevelingWindow* window = nullptr;
};

TEST_F(PlayerLevelBar, ExperienceFillsTheBarAndALevelUpShowsTheNewLevelAndQueuesOneChoice) {
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->progressBar && window->levelNumber && window->levelProgress) << "the template wires the bar";
    EXPECT_EQ(LevelLabel(), "Level 1");
    EXPECT_FLOAT_EQ(Bar(), 0.2f);
    EXPECT_EQ(Percent(), "20%");

    // 20 + 30 makes 50 of 100. Two frames later the bar is somewhere between 0.2 and 0.5, and
    // after ten more it stands at 0.5.
    bus->Fire(PlayerGainedExperience{30});
    Frames(2);
    EXPECT_GT(Bar(), 0.2f);
    EXPECT_LT(Bar(), 0.5f) << "it moves, not jumps";
    Frames(10);
    EXPECT_FLOAT_EQ(Bar(), 0.5f);
    EXPECT_EQ(Percent(), "50%");

    // 50 + 80 reaches the goal of 100 with 30 over; level 2 asks for 150.
    bus->Fire(PlayerGainedExperience{80});
    // Read before any frame has run, so the lock has to be taken while the signal is handled.
    // Otherwise a gain in the same frame could still move the bar.
    EXPECT_TRUE(window->ProgressBarLocked());
    Frames(3);
    EXPECT_GT(Bar(), 0.5f) << "the bar fills towards the end first";
    EXPECT_EQ(LevelLabel(), "Level 1") << "the number changes once the bar is full";
    bus->Fire(PlayerGainedExperience{1});  // during the sequence: the bar ignores it
    Frames(20);
    EXPECT_EQ(LevelLabel(), "Level 2");
    EXPECT_FALSE(window->ProgressBarLocked());
    // 30 of 150 is 0.2, shown as 20%. Had the gain of 1 been counted in, the bar would stand at 31
    // of 150, about 0.2067, well outside the tolerance, and the label would say 21%.
    EXPECT_NEAR(Bar(), 30.0f / 150, 1e-4f) << "the carried-over progress, not the gain made during the sequence";
    EXPECT_EQ(Percent(), "20%");
    EXPECT_EQ(BoosterWindows(), 1) << "one level-up, one choice";
}

TEST(PlayerLevelPercent, RoundsHalvesToTheEvenWholePercent) {
    // 12.5 goes down to 12, 37.5 up to 38 and 62.5 down to 62, each to the even neighbour. Eighths
    // are exact in a float, so these are true halves and not values just beside one. The other
    // cases cover a plain value and both ends.
    const std::pair<float, const char*> cases[] = {{0.125f, "12%"}, {0.375f, "38%"}, {0.625f, "62%"}, {0.5f, "50%"}, {1, "100%"}, {0, "0%"}};
    for (auto [value, shown] : cases) EXPECT_EQ(PlayerLevelingWindow::Percent(value), shown) << value;
}
