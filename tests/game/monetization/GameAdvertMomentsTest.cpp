/*
 * Checks when moments of play lead to a full-screen advert. A test fires a moment's signal on the
 * bus, the advert module asks for an advert at its placement, and a placeholder window opens after
 * the moment's delay. The tests read the log of advert signals and the window while stepping
 * frames by hand. Both run for each row of the moments table; the second adds unfinished buildings
 * that hold adverts back.
 */
#include "game/construction/flow/LevelArea.h"
#include "tests/game/monetization/AdsFixture.h"

#include "game/construction/building/BuildingSignals.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/onestorey/OneStoryBuilding.h"
#include "game/construction/stages/Stage.h"
#include "game/construction/zones/BuyCompleted.h"
#include "game/economy/boosters/IPermanentBoostersSystem.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/ads/FakeAdsWindow.h"
#include "game/modules/GameAdsInstaller.h"

#include <functional>
#include <ostream>

using namespace game;

namespace {

// Supplies the level number and no level object.
struct AtLevel : ILevelProvider {
    int CurrentLevelNumber() const override { return 3; }
    std::shared_ptr<const Level> CurrentLevel() const override { return nullptr; }
    void MoveToNext() override {}
    void MoveTo(int) override {}
    void PrepareLevel() override {}
};

// Hands the level host an area made by the test.
struct AreaFactory : ILevelAreaFactory {
    // Handed out whatever template is asked for, so the test keeps a pointer to the area the host
    // uses and can add buildings to it later.
    LevelArea* area = nullptr;
    LevelArea* Create(const engine::TemplateRef&, engine::Transform*) override { return area; }
};

// The object is switched off before a component is added, so none of them joins an active object.
engine::GameObject* Inactive(const std::string& name) {
    auto* go = engine::GameObject::Create(name);
    go->SetActive(false);
    return go;
}

struct Moment {
    const char* placement;
    std::function<void(engine::di::SignalBus&)> fire;
    // False means the request is made inside the firing of the signal itself, before any frame has
    // passed.
    bool waitsAFrame;
    // Seconds between the request and the window; 0 opens it without a wait.
    float delay;
};

// GoogleTest finds this by its name and uses it in messages, instead of printing the bytes of the
// struct.
void PrintTo(const Moment& moment, std::ostream* os) { *os << moment.placement; }

const Moment kMoments[] = {
    {"CollectedMoney", [](engine::di::SignalBus& b) { b.Fire(CollectedFromCollectablePalette{}); }, true, 0},
    {"FinishedFloor", [](engine::di::SignalBus& b) { b.Fire(BuildingLevelCompleted{nullptr}); }, true, 2.25f},
    {"BuyZone", [](engine::di::SignalBus& b) { b.Fire(BuyCompleted{}); }, true, 0},
    {"LevelUp", [](engine::di::SignalBus& b) { b.Fire(PermanentBoosterSelected{}); }, false, 0},
};

// The game's advert module on the placeholder network, at a level that shows adverts, in a level area
// made here.
class GameAdvertMoments : public adstest::AdsFixture, public ::testing::WithParamInterface<Moment> {
protected:
    GameAdvertMoments() {
        // The signals and the level bindings are in place before the advert module is installed,
        // as it depends on them.
        bus->DeclareSignal<CollectedFromCollectablePalette>();
        bus->DeclareSignal<BuildingLevelCompleted>();
        bus->DeclareSignal<BuyCompleted>();
        bus->DeclareSignal<PermanentBoosterSelected>();
        container.Bind<ILevelProvider>().FromInstance(level);
        container.BindInterfacesTo<Provider<LevelInstanceParent>, IProvider<LevelInstanceParent>,
                                   IRegistry<LevelInstanceParent>>()
            .AsSingle();
        GameAdsInstaller().Install(container);
        Install();

        // The area must be set before CreateLevel, because the host gets its area from this
        // factory. The host is then registered so that the module can find the level.
        factory.area = Inactive("Area")->AddComponent<LevelArea>();
        host = Inactive("Host")->AddComponent<LevelInstanceParent>();
        host->LevelAreaFactory = &factory;
        host->CreateLevel({"Test", {"Levels/Test"}});
        container.Resolve<IRegistry<LevelInstanceParent>>().Registry(host);
        WaitUntilReady();
    }

    // A one-storey building of one stage, not finished yet.
    Stage* AddBlockingBuilding() {
        // Returns the stage, since completing it is how a test finishes the whole building: one
        // floor with one stage.
        auto* stage = Inactive("Stage")->AddComponent<Stage>();
        auto* floor = Inactive("Floor")->AddComponent<BuildingLevel>();
        floor->Stages.emplace_back(stage);
        auto* building = Inactive("Building")->AddComponent<OneStoryBuilding>();
        building->BuildingLevel = engine::Ref<BuildingLevel>(floor);
        factory.area->AdBlockingBuildings.emplace_back(building);
        return stage;
    }

    // The line as the signal log writes it; "yes" stands for an advert that is available.
    std::string Requested() const { return std::string("InterstitialAdRequested ") + GetParam().placement + " yes"; }

    AtLevel level;
    AreaFactory factory;
    LevelInstanceParent* host = nullptr;
};

TEST_P(GameAdvertMoments, AsksForItsPlacementAfterItsWaitAndShowsAfterItsDelay) {
    const Moment& moment = GetParam();
    moment.fire(*bus);
    EXPECT_EQ(signals.empty(), moment.waitsAFrame) << "a moment out of play waits one frame before it asks";
    Frames(1);
    ASSERT_FALSE(signals.empty());
    EXPECT_EQ(signals.front(), Requested());
    // Without a delay the log already holds two entries, the request and the start. With one it
    // holds the request alone.
    EXPECT_EQ(signals.size(), moment.delay > 0 ? 1u : 2u) << "an advert without a delay starts at once";

    if (moment.delay > 0) {
        // A frame counts as 0.1 s. For 2.25 s this gives 22 - 2 = 20 frames, so 21 have passed
        // with the one above, about 2.1 s. The four that follow reach 2.5 s and cross the delay.
        Frames(static_cast<int>(moment.delay / 0.1f) - 2);
        EXPECT_EQ(provider->Window(), nullptr) << "the floor's finishing show plays first";
    }
    Frames(4);
    ASSERT_NE(provider->Window(), nullptr);
    EXPECT_EQ(provider->Window()->Placement, moment.placement);
    // Closing the window is reported in the next frame, hence the step before the last check.
    Press("Cancel");
    Frames(1);
    EXPECT_EQ(signals.back(), std::string("InterstitialAdWatched ") + moment.placement + " Closed");
}

TEST_P(GameAdvertMoments, WaitsUntilOneOfTheLevelsBlockingBuildingsIsDone) {
    Stage* first = AddBlockingBuilding();
    // The second building stays unfinished to the end, so completing the first shows that one
    // finished building is enough.
    AddBlockingBuilding();
    GetParam().fire(*bus);
    // About 4 s, longer than the longest delay in the table, so silence here is not just a late
    // request.
    Frames(40);
    EXPECT_TRUE(signals.empty()) << "no advert is even asked for";
    EXPECT_EQ(provider->Window(), nullptr);

    first->Completed = true;
    // Fired anew, as the moment that was held back produced no request.
    GetParam().fire(*bus);
    Frames(1);
    ASSERT_FALSE(signals.empty());
    EXPECT_EQ(signals.front(), Requested());
}

// The placement becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Moments, GameAdvertMoments, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& info) { return std::string(info.param.placement); });

}  // namespace
