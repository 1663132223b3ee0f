/*
 * Runs the level-completed advert command against the placeholder adverts and checks when its
 * chain may go on. A test sets the level number, starts the command through Run, steps frames and
 * reads the shared flag that the command's callback turns true. The first test walks one installed
 * advert stack through the level gate, a shown advert and the interval after it; the second starts
 * the command without calling Install.
 */
#include "tests/game/monetization/AdsFixture.h"

#include "game/foundation/levels/LevelProvider.h"
#include "game/ads/InterstitialAdCommands.h"

using namespace game;

namespace {

struct InterstitialAtLevel : ILevelProvider {
    int number = 1;
    int CurrentLevelNumber() const override { return number; }
    std::shared_ptr<const Level> CurrentLevel() const override { return nullptr; }
    void MoveToNext() override {}
    void MoveTo(int) override {}
    void PrepareLevel() override {}
};

class InterstitialMoment : public adstest::AdsFixture {
protected:
    // Runs the level-completed advert step; true once it has ended.
    std::shared_ptr<bool> Run() {
        // Shared with the callback, which may write the flag many frames after Run has returned.
        auto ended = std::make_shared<bool>(false);
        // Kept in the fixture so that the command outlives Run while an advert is open; the next
        // Run replaces it.
        command_ = container.Instantiate<ShowLevelCompletedAdCommand>();
        command_->Run([ended](std::exception_ptr) { *ended = true; });
        return ended;
    }
    InterstitialAtLevel level;

private:
    std::unique_ptr<ShowLevelCompletedAdCommand> command_;
};

TEST_F(InterstitialMoment, ShowsFromItsLevelOnAndWaitsForTheAdvertsEnd) {
    container.Bind<ILevelProvider>().FromInstance(level);
    Install();
    WaitUntilReady();

    level.number = 2;
    auto early = Run();
    Frames(1);
    EXPECT_TRUE(*early) << "below the advert level the step ends at once";
    EXPECT_EQ(provider->Window(), nullptr);

    level.number = 3;
    auto shown = Run();
    Frames(1);
    ASSERT_NE(provider->Window(), nullptr);
    EXPECT_FALSE(provider->Window()->transform().Find("Rewarded")->gameObject().activeSelf());
    EXPECT_FALSE(*shown) << "the chain waits for the advert";
    Press("Cancel");
    Frames(2);
    EXPECT_TRUE(*shown);
    EXPECT_EQ(signals, (std::vector<std::string>{"InterstitialAdRequested LevelCompleted yes",
                                                 "InterstitialAdStarted LevelCompleted",
                                                 "InterstitialAdWatched LevelCompleted Closed"}));

    signals.clear();
    // Level 3 still passes the level gate, so what ends this step is the interval, and no request
    // signal goes out.
    auto capped = Run();
    Frames(1);
    EXPECT_TRUE(*capped) << "right after an advert the next waits for the interval";
    EXPECT_TRUE(signals.empty());
}

TEST_F(InterstitialMoment, WithoutAnAdvertiserTheStepEndsAtOnce) {
    auto ended = Run();
    Frames(1);
    EXPECT_TRUE(*ended);
}

}  // namespace
