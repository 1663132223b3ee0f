#include "tests/game/construction/BuildingFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/offers/ConstructionOffers.h"
#include "game/construction/offers/IOfferTargets.h"
#include "game/construction/onestorey/OneStoryBuilding.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/residents/bots/BotBindings.h"
#include "game/residents/bots/BotSetup.h"
#include "game/residents/bots/BotSignals.h"
#include "game/residents/bots/BotStateMachine.h"
#include "game/residents/bots/BotsFactory.h"
#include "game/residents/bots/BuilderBotCommands.h"
#include "game/residents/bots/BuilderBotStates.h"
#include "game/abilities/elevating/BotElevatable.h"
#include "game/construction/elevator/ElevationZone.h"
#include "game/construction/elevator/ElevatorLevel.h"
#include "game/construction/elevator/ElevatorSettings.h"
#include "game/residents/bots/BotMovementControl.h"
#include "game/screens/gamewindows/OfferWindows.h"
#include "game/unit/movement/AgentPriorityRandomizer.h"
#include "game/unit/movement/UnitMovementParticles.h"

#include <set>

namespace {

using namespace game;

// The offers look at the fixture's building.
struct BuildingTargets : IOfferTargets {
    MultiStoreyBuilding** building = nullptr;
    engine::di::Container* container = nullptr;
    BuildingLevel* LastFloor() override { return (*building)->LastLevel.Get(); }
    std::vector<BuildingLevel*> OneStoreyFloors() override { return {}; }
    CollectablesPalette* BuildingMoneyPalette() override { return (*building)->MoneyPalette.Get(); }
    CollectablesPalette* PassiveIncomePalette() override { return nullptr; }
    ITimedBuildingBooster* PlayerBuildingBooster() override { return nullptr; }
    IBotsFactory* BotsFactory() override { return container->TryResolve<IBotsFactory>(); }
};

// The shipped building on walkable ground, with the shipped bot template and settings, the bots
// factory and the grant chains bound as the game binds them.
class BuilderBotTest : public buildingtest::BuildingFixture {
protected:
    BuilderBotTest() {
        bus.DeclareSignal<SpawnBuilderBot>();
        bus.DeclareSignal<BotFinishedWork>();
        bus.DeclareSignal<AutoBuilderWindowClosed>();
        bus.DeclareSignal<OneStoreyBuildingLevelCompleted>();
        auto loaded = engine::Resources::Load<BotsSettings>("Settings/Game/BotsSettings");
        EXPECT_TRUE(loaded);
        if (loaded) botsSettings = *loaded;
        container.BindInstance(botsSettings);
        BindBots(container);
        targets.building = &building;
        targets.container = &container;
        container.Bind<IOfferTargets>().FromInstance(static_cast<IOfferTargets&>(targets));
        RewardedConstructionOffer::Dependencies d{advertiser, bus, container.Resolve<ICoroutineProvider>(), targets};
        provider = std::make_unique<AutoBuilderProvider>(d);
        container.Bind<IAutoBuilderProvider>().FromInstance(static_cast<IAutoBuilderProvider&>(*provider));
        BindSignalToCommand<SpawnBuilderBot>(container)
            .To<SpawnBuilderBotMultiStoreyBuildingCommand>()
            .To<SpawnBuilderBotDesignSelection>();
        BindSignalToCommand<BotFinishedWork>(container).To<RemoveBotCommand>();
        // The bot's way to the elevator asks for the level area, as in the game; here there is none.
        container.BindInterfacesTo<Provider<LevelInstanceParent>, IProvider<LevelInstanceParent>>().AsSingle();
        container.Start();
        provider->Initialize();
        finished = bus.Subscribe<BotFinishedWork>([this](const BotFinishedWork& s) {
            ++finishedSignals;
            finishedBot = s.Bot.Get();
        });

        auto* area = engine::GameObject::Create("Area");
        area->AddComponent<engine::NavMeshSurface>();
        auto* ground = engine::GameObject::Create("Ground", &area->transform());
        ground->transform().SetPosition({0, -0.1f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({30, 0.2f, 30});
        ground->AddComponent<engine::NavMeshModifier>();
        MakeBuilding();
        building->transform().SetParent(&area->transform());
        building->Initialize();
        Frames(1);
        Buy();
    }

    BuildingLevel& Floor() { return *building->LastLevel; }
    BotSetup& Slot() { return *Floor().gameObject().GetComponent<BotSetup>(); }
    // Frames until the condition holds, at most the given seconds; whether it came.
    template <class F>
    bool Within(float seconds, F condition) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }

    BotsSettings botsSettings;
    BuildingTargets targets;
    std::unique_ptr<AutoBuilderProvider> provider;
    engine::Connection finished;
    int finishedSignals = 0;
    Bot* finishedBot = nullptr;
};

// Granted on a freshly bought floor, the shipped bot walks and builds every stage by itself, shrinks
// away, reports once and is gone; the slot is empty again, and the finished floor takes no new bot.
TEST_F(BuilderBotTest, AGrantedBotBuildsItsFloorToTheEndAndLeaves) {
    engine::LogCapture log;
    ASSERT_TRUE(provider->MultiStoreyBuildingCheck());
    bus.Fire(SpawnBuilderBot{});
    Bot* bot = Slot().Bot.Get();
    ASSERT_NE(bot, nullptr);
    const Bot* spawned = bot;
    EXPECT_EQ(bot->transform().parent(), &Slot().BotPlace->transform());
    EXPECT_LT(glm::distance(bot->transform().position(), Slot().BotPlace->transform().position()), 1e-4f);
    EXPECT_FALSE(provider->MultiStoreyBuildingCheck()) << "the floor has its bot";

    bus.Fire(SpawnBuilderBot{});
    EXPECT_EQ(world.FindObjectsOfType<Bot>().size(), 1u) << "a second grant brings no second bot";

    // Bots side by side give way to each other in an order drawn for each.
    auto* priority = bot->gameObject().GetComponent<AgentPriorityRandomizer>();
    ASSERT_NE(priority, nullptr);
    EXPECT_GT(priority->maxPriority, 1);
    EXPECT_LT(bot->gameObject().GetComponent<engine::NavMeshAgent>()->avoidancePriority, priority->maxPriority);

    const engine::Vector3 start = bot->transform().position();
    float walked = 0;
    int dust = 0;
    engine::Ref<Bot> alive(bot);
    engine::Ref<engine::ParticleSystem> trail(
        bot->gameObject().GetComponentInChildren<UnitMovementParticles>()->particle()->GetComponent<engine::ParticleSystem>());
    ASSERT_TRUE(Within(240, [&] {
        if (alive) walked = std::max(walked, glm::distance(alive->transform().position(), start));
        if (trail) dust = std::max(dust, trail->particleCount());
        return Floor().Completed;
    })) << "the bot built the floor alone";
    EXPECT_GT(walked, 1.0f) << "it walked to the sections";
    EXPECT_GT(dust, 0) << "and left dust on the way";
    EXPECT_EQ(floorSignals, 1);

    ASSERT_TRUE(Within(5, [&] { return !alive; })) << "it went once the floor was done";
    EXPECT_EQ(finishedSignals, 1);
    EXPECT_EQ(finishedBot, spawned) << "the signal named the bot";
    EXPECT_FALSE(Slot().Bot);
    EXPECT_TRUE(world.FindObjectsOfType<Bot>().empty());
    EXPECT_FALSE(provider->MultiStoreyBuildingCheck()) << "a finished floor is offered no bot";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
}

// A bot whose floor has nothing left to build shrinks away at once, without walking.
TEST_F(BuilderBotTest, ABotOnAFloorWithNothingLeftToBuildLeavesAtOnce) {
    bus.Fire(SpawnBuilderBot{});
    engine::Ref<Bot> bot = Slot().Bot;
    ASSERT_TRUE(bot);
    BuildStages();
    ASSERT_TRUE(Floor().Completed);
    auto* machine = bot->gameObject().GetComponent<BotStateMachine>();
    ASSERT_TRUE(Within(1, [&] { return !bot || dynamic_cast<NewStates::FloorDone*>(machine->ActiveState()); }));
    ASSERT_TRUE(Within(2, [&] { return !bot; }));
    EXPECT_EQ(finishedSignals, 1);
}

// Up on the building, on a floor laid at run time over the one below, the bot finds its way as well.
TEST_F(BuilderBotTest, ABotBuildsAnUpperFloorToo) {
    BuildStages();
    ASSERT_TRUE(Floor().Completed);
    Frames(2);
    Buy();
    ASSERT_FALSE(Floor().Completed);
    ASSERT_GT(Floor().transform().position().y, 2.0f);
    bus.Fire(SpawnBuilderBot{});
    engine::Ref<Bot> bot = Slot().Bot;
    ASSERT_TRUE(bot);
    ASSERT_TRUE(Within(240, [&] { return Floor().Completed; }));
    ASSERT_TRUE(Within(5, [&] { return !bot; }));
    EXPECT_EQ(finishedSignals, 1);
}

// Columns are no kind the stopping distances name: the bot stops at them at its default distance, and
// at the named kinds at theirs.
TEST_F(BuilderBotTest, ASectionKindTheTableDoesNotNameTakesTheDefaultStoppingDistance) {
    bus.Fire(SpawnBuilderBot{});
    Bot* bot = Slot().Bot.Get();
    ASSERT_NE(bot, nullptr);
    auto* building = bot->gameObject().GetComponentInChildren<NewStates::Building>(true);
    ASSERT_NE(building, nullptr);
    building->DefaultStoppingDistance = 1.3f;
    auto* agent = bot->gameObject().GetComponent<engine::NavMeshAgent>();
    std::set<float> seen;
    ASSERT_TRUE(Within(240, [&] {
        if (Slot().Bot) seen.insert(agent->stoppingDistance);
        return Floor().Completed;
    }));
    EXPECT_TRUE(seen.count(1.3f)) << "the floor's columns";
    EXPECT_TRUE(seen.count(0.6f)) << "its floor sections";
    EXPECT_TRUE(seen.count(0.9f)) << "its walls and windows";
    for (float d : seen) EXPECT_TRUE(d == 0 || d == 0.6f || d == 0.9f || d == 1.3f) << d;
}

// A row of a kind this build does not know serves no kind: the settings say so once, and the grant says
// once that no bot comes; the floor's slot stays empty and the offer is not made.
TEST_F(BuilderBotTest, ABotTypeTheSettingsDoNotKnowLeavesTheSlotEmpty) {
    engine::LogCapture log;
    engine::LoadContext ctx;
    ctx.path = "Settings/Game/BotsSettings";
    BotsSettings read;
    engine::ReadFields(engine::Json::parse(R"({"bots": [{"Type": "Gardener", "Prefab": "Templates/BuilderBot"}]})"), read, ctx);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(read.BotOfType(BotType::Builder), nullptr);
    botsSettings = read;
    log.Clear();
    EXPECT_FALSE(provider->MultiStoreyBuildingCheck());
    bus.Fire(SpawnBuilderBot{});
    Frames(2);
    EXPECT_FALSE(Slot().Bot);
    EXPECT_TRUE(world.FindObjectsOfType<Bot>().empty());
    EXPECT_LE(log.Count(engine::LogLevel::Error), 1);
}

// The shipped bot carries its ride: the elevator states are in its machine, and walked into the
// shaft's zone it rides to the next level with its navigation off, and walks on from there.
TEST_F(BuilderBotTest, TheShippedBotRidesTheElevatorToTheNextLevel) {
    bus.Fire(SpawnBuilderBot{});
    Bot* bot = Slot().Bot.Get();
    ASSERT_NE(bot, nullptr);
    auto* machine = bot->gameObject().GetComponent<BotStateMachine>();
    EXPECT_TRUE(machine->StateExists<NewStates::WaitForPlayerElevation>());
    EXPECT_TRUE(machine->StateExists<NewStates::MoveToElevator>());
    EXPECT_TRUE(machine->StateExists<NewStates::Elevating>());
    auto* elevatable = bot->gameObject().GetComponent<BotElevatable>();
    ASSERT_NE(elevatable, nullptr);
    ASSERT_TRUE(elevatable->elevationTrigger);

    Frames(2);
    machine->Enter<NewStates::Idle>();
    auto* control = bot->gameObject().GetComponent<BotMovementControl>();
    ElevationZone& bottom = *level(0).BottomElevationZone;
    // Into the zone from the side a rider comes from: the shaft itself is no walking ground.
    const engine::Vector3 entry = bottom.AfterElevationPoint->transform().position();
    const engine::Vector3 point = bottom.ElevationPoint->transform().position();
    ASSERT_TRUE(control->SetDestination(entry));
    ASSERT_TRUE(Within(20, [&] { return control->ReachedDestination; }));
    ASSERT_TRUE(control->SetDestination(point + 0.3f * (entry - point)))
        << "bot at " << bot->transform().position().x << "," << bot->transform().position().z;
    ASSERT_TRUE(Within(20, [&] { return elevatable->Elevating(); }));
    ASSERT_TRUE(Within(20, [&] { return !elevatable->Elevating(); }));
    EXPECT_GT(bot->transform().position().y, 2.0f) << "it got off one level up";
    EXPECT_TRUE(control->Enabled());
}

BotsSettings Rows(std::vector<std::string> prefabs) {
    BotsSettings s;
    for (auto& p : prefabs) s.bots.push_back({BotType::Builder, {p}});
    return s;
}

// The first row of a type decides; with none, or one naming a template that is no bot, the factory
// makes nothing and says so once.
TEST(BotsFactoryTest, TheFirstRowOfATypeDecidesAndNoRowMakesNothing) {
    engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    engine::World world;
    engine::di::Container container{&world};
    engine::di::InstallSignalBus(container);
    // What the bot's ride and its way to the elevator are given in the game.
    ElevatorSettings elevatorSettings;
    container.BindInstance(elevatorSettings);
    container.BindInterfacesTo<Provider<LevelInstanceParent>, IProvider<LevelInstanceParent>>().AsSingle();
    BotsSettings two = Rows({"Templates/BuilderBot", "Templates/Player"});
    EXPECT_EQ(two.BotOfType(BotType::Builder)->path, "Templates/BuilderBot");
    BotsFactory twoRows(two, container);
    auto* parent = engine::GameObject::Create("Place");
    Bot* bot = twoRows.Create(BotType::Builder, {3, 0, 4}, &parent->transform());
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->gameObject().name(), "BuilderBot");
    EXPECT_EQ(bot->transform().position(), engine::Vector3(3, 0, 4));
    EXPECT_EQ(bot->transform().parent(), &parent->transform());

    for (const auto& settings : {BotsSettings{}, Rows({""}), Rows({"Templates/Player"})}) {
        BotsFactory none(settings, container);
        engine::LogCapture log;
        EXPECT_FALSE(none.CanCreate(BotType::Builder));
        EXPECT_EQ(none.Create(BotType::Builder, {0, 0, 0}, nullptr), nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    }
    EXPECT_TRUE(world.FindObjectsOfType<Unit>().size() == 1) << "only the first bot was ever made";
}

}  // namespace
