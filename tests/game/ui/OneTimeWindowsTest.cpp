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

using namespace windowstest;

namespace {

// The shipped window templates on a Local and a Global root.
class ShippedWindows : public WindowsFixture {
protected:
    ShippedWindows() {
        Prefs::DeleteAll();
        Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        Resources::ClearCache();
        MakeSceneRoot(UIRootType::Local);
        MakeSceneRoot(UIRootType::Global);
    }
    ~ShippedWindows() override { Prefs::DeleteAll(); }

    template <class W>
    std::vector<W*> Open() const {
        std::vector<W*> out;
        for (auto* w : factory->OpenedWindows())
            if (auto* typed = dynamic_cast<W*>(w)) out.push_back(typed);
        return out;
    }
    void RunLevelGoal() { container.Instantiate<ShowLevelGoalReachedCommand>()->Run([](std::exception_ptr) {}); }
};

TEST_F(ShippedWindows, TheLevelGoalWindowOpensOnceEverAndItsButtonClosesIt) {
    RunLevelGoal();
    ASSERT_EQ(Open<LevelGoalReachedWindow>().size(), 1u);
    EXPECT_TRUE(StoredValue<bool>(ShowLevelGoalReachedCommand::ShownKey, false).Value())
        << "stored as it opens, so quitting while it shows does not bring it back";
    Wait(0.5f);
    EXPECT_EQ(inputBlocks, 1) << "the builder waits while it is open";

    RunLevelGoal();
    EXPECT_EQ(Open<LevelGoalReachedWindow>().size(), 1u) << "a second goal in the same run";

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
        container.Resolve<VideoAvailabilityPromptSystem>().HasInternet = [this] { return online; };
        container.Start();
    }
    std::vector<std::string> PromptTexts() const {
        std::vector<std::string> out;
        for (auto* w : Open<VideoAvailabilityPromptWindow>()) out.push_back(w->text ? w->text->text() : "?");
        return out;
    }

    VideoAvailabilityPromptSettings settings;
    bool online = true;
};

TEST_F(VideoPrompt, EveryRefusedRequestSaysWhyAndFloatsAway) {
    bus->Fire(RewardedAdRequested{"MoneyCase", true});
    EXPECT_TRUE(PromptTexts().empty()) << "an advert on its way needs no excuse";

    bus->Fire(RewardedAdRequested{"MoneyCase", false});
    online = false;
    bus->Fire(RewardedAdRequested{"AutoBuilder", false});
    EXPECT_EQ(PromptTexts(), (std::vector<std::string>{"No video right now", "No internet connection"}));

    // Half a second, the fade-in, the hold before it rises, then the rise: and it is gone.
    Wait(0.5f + 0.1f + settings.DelayBeforeMove + settings.TextMoveDuration + 0.2f);
    EXPECT_TRUE(PromptTexts().empty());
}

TEST_F(VideoPrompt, AReasonWithoutATextShowsNothing) {
    settings.videoNotAvailableData = {{VideoNotAvailableReason::NoAds, "No video right now"}};
    online = false;
    bus->Fire(RewardedAdRequested{"MoneyCase", false});
    EXPECT_EQ(PromptTexts(), std::vector<std::string>{""});
}

}  // namespace
