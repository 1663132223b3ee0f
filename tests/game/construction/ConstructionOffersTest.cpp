/*
 * Drives the two advert-paid offers, a builder bot and a building booster, from the check that
 * makes them available to the reward they grant. The real providers, commands and signal bus run
 * against fakes for the floors, the bots factory, the booster, the window queue and the adverts. A
 * test sets the fakes, then calls a provider or fires a signal, steps the world where an answer
 * takes time, and reads the recorded reports and counters. The order of listeners on the bus
 * matters: the commands must act on a signal before the offers check again.
 */
#include "tests/game/monetization/ScriptedAdvertiser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/construction/building/BuildingSignals.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/FloorSignals.h"
#include "game/offers/ActivateBuildingBoosterCommand.h"
#include "game/offers/ConstructionOffers.h"
#include "game/construction/offers/IOfferTargets.h"
#include "game/construction/onestorey/OneStoryBuilding.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/foundation/values/CoroutineProvider.h"
#include "game/residents/bots/BotSetup.h"
#include "game/residents/bots/BotSignals.h"
#include "game/residents/bots/BuilderBotCommands.h"
#include "game/residents/bots/IBotsFactory.h"
#include "game/screens/gamewindows/OfferWindows.h"
#include "game/abilities/building/ClosestSectionSearcher.h"
#include "game/abilities/collecting/ClosestCollectableSearcher.h"
#include "game/abilities/collecting/Bags.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace game;

namespace {

// Bots with just the parts the spawners set up: searchers and a money bag.
struct FakeBotsFactory : IBotsFactory {
    std::vector<Bot*> made;
    // Only CanCreate answers from this flag. Create ignores it, so a caller that does not ask
    // first would still get a bot.
    bool hasTemplate = true;
    // A request for another bot type fails the running test. Each bot is kept in made, so a test
    // can count the requests and inspect the result.
    Bot* Create(BotType type, const engine::Vector3& position, engine::Transform* parent) override {
        EXPECT_EQ(type, BotType::Builder);
        auto* go = engine::GameObject::Create("BuilderBot", parent);
        go->transform().SetPosition(position);
        go->AddComponent<ClosestSectionSearcher>();
        go->AddComponent<ClosestCollectableSearcher>();
        // The money bag sits on a child object, so it has to be looked up through the children and
        // not on the bot itself.
        engine::GameObject::Create("Pockets", &go->transform())->AddComponent<PaletteMoneyBag>();
        made.push_back(go->AddComponent<Bot>());
        return made.back();
    }
    bool CanCreate(BotType) const override { return hasTemplate; }
};

// Once activated it stays active until a test changes it, as no time runs out here. Assigning an
// empty value resets both the flag and the count.
struct FakeBooster : ITimedBuildingBooster {
    bool active = false;
    int activations = 0;
    bool Active() const override { return active; }
    void Activate() override {
        active = true;
        ++activations;
    }
};

// One floor under construction, optionally with a bots factory, a booster and one-storey floors.
struct FakeTargets : IOfferTargets {
    // Null stands for having no building under construction.
    BuildingLevel* last = nullptr;
    std::vector<BuildingLevel*> oneStorey;
    // Null bots or a null booster stands for a building that cannot deliver that reward.
    FakeBotsFactory* bots = nullptr;
    FakeBooster* booster = nullptr;
    BuildingLevel* LastFloor() override { return last; }
    std::vector<BuildingLevel*> OneStoreyFloors() override { return oneStorey; }
    CollectablesPalette* palette = nullptr;
    CollectablesPalette* BuildingMoneyPalette() override { return palette; }
    CollectablesPalette* PassiveIncomePalette() override { return nullptr; }
    ITimedBuildingBooster* PlayerBuildingBooster() override { return booster; }
    IBotsFactory* BotsFactory() override { return bots; }
};

// Counts the requests and drops the function that would make the window, so no window is ever
// built through it.
struct CountingQueue : IQueuedWindowFactory {
    int queued = 0;
    void Enqueue(std::function<Window*(IUIFactory&)>) override { ++queued; }
};

class ConstructionOffersTest : public ::testing::Test {
protected:
    // Builds the whole setup in a fixed order: signals are declared, the fakes filled in, the
    // providers made and bound, the command chains bound, the container started and only then the
    // providers initialized.
    ConstructionOffersTest() {
        // Preferences outlast a single test, so they are wiped here and again in the destructor. A
        // leftover value could otherwise change what a later test sees.
        engine::Prefs::DeleteAll();
        bus = &engine::di::InstallSignalBus(container);
        // The entries are pointers to different instantiations of one member function template.
        // They share one type, so a single loop can call them all on the bus.
        for (auto declare : {&engine::di::SignalBus::DeclareSignal<SpawnBuilderBot>,
                             &engine::di::SignalBus::DeclareSignal<BotFinishedWork>,
                             &engine::di::SignalBus::DeclareSignal<AutoBuilderWindowClosed>,
                             &engine::di::SignalBus::DeclareSignal<BuildingBoosterActivateWindowClosed>,
                             &engine::di::SignalBus::DeclareSignal<InitializedBuildingLevelFromSave>,
                             &engine::di::SignalBus::DeclareSignal<BuildingBoosterCollected>,
                             &engine::di::SignalBus::DeclareSignal<BuildingLevelCompleted>,
                             &engine::di::SignalBus::DeclareSignal<OneStoreyBuildingLevelCompleted>})
            (bus->*declare)();
        container.BindInterfacesAndSelfTo<CoroutineProvider, ICoroutineProvider>()
            .FromNewComponentOnNewGameObject()
            .AsSingle();
        targets.last = Floor("Floor2");
        targets.bots = &bots;
        targets.booster = &booster;
        // Both providers get the same targets object, so one change to it in a test is seen by
        // both offers.
        RewardedConstructionOffer::Dependencies d{adverts, *bus, container.Resolve<ICoroutineProvider>(), targets};
        builder = std::make_unique<AutoBuilderProvider>(d);
        boosterOffer = std::make_unique<BuildingBoosterProvider>(d);
        container.Bind<IAutoBuilderProvider>().FromInstance(*builder);
        container.Bind<IBuildingBoosterProvider>().FromInstance(*boosterOffer);
        container.Bind<IOfferTargets>().FromInstance(targets);
        container.Bind<IQueuedWindowFactory>().FromInstance(queue);
        // The chains as the game binds them: their listeners come before the offers' own, which look
        // again after a spawn.
        BindSignalToCommand<SpawnBuilderBot>(container)
            .To<SpawnBuilderBotMultiStoreyBuildingCommand>()
            .To<SpawnBuilderBotDesignSelection>();
        BindSignalToCommand<BotFinishedWork>(container).To<RemoveBotCommand>();
        BindSignalToCommand<BuildingBoosterCollected>(container).To<ActivateBuildingBoosterCommand>();
        container.Start();
        // Must follow the chain bindings and the start of the container. On a spawn signal the
        // command then fills the floor's bot slot first, and the check that follows reports false;
        // in the other order it would still find the slot free.
        builder->Initialize();
        boosterOffer->Initialize();
        // Subscribed after Initialize, so the lists hold only what is reported from here on. Tests
        // compare whole lists, so one report too many fails them as well.
        reports += builder->AvailabilityChanged().Subscribe([this](bool a) { builderReports.push_back(a); });
        reports += boosterOffer->AvailabilityChanged().Subscribe([this](bool a) { boosterReports.push_back(a); });
        // Counts the signal itself, whether or not a bot is made in answer to it.
        reports += bus->Subscribe<SpawnBuilderBot>([this] { ++spawnRequests; });
    }
    ~ConstructionOffersTest() override { engine::Prefs::DeleteAll(); }

    static BuildingLevel* Floor(const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        auto* floor = go->AddComponent<BuildingLevel>();
        auto* setup = go->AddComponent<BotSetup>();
        setup->BotPlace = engine::GameObject::Create("BotPlace", &go->transform());
        // A place away from the origin, so a bot left at the default position would be noticed.
        setup->BotPlace->transform().SetPosition({4, 0, 2});
        return floor;
    }
    // Dereferences without a check, so it is only for floors that carry a BotSetup, as those made
    // by Floor do.
    static BotSetup& SetupOf(BuildingLevel& floor) { return *floor.gameObject().GetComponent<BotSetup>(); }
    // A step is 0.1 s, so ten frames make one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.1f);
    }

    engine::World world;
    engine::di::Container container{&world};
    engine::di::SignalBus* bus = nullptr;
    adstest::ScriptedAdvertiser adverts;
    FakeBotsFactory bots;
    FakeBooster booster;
    FakeTargets targets;
    CountingQueue queue;
    // Held by pointer because their dependencies are ready only inside the constructor body. They
    // are declared after the fakes they refer to and so are destroyed before them.
    std::unique_ptr<AutoBuilderProvider> builder;
    std::unique_ptr<BuildingBoosterProvider> boosterOffer;
    std::vector<bool> builderReports, boosterReports;
    int spawnRequests = 0;
    // Declared last and so destroyed first, before the providers and lists that the handlers refer
    // to.
    engine::Connections reports;
};

// Both offers grant exactly when the advert's result says the player earned it, and ask for no
// advert when there is none to show.
TEST_F(ConstructionOffersTest, AnOfferIsGrantedOnlyWhenTheAdvertResultPaysAReward) {
    for (const auto& c : adstest::kRewardedAdvertCases) {
        SCOPED_TRACE(c.what);
        adverts.available = c.available;
        adverts.answer = c.result;
        adverts.shown.clear();
        spawnRequests = 0;
        // Clears the running flag along with the count. Otherwise a rewarded case would hand a
        // running booster and its activation on to the next case.
        booster = {};
        auto bot = builder->WatchAdToSpawnBuilder();
        auto boost = boosterOffer->WatchAdToActivateBooster();
        Frames(2);
        // A fatal check, since value() below may only be read once both answers have arrived. It
        // ends the whole test, including the cases still to come.
        ASSERT_TRUE(bot.ready() && boost.ready());
        EXPECT_EQ(bot.value(), c.rewarded);
        EXPECT_EQ(boost.value(), c.rewarded);
        EXPECT_EQ(spawnRequests, c.rewarded ? 1 : 0);
        EXPECT_EQ(booster.activations, c.rewarded ? 1 : 0);
        EXPECT_EQ(adverts.shown, c.available ? (std::vector<std::string>{"AutoBuilder", "BuildingBooster"})
                                             : std::vector<std::string>{});
    }
}

// An offer that cannot be delivered is never made: without worker bots or without a booster no
// advert is shown and nothing is granted.
TEST_F(ConstructionOffersTest, NoAdvertIsShownForAnOfferThatCannotBeDelivered) {
    targets.bots = nullptr;
    targets.booster = nullptr;
    auto bot = builder->WatchAdToSpawnBuilder();
    auto boost = boosterOffer->WatchAdToActivateBooster();
    Frames(2);
    EXPECT_FALSE(bot.value());
    EXPECT_FALSE(boost.value());
    EXPECT_TRUE(adverts.shown.empty());
    // One entry in each list shows that the refused adverts above reported nothing and that Check
    // reports at once, with no frame in between.
    builder->Check();
    boosterOffer->Check();
    EXPECT_EQ(builderReports, std::vector<bool>{false});
    EXPECT_EQ(boosterReports, std::vector<bool>{false});

    // A factory that has no builder template, or a floor without a bot place, cannot take a bot either.
    struct Case {
        const char* what;
        bool hasTemplate, hasPlace;
    } cases[] = {{"no builder template", false, true}, {"no bot place", true, false}};
    adverts.shown.clear();
    targets.bots = &bots;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bots.hasTemplate = c.hasTemplate;
        // Keeps the place while the field may be null. It is put back at the end of the round, so
        // the next case starts with a complete floor.
        engine::Ref<engine::GameObject> place = SetupOf(*targets.last).BotPlace;
        SetupOf(*targets.last).BotPlace = c.hasPlace ? place : nullptr;
        builderReports.clear();
        builder->Check();
        EXPECT_EQ(builderReports, std::vector<bool>{false});
        if (!c.hasTemplate) {
            // Read without stepping the world, so a refusal has to be ready as soon as the call
            // returns.
            EXPECT_FALSE(builder->WatchAdToSpawnBuilder().value());
        }
        SetupOf(*targets.last).BotPlace = place;
    }
    EXPECT_TRUE(adverts.shown.empty());
}

// Each row sets the floor, the bot and the booster anew, so no row leans on the one before. A bot
// at work rules out only the builder and a running booster only the booster, while a finished or
// absent floor rules out both.
TEST_F(ConstructionOffersTest, TheOffersApplyOnlyToAnUnfinishedFloorThatNeedsThem) {
    struct Case {
        const char* what;
        bool floor, completed, hasBot, boosterRunning;
        bool builderOffered, boosterOffered;
    } cases[] = {
        {"a free floor under construction", true, false, false, false, true, true},
        {"its bot already at work", true, false, true, false, false, true},
        {"the floor just finished", true, true, false, false, false, false},
        {"the booster running", true, false, false, true, true, false},
        {"no building", false, false, false, false, false, false},
    };
    // Kept apart because the last row sets targets.last to null, yet the floor is still written to
    // in that row and used after the loop.
    BuildingLevel* floor = targets.last;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        targets.last = c.floor ? floor : nullptr;
        floor->Completed = c.completed;
        SetupOf(*floor).Bot = c.hasBot ? engine::GameObject::Create("Bot")->AddComponent<Bot>() : nullptr;
        booster.active = c.boosterRunning;
        builderReports.clear();
        boosterReports.clear();
        builder->Check();
        boosterOffer->Check();
        EXPECT_EQ(builderReports, std::vector<bool>{c.builderOffered});
        EXPECT_EQ(boosterReports, std::vector<bool>{c.boosterOffered});
    }

    // A floor just finished withdraws both offers at once; the next floor brings them back later.
    targets.last = floor;
    // Bot slot and booster are cleared so that nothing but the finished floor can account for the
    // two false reports.
    SetupOf(*floor).Bot = nullptr;
    booster.active = false;
    floor->Completed = true;
    builderReports.clear();
    boosterReports.clear();
    bus->Fire(BuildingLevelCompleted(floor));
    EXPECT_EQ(builderReports, std::vector<bool>{false});
    EXPECT_EQ(boosterReports, std::vector<bool>{false});
}

// The first one-storey building on show and unfinished decides; one hidden or finished is passed over.
TEST_F(ConstructionOffersTest, TheOneStoreyOfferLooksAtTheFirstUnfinishedBuildingOnShow) {
    // With no floor under construction, only the one-storey list can give an offer something to
    // work on.
    targets.last = nullptr;
    BuildingLevel* hidden = Floor("Hidden");
    BuildingLevel* done = Floor("Done");
    BuildingLevel* next = Floor("Next");
    hidden->gameObject().SetActive(false);
    done->Completed = true;
    targets.oneStorey = {hidden, done, next};
    EXPECT_TRUE(builder->OneStoreyBuildingsCheck());
    SetupOf(*next).Bot = engine::GameObject::Create("Bot")->AddComponent<Bot>();
    EXPECT_FALSE(builder->OneStoreyBuildingsCheck()) << "the first candidate has its bot; later ones are not asked";

    // The last one-storey building finished withdraws both offers at once.
    SetupOf(*next).Bot = nullptr;
    EXPECT_TRUE(builder->OneStoreyBuildingsCheck());
    // The hidden building is now the only unfinished one left. It does not count, so both offers
    // end although it was never completed.
    next->Completed = true;
    builderReports.clear();
    boosterReports.clear();
    bus->Fire(OneStoreyBuildingLevelCompleted{next});
    EXPECT_EQ(builderReports, std::vector<bool>{false});
    EXPECT_EQ(boosterReports, std::vector<bool>{false});
}

// After an offer window closes the offers look again 5 s of real time later, even with the game
// paused; a later closing restarts the wait.
TEST_F(ConstructionOffersTest, AClosedOfferWindowIsFollowedByACheckFiveRealSecondsLater) {
    // Scaled time stands still from here, so only a wait on real time can bring a report.
    engine::Time::SetTimeScale(0);
    bus->Fire(AutoBuilderWindowClosed{});
    bus->Fire(BuildingBoosterActivateWindowClosed{});
    // Three seconds pass before the builder window closes again. After 45 more frames the
    // booster's wait has run 7.5 s and has reported, while the builder's new wait has run 4.5 s
    // and has not. The last ten frames bring that to 5.5 s.
    Frames(30);
    bus->Fire(AutoBuilderWindowClosed{});
    Frames(45);
    EXPECT_TRUE(builderReports.empty()) << "restarted";
    EXPECT_EQ(boosterReports, std::vector<bool>{true});
    Frames(10);
    EXPECT_EQ(builderReports, std::vector<bool>{true});
    // The time scale is shared by the whole process, so it must go back to 1 or later tests would
    // run with time stopped.
    engine::Time::SetTimeScale(1);
}

// The paid-for bot comes through the bots factory to the floor under construction, once, looking at
// that floor and paying onto the building's pile; when it is done it goes.
TEST_F(ConstructionOffersTest, ASpawnedBuilderBotWorksTheFloorUnderConstructionUntilItIsDone) {
    BuildingLevel* floor = targets.last;
    auto* pile = engine::GameObject::Create("Pile")->AddComponent<CollectablesPalette>();
    targets.palette = pile;
    bus->Fire(SpawnBuilderBot{});
    // Fatal, because the next line takes the first element.
    ASSERT_EQ(bots.made.size(), 1u);
    Bot& bot = *bots.made[0];
    EXPECT_EQ(bot.gameObject().GetComponent<ClosestSectionSearcher>()->Level(), floor);
    EXPECT_EQ(bot.gameObject().GetComponentInChildren<PaletteMoneyBag>()->Palette.Get(), pile);
    EXPECT_EQ(bot.transform().parent(), &SetupOf(*floor).BotPlace->transform());
    EXPECT_EQ(bot.transform().position(), SetupOf(*floor).BotPlace->transform().position());
    EXPECT_EQ(SetupOf(*floor).Bot.Get(), &bot);
    // A single false shows that the check came after the slot was filled.
    EXPECT_EQ(builderReports, std::vector<bool>{false}) << "the floor has its bot now";

    bus->Fire(SpawnBuilderBot{});
    EXPECT_EQ(bots.made.size(), 1u) << "one bot per floor";

    bus->Fire(BotFinishedWork{&bot});
    // The slot is looked at only after a frame, so the removal need not be complete when Fire
    // returns.
    Frames(1);
    EXPECT_FALSE(SetupOf(*floor).Bot) << "gone";
}

// The first building booster picked up on a device starts at once; every later one offers it.
TEST_F(ConstructionOffersTest, TheFirstBoosterPickUpStartsTheBoosterAndLaterOnesOfferIt) {
    bus->Fire(BuildingBoosterCollected{});
    EXPECT_EQ(booster.activations, 1);
    EXPECT_EQ(queue.queued, 0);
    EXPECT_EQ(boosterReports, std::vector<bool>{false}) << "running now";
    // From the second pick-up on a window is queued instead. Two more pick-ups give two queued
    // windows, and the activation count stays at 1.
    bus->Fire(BuildingBoosterCollected{});
    bus->Fire(BuildingBoosterCollected{});
    EXPECT_EQ(booster.activations, 1);
    EXPECT_EQ(queue.queued, 2);
}

// An offer window stays open through a failed advert, keeps the player from refusing while one
// plays, and reports its end once, accepted or refused.
TEST_F(ConstructionOffersTest, AnOfferWindowReportsItsEndOnceAndSurvivesAFailedAdvert) {
    std::vector<bool> closings;
    auto c = bus->Subscribe<AutoBuilderWindowClosed>(
        [&](const AutoBuilderWindowClosed& s) { closings.push_back(s.AcceptedOffer); });
    // Makes a bare object and lets the container build the window on it, so the window gets its
    // dependencies without a prefab.
    auto open = [this] {
        auto* go = engine::GameObject::Create("AutoBuilderWindow");
        return container.InstantiateComponent<AutoBuilderWindow>(*go);
    };

    auto* refused = open();
    refused->Refuse();
    // The second refusal must add nothing: the list below holds one false, not two.
    refused->Refuse();
    EXPECT_EQ(closings, std::vector<bool>{false});

    closings.clear();
    auto* window = open();
    // With no answer set, the advert stays unfinished until the test completes it through pending.
    adverts.answer.reset();
    window->Accept();
    Frames(1);
    window->Refuse();
    EXPECT_TRUE(closings.empty()) << "no refusing while the advert plays";
    adverts.pending.Set(AdWatchResult::Closed);
    Frames(2);
    EXPECT_FALSE(window->IsClosing()) << "a failed advert leaves the offer open";
    EXPECT_EQ(spawnRequests, 0);
    adverts.answer = AdWatchResult::Watched;
    // The same window is accepted again, which shows that the failed advert did not use it up.
    // This time it closes once as accepted, and the one spawn request comes from here.
    window->Accept();
    Frames(2);
    EXPECT_EQ(closings, std::vector<bool>{true});
    EXPECT_TRUE(window->AcceptedOffer());
    EXPECT_EQ(spawnRequests, 1);
}

}  // namespace
