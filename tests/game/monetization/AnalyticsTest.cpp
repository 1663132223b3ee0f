/*
 * Follows an analytics event from the game to the outside services, with recording fakes at both
 * ends so a test can read what arrived. A signal or a direct call reaches a router, the router
 * picks tags and calls the hub, the hub hands the event to matching platforms, and a platform's
 * adapter turns it into calls on its service. The level-cycle tests also carry state from one
 * simulated run of the game to the next through the global Prefs. In those runs the router's
 * fields must be filled before Initialize, and Dispose comes before its services go away.
 */
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/di/SignalBus.h"
#include "game/economy/shop/HearthwickShopSignals.h"
#include "game/economy/shop/ShopItemsOffer.h"
#include "game/foundation/app/GameStartedAwaiter.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/levels/LevelStateProvider.h"
#include "game/foundation/timers/TimeCounterService.h"
#include "game/foundation/values/ApplicationEventsTracker.h"
#include "game/monetization/analytics/Analytics.h"
#include "game/monetization/analytics/AnalyticsPlatforms.h"
#include "game/monetization/analytics/FPSCounter.h"
#include "game/monetization/analytics/GameEventsRouters.h"
#include "tests/game/monetization/RecordingPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace game;

namespace {

using analyticstest::RecordingPlatform;

TEST(AnalyticsHub, RoutesEachEventByItsTagAndDebugTakesEverything) {
    // One platform can answer to several tags: this one is reached through "am" although that is
    // the second in its list.
    RecordingPlatform am({"appmetrica", "am"}), af({"appsflyer", "af"}), debug({"debug"});
    Analytics hub({&am, &af, &debug});

    // One row holds a tag and how many events each platform should get from a single send. The row
    // {"af", 0, 1, 1} means that the tagged platform and the debug one hear it and the other does
    // not.
    struct Case {
        const char* tag;
        int am, af, debug;
    } const cases[] = {
        {"am", 1, 0, 1}, {"AM", 0, 0, 1},  // tags compare with their letter case
        {"", 1, 1, 1},                     // an empty tag is no tag
        {"af", 0, 1, 1}, {"other", 0, 0, 1},
    };
    for (const auto& c : cases) {
        // Emptied every round so the sizes count one send. Otherwise the event left by "am" would
        // make the "AM" row see 1 where it expects 0.
        am.events.clear(), af.events.clear(), debug.events.clear();
        hub.TrackGameEventWithTag(c.tag, "e", "k", 5);
        EXPECT_EQ(static_cast<int>(am.events.size()), c.am) << c.tag;
        EXPECT_EQ(static_cast<int>(af.events.size()), c.af) << c.tag;
        EXPECT_EQ(static_cast<int>(debug.events.size()), c.debug) << c.tag;
    }
    am.events.clear(), af.events.clear(), debug.events.clear();
    hub.TrackGameEvent("untagged", AnalyticsParameters{{"x", 1.5f}});
    EXPECT_EQ(am.events.size() + af.events.size() + debug.events.size(), 3u);
    EXPECT_EQ(*am.events[0].parameters.Find("x"), AnalyticsValue(1.5f));
}

TEST(AnalyticsHub, AFailingPlatformIsLoggedOnceAndTheOthersStillHear) {
    // The failing platform stands first in the hub's list, so a failure that ended the loop would
    // leave the second one without the event.
    RecordingPlatform broken({"am"}, true), fine({"am"});
    Analytics hub({&broken, &fine});
    engine::LogCapture log;
    EXPECT_NO_THROW(hub.TrackGameEventWithTag("am", "level_start"));
    EXPECT_EQ(fine.Names(), std::vector<std::string>{"level_start"});
    EXPECT_EQ(log.CountContaining("service down"), 1);

    // With no platforms the call still returns normally. The count of 1 covers building the hub
    // and the send together, so the message appears once over both.
    Analytics empty(std::vector<IAnalyticsPlatform*>{});
    empty.TrackGameEvent("x");
    EXPECT_EQ(log.CountContaining("No analytics platforms connected"), 1);
}

// A router of the game's kind whose tag list the test sets.
class TestRouter : public SpecificTagsEventsRouter {
public:
    // The base asks through these overrides and the answers come from public fields, so a test can
    // change the mode between two sends on the same router and the next send follows it.
    AnalyticsTagsRouterMode RouterMode() const override { return mode; }
    // Null means there is no list at all, which differs from a list with nothing in it. Otherwise
    // the pointer leads to the router's own member and is valid as long as the router lives.
    const std::vector<std::string>* SpecifiedTags() const override { return noList ? nullptr : &tags; }
    // Goes through the inherited TrackGameEvent, so the mode and the tags are applied before the
    // hub is reached.
    void Send(const std::string& name) { TrackGameEvent(name); }
    AnalyticsTagsRouterMode mode = AnalyticsTagsRouterMode::Specific;
    std::vector<std::string> tags;
    bool noList = false;

protected:
    // Both hooks are empty because the test calls Send itself and needs no signals.
    void Subscribe() override {}
    void Unsubscribe() override {}
};

TEST(AnalyticsRouters, SendOncePerTagByTheirMode) {
    RecordingPlatform am({"am"}), af({"af"}), debug({"debug"});
    Analytics hub({&am, &af, &debug});
    TestRouter router;
    router.Analytics = &hub;
    engine::LogCapture log;

    router.tags = {"am", "af"};
    router.Send("two");  // the debug platform hears it once per tag
    // Two tags make two calls to the hub. The debug platform takes both, while "am" matches one of
    // them.
    EXPECT_EQ(debug.events.size(), 2u);
    EXPECT_EQ(am.events.size(), 1u);

    router.tags.clear();
    router.Send("none");
    // Specific mode with an empty list sends nothing and leaves a log line instead; the debug
    // count checked further down is still 2.
    EXPECT_TRUE(log.Contains("Router mode set to Specific, but any tags were specified!"));
    // With the list now null, mode None has to return without looking for tags, and mode All below
    // has to send without needing them.
    router.noList = true;
    router.mode = AnalyticsTagsRouterMode::None;
    router.Send("off");
    EXPECT_EQ(debug.events.size(), 2u);

    router.mode = AnalyticsTagsRouterMode::All;
    router.Send("all");
    EXPECT_EQ(af.Names().back(), "all");
}

// The services' seams, recording what the adapters ask of them.
struct RecordingAppMetrica : IAppMetricaSdk {
    void Activate(const std::string& key) override { activatedWith = key; }
    void ReportEvent(const std::string& name) override { calls.push_back("report " + name); }
    // Keeps the number of parameters rather than their values, so an event with one parameter is
    // recorded as "report level_finish 1".
    void ReportEvent(const std::string& name, const AnalyticsParameters& p) override {
        calls.push_back("report " + name + " " + std::to_string(p.size()));
    }
    void SendEventsBuffer() override { calls.push_back("flush"); }
    // Reports and flushes share one list, so a test can check their order as well as their number.
    std::vector<std::string> calls;
    std::string activatedWith;
};

// The parameters arrive here as text, which means the adapter must have converted the typed values
// before this call.
struct RecordingAppsFlyer : IAppsFlyerSdk {
    void SetIsDebug(bool) override {}
    void InitSDK(const std::string&, const std::string&) override {}
    void StartSDK() override {}
    void SendEvent(const std::string& name, const TextParameters& p) override { sent.push_back({name, p}); }
    std::vector<std::pair<std::string, TextParameters>> sent;
};

// Counts the calls that reach the service and leaves the rest to the base class. The adapter is
// expected to stop an event before this method, so the count should stay 0.
struct UninitialisedFacebook : FacebookSdkWithoutAppId {
    void LogAppEvent(const std::string&, const AnalyticsParameters&) override { ++logged; }
    int logged = 0;
};

TEST(AnalyticsAdapters, ForwardAsEachServiceTakesEvents) {
    RecordingAppMetrica metrica;
    AppMetricaSettings settings;
    AppMetricaAnalyticsPlatform am(metrica, settings);
    am.TrackGameEvent("level_finish", AnalyticsParameters{{"result", std::string("win")}});
    am.TrackGameEvent("level_finish");
    am.TrackGameEvent("floor_built", "n", 2);
    // With default settings the flush follows the level_finish that carries parameters. The same
    // name without parameters and another name with one are reported without a flush.
    EXPECT_EQ(metrica.calls, (std::vector<std::string>{"report level_finish 1", "flush", "report level_finish",
                                                       "report floor_built 1"}));

    RecordingAppsFlyer flyer;
    AppsFlyerAnalyticsPlatform af(flyer);
    af.TrackGameEvent("e", AnalyticsParameters{{"i", 5}, {"b", true}, {"f", 0.5f}});
    ASSERT_EQ(flyer.sent.size(), 1u);
    // Typed values become text by their kind: the integer 5 gives "5", true gives "true" and not
    // "1", and 0.5f gives "0.5" without padding zeros.
    EXPECT_EQ(flyer.sent[0].second, (IAppsFlyerSdk::TextParameters{{"i", "5"}, {"b", "true"}, {"f", "0.5"}}));

    UninitialisedFacebook facebook;
    FacebookAnalyticsPlatform fb(facebook);
    engine::LogCapture log;
    fb.TrackGameEvent("e", "k", 1);
    // A service that has not been set up is an ordinary state, so the event is dropped without a
    // call and without a log line.
    EXPECT_EQ(facebook.logged, 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(AnalyticsAdapters, TheDebugPlatformWritesOneLinePerEvent) {
    engine::LogCapture log;
    // Set here so that the captured lines do not depend on the level in force before this test.
    engine::Log::SetLevel(engine::LogLevel::Info);
    DebugAnalyticsPlatform debug;
    debug.TrackGameEvent("level_start");
    debug.TrackGameEvent("e", "k", 5);
    debug.TrackGameEvent("e", "k", std::string("v"));
    debug.TrackGameEvent("e", AnalyticsParameters{{"a", 1}, {"b", std::string("x")}});
    std::vector<std::string> lines;
    for (const auto& l : log.Lines()) lines.push_back(l.text);
    // Whole lines are compared, so quotes and spacing are part of the contract. In a list of
    // parameters a number is quoted like text: 1 is written as '1'.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Analytics event: level_start", "Analytics event: e: 'k' = 5)",
                                        "Analytics event: e: 'k' = 'v'", "Analytics event: e: ('a' = '1','b' = 'x')"}));
}

TEST(AnalyticsAdapters, TheDesktopServiceWritesJsonLinesAndSurvivesAnUnwritableFolder) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("storeyline-analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    {
        // The inner block ends the log file's life before the file is read back, so the check does
        // not depend on when the writer flushes.
        AnalyticsLogFile file(dir / "analytics.log");
        DesktopAppMetricaSdk sdk(file);
        sdk.ReportEvent("level_finish", AnalyticsParameters{{"result", std::string("win")}, {"time", 12}});
        // The byte 0xff cannot occur in valid UTF-8, so a strict JSON writer could refuse the
        // name. The event still has to produce a line.
        sdk.ReportEvent("bad\xff name");
    }
    std::ifstream in(dir / "analytics.log");
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    // The order of the fields is fixed by this comparison, and the integer stays a bare 12 while
    // text is quoted.
    EXPECT_EQ(first, R"({"service":"appmetrica","event":"level_finish","parameters":{"result":"win","time":12}})");
    // Checks the name just up to the bad byte and leaves open how that byte itself is written.
    EXPECT_NE(second.find("\"event\":\"bad"), std::string::npos);

    engine::LogCapture log;
    // This folder is never created, so the file cannot be opened. Two writes then give one error
    // line: the trouble is reported once per log file object, not once per event.
    AnalyticsLogFile nowhere(dir / "missing-folder" / "analytics.log");
    nowhere.Write("appmetrica", "a", {});
    nowhere.Write("appmetrica", "b", {});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    std::filesystem::remove_all(dir);
}

// The services the level-cycle router reads, as a test drives them.
using analyticstest::Levels;
// Fixed answers, chosen to be recognisable in the output: the 7 comes back as level_count in the
// win report.
struct Attempts : IAttemptProvider {
    int CurrentAttempt() const override { return 1; }
    int OverallStartedLevels() const override { return 7; }
};
// Time moves when a test sets the seconds field. Pause and Resume do nothing, so pausing the
// application cannot disturb the value a test has chosen.
struct Clock : ITimeCounter {
    float Time() const override { return seconds; }
    bool Paused() const override { return false; }
    void Initialize() override {}
    void Pause() override {}
    void Resume() override {}
    float seconds = 0;
};
// Both counters are the same Clock, so a test sets one value whichever counter the router reads.
struct Times : ITimeCounterService {
    ITimeCounter& LevelTimeCounter() override { return level; }
    ITimeCounter& TotalTimeCounter() override { return level; }
    Clock level;
};
// The getters return references to these fields, so the router subscribes to the very objects that
// the test later invokes.
struct AppEvents : IApplicationEventsTracker {
    engine::Event<bool>& ApplicationPause() override { return pause; }
    engine::Event<>& ApplicationQuitting() override { return quit; }
    engine::Event<bool>& ApplicationFocus() override { return focus; }
    engine::Event<bool> pause, focus;
    engine::Event<> quit;
};
// Holds the actions back until the test calls GameStarted, which makes the time between Initialize
// and the real start of the game visible.
struct StartedAwaiter : IGameStartedAwaiter {
    void ExecuteAfterGameStarted(std::function<void()> action) override { actions.push_back(std::move(action)); }
    void GameStarted() {
        // Runs the actions in the order they came and then drops them, so a second call does not
        // repeat them. An action must not register another one meanwhile, because the loop walks
        // the same vector.
        for (auto& a : actions) a();
        actions.clear();
    }
    std::vector<std::function<void()>> actions;
};

// One run of the game: the router over its services, sending to a recording "am" platform.
struct GameRun {
    GameRun() {
        // Signals are declared on the bus before Initialize, where the router subscribes to them.
        DeclareLevelSignals(bus);
        bus.DeclareSignal<RewardedAdRequested>();
        bus.DeclareSignal<InterstitialAdRequested>();
        bus.DeclareSignal<RewardedAdWatched>();
        auto level = std::make_shared<Level>();
        level->LevelNumber = 3;
        // The reported name is the last part of this path in lower case: "Levels/Main1" becomes
        // "main1".
        level->Config.LevelArea.path = "Levels/Main1";
        levels.level = level;
        router.Analytics = &hub;
        router.SignalBus = &bus;
        router.LevelProvider = &levels;
        router.AttemptProvider = &attempts;
        router.TimeCounterService = &times;
        router.ApplicationEventsTracker = &app;
        router.LevelStateProvider = &state;
        router.GameStartedAwaiter = &awaiter;
        router.HasInternet = [] { return true; };
        // The lambda captures this, and the router holds pointers to sibling members, so a GameRun
        // must stay at one address for its whole life.
        router.Now = [this] { return now; };
        router.Initialize();
    }
    // The body of the destructor runs before the members are destroyed, so the router lets go of
    // the bus and the events while they still exist.
    ~GameRun() { router.Dispose(); }

    // Declaration order matters from here on. The recording platform is built before the hub that
    // points to it, and the router comes last, so it is destroyed before everything it refers to.
    engine::di::SignalBus bus;
    RecordingPlatform am{{"am"}};
    Analytics hub{std::vector<IAnalyticsPlatform*>{&am}};
    Levels levels;
    Attempts attempts;
    Times times;
    AppEvents app;
    LevelStateProvider state;
    StartedAwaiter awaiter;
    std::chrono::system_clock::time_point now{};
    VantrelGameEventsRouter router;
};

class LevelCycleEvents : public ::testing::Test {
protected:
    // Prefs are shared by the whole process. Clearing them before and after keeps an unfinished
    // level stored by one test from being reported in another.
    LevelCycleEvents() { engine::Prefs::DeleteAll(); }
    ~LevelCycleEvents() override { engine::Prefs::DeleteAll(); }
};

TEST_F(LevelCycleEvents, AWinReportsTheLevelBlockAndItsWholeSeconds) {
    GameRun run;
    run.bus.Fire<LevelStarted>();
    // The fraction is cut off, not rounded: 42.9 is reported as 42.
    run.times.level.seconds = 42.9f;
    run.bus.FireThroughInterfaces(LevelCompleting{});
    ASSERT_EQ(run.am.Names(), (std::vector<std::string>{"level_start", "level_finish"}));
    const auto& p = run.am.events[1].parameters;
    // The whole set is compared, so an extra parameter would fail too. Note that level_random is
    // the text "false", not a bool, and that a win has progress 100.
    const AnalyticsParameters expected{{"level_number", 3},
                                       {"level_name", std::string("main1")},
                                       {"level_count", 7},
                                       {"level_diff", std::string("default")},
                                       {"level_random", std::string("false")},
                                       {"level_type", std::string("normal")},
                                       {"game_mode", std::string("normal")},
                                       {"result", std::string("win")},
                                       {"time", 42},
                                       {"progress", 100},
                                       {"continue", 0}};
    EXPECT_EQ(p, expected);
}

TEST_F(LevelCycleEvents, AGameClosedInsideALevelIsReportedOnceAtTheNextStart) {
    {
        // Each GameRun stands for one start of the program. Leaving the block ends it, and what
        // the next run knows about it comes from storage.
        GameRun first;
        first.awaiter.GameStarted();
        first.state.SetStateTo(LevelState::Prepared);
        first.app.pause.Invoke(true);  // on the home screen: nothing stored
        EXPECT_FALSE(first.router.ShouldSendFinishEvent());
        first.state.SetStateTo(LevelState::Started);
        first.app.pause.Invoke(true);
        first.app.pause.Invoke(false);  // came back: no report owed
        EXPECT_FALSE(first.router.ShouldSendFinishEvent());
        // Set before the pause, because the pause is the moment when the time is stored. The next
        // run's clock starts at 0, so the 17 it reports can only come from there.
        first.times.level.seconds = 17.5f;
        first.app.pause.Invoke(true);  // and then the game was killed
    }
    {
        GameRun second;
        // Initialize alone sends nothing; the report waits for the game to have started.
        EXPECT_TRUE(second.am.events.empty());
        second.awaiter.GameStarted();
        ASSERT_EQ(second.am.Names(), std::vector<std::string>{"level_finish"});
        const auto& p = second.am.events[0].parameters;
        EXPECT_EQ(*p.Find("result"), AnalyticsValue(std::string("game_closed")));
        EXPECT_EQ(*p.Find("time"), AnalyticsValue(17));
        EXPECT_EQ(*p.Find("progress"), AnalyticsValue(0));
    }
    // A third start finds nothing to report, which shows that sending the event also cleared the
    // stored mark.
    GameRun third;
    third.awaiter.GameStarted();
    EXPECT_TRUE(third.am.events.empty());
}

TEST_F(LevelCycleEvents, AClosedGameWithNoLevelBuiltYetReportsOnceALevelIs) {
    {
        GameRun first;
        first.state.SetStateTo(LevelState::Started);
        first.app.pause.Invoke(true);
    }
    GameRun second;
    // Taken away after Initialize and before the start, so the stored report comes due while there
    // is no level to describe.
    second.levels.level = nullptr;
    second.awaiter.GameStarted();
    EXPECT_TRUE(second.am.events.empty());
    // Still owed: a report that could not be sent is kept and not thrown away.
    EXPECT_TRUE(second.router.ShouldSendFinishEvent());
    auto level = std::make_shared<Level>();
    level->Config.LevelArea.path = "Levels/Main2";
    // The provider gets the level before the signal is fired, so it already has an answer when the
    // router reacts.
    second.levels.level = level;
    second.bus.Fire(LevelReadyToStart{level});
    ASSERT_EQ(second.am.Names(), std::vector<std::string>{"level_finish"});
    // The name belongs to the level present at sending time, main2, not to main1, in which the
    // earlier run was closed.
    EXPECT_EQ(*second.am.events[0].parameters.Find("level_name"), AnalyticsValue(std::string("main2")));
    EXPECT_FALSE(second.router.ShouldSendFinishEvent());
}

TEST_F(LevelCycleEvents, RepeatedUnavailableAdvertsAreFiltered) {
    GameRun run;
    using std::chrono::seconds;
    // Moves the clock and then fires, because the router reads the time while it handles the
    // request. The base of 1000 s puts even the first request far beyond 30 s from the epoch.
    auto inter = [&](bool available, int at) {
        run.now = std::chrono::system_clock::time_point{} + seconds(1000 + at);
        run.bus.Fire(InterstitialAdRequested{"Any", available});
    };
    inter(false, 0);
    inter(false, 10);  // within the 30 s capping: dropped
    // The cap counts from the last event sent, at 0, so 31 s are enough. Counted from the dropped
    // request at 10 it would be 21 s, and this one would be lost.
    inter(false, 31);  // past it
    inter(true, 32);   // an available one always goes
    inter(true, 33);
    // The four are those at 0, 31, 32 and 33.
    EXPECT_EQ(run.am.events.size(), 4u);
    EXPECT_EQ(*run.am.events[0].parameters.Find("result"), AnalyticsValue(std::string("not_available")));

    run.am.events.clear();
    run.bus.Fire(RewardedAdRequested{"MoneyCase", false});
    run.bus.Fire(RewardedAdRequested{"MoneyCase", false});  // the same again: dropped
    run.bus.Fire(RewardedAdRequested{"AutoBuilder", false});
    // Goes through again because another placement came in between: the filter compares with the
    // previous request and does not keep a list of those seen. The clock stands still here, so
    // time plays no part.
    run.bus.Fire(RewardedAdRequested{"MoneyCase", false});
    ASSERT_EQ(run.am.events.size(), 3u);
    EXPECT_EQ(*run.am.events[0].parameters.Find("placement"), AnalyticsValue(std::string("moneycase")));

    // The result Disabled is reported under the name "canceled".
    run.bus.Fire(RewardedAdWatched{{"MoneyCase", AdWatchResult::Disabled}});
    EXPECT_EQ(*run.am.events.back().parameters.Find("result"), AnalyticsValue(std::string("canceled")));
}

TEST(GameAnalyticEvents, OffersAndTheShopNameWhatHappened) {
    engine::di::SignalBus bus;
    bus.DeclareSignal<OfferWindowOpened>();
    bus.DeclareSignal<ShopWindowOpened>();
    bus.DeclareSignal<FPSAnalyzed>();
    RecordingPlatform am({"am"});
    Analytics hub({&am});
    GameAnalyticEventsRouter router;
    router.Analytics = &hub;
    router.SignalBus = &bus;
    router.Initialize();
    ShopItemsOffer offer;
    offer.Id = "starter";
    // The forced flag and the offer's id both end up in the parameter's key, so true with
    // "starter" gives open_forced_starter.
    bus.Fire(OfferWindowOpened{&offer, true});
    bus.Fire<ShopWindowOpened>();
    ASSERT_EQ(am.events.size(), 2u);
    EXPECT_EQ(am.events[0].name, "item_purchases");
    EXPECT_EQ(am.events[0].parameters, (AnalyticsParameters{{"open_forced_starter", true}}));
    EXPECT_EQ(am.events[1].parameters, (AnalyticsParameters{{"open_shop", true}}));
    // Without a floor the general event name is used, and null is an accepted argument.
    EXPECT_EQ(GameAnalyticEventsRouter::FloorEventName(nullptr), "floor_built");
    router.Dispose();
    // The signal still fires, but after Dispose no one turns it into an event, so the count stays
    // at 2.
    bus.Fire<ShopWindowOpened>();
    EXPECT_EQ(am.events.size(), 2u);
}

TEST(FrameTimeSummary, PercentilesOnLongAndShortBuffers) {
    // Frame times go in as seconds and come out as milliseconds: 0.01 becomes 10. With equal
    // frames all five figures must agree, up to rounding in the sum.
    const FPSAnalyzed flat = FPSCounter::CalculateFramesParameters(std::vector<float>(1200, 0.01f));
    for (float v : {flat.AvgFrameLenght, flat.MaxFrameLenght, flat.MedianFrameLenght, flat.PercentileFrameLenght80,
                    flat.PercentileFrameLenght95})
        EXPECT_NEAR(v, 10.0f, 1e-3f);

    std::vector<float> ramp;
    // Frame i lasts i milliseconds, so each result names the index it was read from: 1200 * 0.5 =
    // 600, 1200 * 0.8 = 960 and 1200 * 0.95 = 1140.
    for (int i = 0; i < 1200; ++i) ramp.push_back(static_cast<float>(i) / 1000.0f);
    const FPSAnalyzed r = FPSCounter::CalculateFramesParameters(ramp);
    EXPECT_FLOAT_EQ(r.MedianFrameLenght, 600.0f);
    EXPECT_FLOAT_EQ(r.PercentileFrameLenght80, 960.0f);
    EXPECT_FLOAT_EQ(r.PercentileFrameLenght95, 1140.0f);

    // Too short for the 95th percentile's index: it stays inside the buffer.
    for (int n : {1, 2, 5, 10}) {
        const FPSAnalyzed s = FPSCounter::CalculateFramesParameters(std::vector<float>(static_cast<size_t>(n), 0.02f));
        EXPECT_NEAR(s.PercentileFrameLenght95, 20.0f, 1e-3f) << n;
    }
    // An empty buffer has no frames to index and gives 0.
    EXPECT_EQ(FPSCounter::CalculateFramesParameters({}).MaxFrameLenght, 0.0f);

    engine::di::SignalBus bus;
    bus.DeclareSignal<FPSAnalyzed>();
    int fired = 0;
    auto c = bus.Subscribe<FPSAnalyzed>([&] { ++fired; });
    FPSCounter counter;
    counter.SignalBus = &bus;
    // Set before Awake, which prepares the buffer from it. With 3 frames per summary, seven frames
    // fire the signal after the third and the sixth, and the seventh starts a new round.
    counter.framesCount = 3;
    counter.Awake();
    for (int i = 0; i < 7; ++i) counter.AddFrame(0.016f);
    EXPECT_EQ(fired, 2);
    FPSCounter off;
    off.framesCount = 0;
    off.Awake();
    off.AddFrame(0.016f);  // no buffer, nothing to index
}

}  // namespace
