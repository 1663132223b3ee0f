/*
 * Runs the level-goal window, the video prompt, the first-run hint, the level reward line and the
 * home screen's shop action on the shipped templates, with time moved on by Wait. ShippedWindows
 * wipes the preferences and makes the two scene roots; the fixtures derived from it then bind what
 * their windows and commands need. A test acts through a command, a bus signal, the pointer or a
 * button, and reads the result from the factory's opened windows, the stored shown flags, the
 * signals or the log. A shown flag outlives its window, so the preferences are wiped before and
 * after each test.
 */
#include "tests/game/ui/WindowsFixture.h"

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/Prefs.h"
#include "game/foundation/values/StoredValue.h"
#include "game/ads/AdsSignals.h"
#include "game/ads/VideoAvailabilityPromptSystem.h"
#include "game/ads/VideoAvailabilityPromptWindow.h"
#include "game/ui/animations/TextAnimations.h"
#include "game/screens/gamewindows/LevelGoalReachedWindow.h"
#include "game/screens/tutorial/ShowTutorialCommand.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/values/CoroutineProvider.h"
#include "tests/game/input/InputProviderStandIn.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "engine/core/Log.h"

using namespace windowstest;

namespace {

// The shipped window templates on a Local and a Global root.
class ShippedWindows : public WindowsFixture {
protected:
    // The preferences go first, since a shown flag left by an earlier test would keep a one-time
    // window shut. The root is set before the cache is cleared, so templates are then read from
    // the shipped directory.
    ShippedWindows() {
        Prefs::DeleteAll();
        Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        Resources::ClearCache();
        MakeSceneRoot(UIRootType::Local);
        MakeSceneRoot(UIRootType::Global);
    }
    ~ShippedWindows() override { Prefs::DeleteAll(); }

    // Picks windows by dynamic type and keeps the factory's order, so one kind can be counted
    // while others are open. The pointers are borrowed: call Open again after a step that may have
    // closed a window.
    template <class W>
    std::vector<W*> Open() const {
        std::vector<W*> out;
        for (auto* w : factory->OpenedWindows())
            if (auto* typed = dynamic_cast<W*>(w)) out.push_back(typed);
        return out;
    }
    // Makes a new command for each run, so nothing held in a command object carries over from one
    // run to the next. The callback drops the error it is given, so a failed run is not reported
    // here.
    void RunLevelGoal() { container.Instantiate<ShowLevelGoalReachedCommand>()->Run([](std::exception_ptr) {}); }
};

TEST_F(ShippedWindows, TheLevelGoalWindowOpensOnceEverAndItsButtonClosesIt) {
    RunLevelGoal();
    ASSERT_EQ(Open<LevelGoalReachedWindow>().size(), 1u);
    EXPECT_TRUE(StoredValue<bool>(ShowLevelGoalReachedCommand::ShownKey, false).Value())
        << "stored as it opens, so quitting while it shows does not bring it back";
    Wait(0.5f);
    EXPECT_EQ(inputBlocks, 1) << "the builder waits while it is open";

    // The flag is already true and the first window still open, so this run must not add a second
    // one.
    RunLevelGoal();
    EXPECT_EQ(Open<LevelGoalReachedWindow>().size(), 1u) << "a second goal in the same run";

    // The button is found by its object name, so the template has to keep a child called Continue
    // directly where Find looks for it.
    auto* button = Open<LevelGoalReachedWindow>().front()->transform().Find("Continue");
    ASSERT_NE(button, nullptr);
    button->gameObject().GetComponent<Button>()->Click();
    Wait(0.5f);
    EXPECT_TRUE(Open<LevelGoalReachedWindow>().empty());
    EXPECT_EQ(inputBlocks, 0);

    RunLevelGoal();  // a later level, or a later run
    Wait(0.5f);
    EXPECT_TRUE(Open<LevelGoalReachedWindow>().empty());
}

// The prompt system on the shipped prompt window and settings, with a network the test switches.
class VideoPrompt : public ShippedWindows {
protected:
    VideoPrompt() {
        bus->DeclareSignal<RewardedAdRequested>();
        container.Bind<TextAnimations>().AsSingle();
        settings.videoNotAvailableData = {{VideoNotAvailableReason::NoInternet, "No internet connection"},
                                          {VideoNotAvailableReason::NoAds, "No video right now"}};
        container.BindInstance(settings);
        BindVideoAvailabilityPrompt(container);
        // Set before Start and read through this, so each request sees the value online has at
        // that moment.
        container.Resolve<VideoAvailabilityPromptSystem>().HasInternet = [this] { return online; };
        container.Start();
    }
    std::vector<std::string> PromptTexts() const {
        std::vector<std::string> out;
        // A window with no text wired gives "?", which no expected list holds, so the comparison
        // fails instead of following a null pointer.
        for (auto* w : Open<VideoAvailabilityPromptWindow>()) out.push_back(w->text ? w->text->text() : "?");
        return out;
    }

    VideoAvailabilityPromptSettings settings;
    bool online = true;
};

TEST_F(VideoPrompt, EveryRefusedRequestSaysWhyAndFloatsAway) {
    bus->Fire(RewardedAdRequested{"MoneyCase", true});
    EXPECT_TRUE(PromptTexts().empty()) << "an advert on its way needs no excuse";

    // The two refusals come with no wait between them, so both prompts are open at once and listed
    // in the order of the requests. The first is made online and gives NoAds, the second offline
    // and gives NoInternet.
    bus->Fire(RewardedAdRequested{"MoneyCase", false});
    online = false;
    bus->Fire(RewardedAdRequested{"AutoBuilder", false});
    EXPECT_EQ(PromptTexts(), (std::vector<std::string>{"No video right now", "No internet connection"}));

    // Half a second, the fade-in, the hold before it rises, then the rise: and it is gone.
    Wait(0.5f + 0.1f + settings.DelayBeforeMove + settings.TextMoveDuration + 0.2f);
    EXPECT_TRUE(PromptTexts().empty());
}

TEST_F(VideoPrompt, AReasonWithoutATextShowsNothing) {
    // Changed after the container was given the settings: the result below needs the system to
    // look at this same object when the request comes. With no NoInternet entry, the offline
    // refusal still opens one window with an empty text, so the expected list has one empty string
    // and is not itself empty.
    settings.videoNotAvailableData = {{VideoNotAvailableReason::NoAds, "No video right now"}};
    online = false;
    bus->Fire(RewardedAdRequested{"MoneyCase", false});
    EXPECT_EQ(PromptTexts(), std::vector<std::string>{""});
}

// The pointer as the windows hear it.
struct Pointer : unittest::InputProviderStandIn {
    // Raises the drag event directly, so a test needs no simulated touch.
    void DragOnce() { drag.Invoke(game::Drag({10, 40}, {10, 20}, {10, 0})); }
};

// Serves windows that need the level's number and nothing more: CurrentLevel gives null, and the
// moves do nothing, so number changes only when a test writes it.
struct AtLevel : ILevelProvider {
    int CurrentLevelNumber() const override { return number; }
    std::shared_ptr<const Level> CurrentLevel() const override { return nullptr; }
    void MoveToNext() override {}
    void MoveTo(int) override {}
    void PrepareLevel() override {}
    int number = 1;
};

// The first-run hint as the home chain starts it: the routine host, the pointer and the shipped window.
class FirstRunHint : public ShippedWindows {
protected:
    // Both services have to be bound before RunHomeStep, which builds its command through the
    // container.
    FirstRunHint() {
        host = GameObject::Create("CoroutineProvider")->AddComponent<CoroutineProvider>();
        container.Bind<ICoroutineProvider>().FromInstance(static_cast<ICoroutineProvider&>(*host));
        container.Bind<IInputProvider>().FromInstance(static_cast<IInputProvider&>(pointer));
    }
    void RunHomeStep() { container.Instantiate<ShowTutorialCommand>()->Run([](std::exception_ptr) {}); }
    bool Shown() const { return StoredValue<bool>(ShowTutorialCommand::ShownKey, false).Value(); }
    CoroutineProvider* host = nullptr;
    Pointer pointer;
};

TEST_F(FirstRunHint, OpensFiveSecondsAfterTheHomeScreenAndTheFirstDragClosesItForGood) {
    RunHomeStep();
    // 4.9 seconds is just short of the delay, and 0.2 more makes 5.1, just past it.
    Wait(4.9f, 0.1f);
    EXPECT_TRUE(Open<TutorialWindow>().empty()) << "not before five seconds";
    Wait(0.2f, 0.1f);
    ASSERT_EQ(Open<TutorialWindow>().size(), 1u);
    EXPECT_FALSE(Shown()) << "stored only once it closes";

    pointer.DragOnce();
    Wait(0.5f);
    EXPECT_TRUE(Open<TutorialWindow>().empty());
    EXPECT_TRUE(Shown());

    RunHomeStep();  // the next home screen, in this run or another
    // Longer than the five-second delay, so a hint that was still due would have opened by now.
    Wait(6);
    EXPECT_TRUE(Open<TutorialWindow>().empty());
}

TEST_F(FirstRunHint, AHintNeverClosedComesBackAtTheNextHomeScreen) {
    RunHomeStep();
    Wait(5.2f, 0.1f);
    ASSERT_EQ(Open<TutorialWindow>().size(), 1u);
    // Destroying the object goes past the window's own closing, so the flag that closing stores
    // stays false.
    engine::Destroy(&Open<TutorialWindow>().front()->gameObject());  // the game quits with it open
    Wait(0.1f);
    EXPECT_FALSE(Shown());
    RunHomeStep();
    Wait(5.2f, 0.1f);
    EXPECT_EQ(Open<TutorialWindow>().size(), 1u);
}

// The level completed window's reward line on the shipped template: the entry of the level it names,
// nothing past the end of the list.
TEST_F(ShippedWindows, TheLevelCompletedWindowShowsTheRewardOfItsLevelOnly) {
    AtLevel level;
    container.Bind<ILevelProvider>().FromInstance(static_cast<ILevelProvider&>(level));
    bus->DeclareSignal<LevelCompletedWindowOpened>();
    // Levels count from 1 and the reward entries from 0. Level 2 shows entry 1, level 5 shows
    // entry 4, the last of the five, and level 6 would be entry 5, so none is active.
    for (int n : {2, 5, 6}) {
        SCOPED_TRACE(n);
        // The number is in place before the window is made, and each level gets a new window, so
        // nothing shown for the last level carries over.
        level.number = n;
        auto* window = factory->CreateWindow<LevelCompletedWindow>(UIRootType::Local);
        ASSERT_NE(window, nullptr);
        Wait(0.1f);
        auto* reward = window->gameObject().GetComponentInChildren<ShowLevelReward>();
        ASSERT_NE(reward, nullptr);
        ASSERT_EQ(reward->rewards.size(), 5u) << "one per shipped level";
        for (size_t i = 0; i < reward->rewards.size(); ++i)
            EXPECT_EQ(reward->rewards[i]->activeSelf(), static_cast<int>(i) == n - 1) << i;
        engine::Destroy(&window->gameObject());
        Wait(0.1f);
    }
}

// The home screen's shop action in a build without the shop screen: one line in the log, no signal, no
// window; with a shop listening, the signal.
TEST_F(ShippedWindows, TheShopActionOpensNothingWithoutAShopScreen) {
    bus->DeclareSignal<SwitchToShop>();
    bus->DeclareSignal<SwitchingToGame>();
    Pointer pointer;
    container.Bind<IInputProvider>().FromInstance(static_cast<IInputProvider&>(pointer));
    auto* home = factory->CreateWindow<HomeWindow>(UIRootType::Local);
    ASSERT_NE(home, nullptr);
    Wait(0.1f);
    // Starts after the home window has opened, so lines logged while it opened are not counted.
    engine::LogCapture log;
    home->SwitchToShop();
    EXPECT_EQ(log.CountContaining("no shop screen"), 1);
    EXPECT_FALSE(home->IsClosing()) << "the home screen stays";
    int shops = 0;
    auto listening = bus->Subscribe<SwitchToShop>([&] { ++shops; });
    // The same call with a listener present fires the signal once, and the log count below stays
    // at the one line from the first call.
    home->SwitchToShop();
    EXPECT_EQ(shops, 1);
    EXPECT_EQ(log.CountContaining("no shop screen"), 1);
}

}  // namespace
