/*
 * Checks the listeners around a multi-storey building: a blocker that keeps chosen bases' buying
 * zones switched off, observables that turn events into tutorial execute and finish calls, and
 * trackers that rename zones, floors and stages. The helpers put objects into the building's lists
 * first and raise the matching event second, so a listener finds its object in place. Listeners
 * are tested both for objects that existed before their first frame and for ones announced after
 * it.
 */
#include "BuyingZoneFixture.h"

#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/BuildingLevelBase.h"
#include "game/construction/observers/BuildingLevelsBuyZoneBlocker.h"
#include "game/construction/observers/BuildingNameTrackers.h"
#include "game/construction/observers/BuildingObservables.h"
#include "game/construction/stages/Stage.h"
#include "game/foundation/levelstate/LevelSaveable.h"

#include <string>
#include <vector>

namespace {

using unittest::BuyingZoneFixture;

// A building whose bases, floors and events the test drives by hand, as the building itself would.
class BuildingObserversTest : public BuyingZoneFixture {
protected:
    BuildingObserversTest() {
        // The base fixture declares only the three purchase signals, so this one is declared here,
        // ahead of the subscription.
        container.Resolve<engine::di::SignalBus>().DeclareSignal<game::LevelSaveableUpdated>();
        connections +=
            container.Resolve<engine::di::SignalBus>().Subscribe<game::LevelSaveableUpdated>([this] { ++saves; });
        building = engine::GameObject::Create("Building")->AddComponent<game::MultiStoreyBuilding>();
    }
    // A new base with its zone, announced as the building announces it.
    game::BuyingZone* AddBase() {
        auto* base = engine::GameObject::Create("Base")->AddComponent<game::BuildingLevelBase>();
        auto* z = MakeZone(10, 1);
        base->BuyingZone = z;
        // The event carries only an index, so the base must be in the list with its zone set
        // before it is raised. The first base is announced as 0, the second as 1.
        building->LevelBases.emplace_back(base);
        building->LevelBaseCreated.Invoke(static_cast<int>(building->LevelBases.size()) - 1);
        return z;
    }
    game::BuildingLevel* AddFloor(int stages) {
        auto* floor = engine::GameObject::Create("Floor")->AddComponent<game::BuildingLevel>();
        for (int i = 0; i < stages; ++i)
            floor->Stages.emplace_back(engine::GameObject::Create("Stage")->AddComponent<game::Stage>());
        building->Levels.emplace_back(floor);
        return floor;
    }
    void CompleteFloor(game::BuildingLevel& floor) {
        // The flag is set before the event, the reverse of CompleteStage, so a listener already
        // reads the floor as done.
        floor.Completed = true;
        building->LevelCompleted.Invoke(floor);
    }
    // Raised while the stage still reads as not done, then marked done, as stages complete.
    void CompleteStage(game::Stage& stage) {
        // During the event, the number of completed stages equals the index of the one finishing:
        // 0 for the first stage, 1 for the second. Setting the flag first would shift that count
        // by one.
        building->BuildingStageCompleted.Invoke(stage);
        stage.Completed = true;
    }

    game::MultiStoreyBuilding* building = nullptr;
    int saves = 0;
};

TEST_F(BuildingObserversTest, ALockedBaseKeepsItsZoneOffUntilUnlockedAndStaysOpenAfterAReload) {
    auto* first = AddBase();
    auto* blocker =
        container.InstantiateComponent<game::BuildingLevelsBuyZoneBlocker>(*engine::GameObject::Create("Blocker"));
    blocker->multiStoreyBuilding = building;
    blocker->initiallyLockedLevels = {1, 2};
    auto* observable =
        engine::GameObject::Create("Observable")->AddComponent<game::BuildingLevelsBuyZoneBlockerObservable>();
    observable->buildingLevelsBuyZoneBlocker = blocker;
    // Enabled again by hand because the blocker field was still empty when the component was
    // added.
    observable->OnEnable();
    int executed = 0;
    auto e = observable->ExecuteTask.Subscribe([&] { ++executed; });
    Frames(1);
    auto* second = AddBase();
    EXPECT_TRUE(first->gameObject().activeSelf()) << "base 0 was never locked";
    EXPECT_FALSE(second->gameObject().activeSelf());

    // Base 2 is not there yet: announced, not recorded, so it comes locked.
    blocker->TryUnlock(2);
    EXPECT_EQ(executed, 1);
    EXPECT_TRUE(blocker->unlockedLevels.empty());
    EXPECT_FALSE(AddBase()->gameObject().activeSelf());

    // Drops what was counted so far, so the check below sees only the save asked for by this
    // unlock.
    saves = 0;
    blocker->TryUnlock(1);
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_EQ(blocker->Serialize().UnlockedLevels, std::vector<int>{1});
    EXPECT_EQ(saves, 1);
    // One call came from the attempt on the absent base 2, the other from unlocking base 1.
    EXPECT_EQ(executed, 2);
    blocker->TryUnlock(1);
    EXPECT_EQ(executed, 2) << "a second unlock does nothing";

    // The same level reloaded: base 1 comes open, base 2 locked.
    building->LevelBases.clear();
    // The list was emptied, so the next base is announced as 0 again. The first blocker still
    // exists and points at the same building, with the same locked levels and the same unlock.
    auto* reloaded =
        container.InstantiateComponent<game::BuildingLevelsBuyZoneBlocker>(*engine::GameObject::Create("Again"));
    reloaded->multiStoreyBuilding = building;
    reloaded->initiallyLockedLevels = {1, 2};
    reloaded->Deserialize(blocker->Serialize());
    // These bases all appear before the new blocker has had a frame, while base 1 above appeared
    // after one. Both orders must lead to the same open and locked zones.
    AddBase();
    auto* again1 = AddBase();
    auto* again2 = AddBase();
    Frames(1);
    EXPECT_TRUE(again1->gameObject().activeSelf());
    EXPECT_FALSE(again2->gameObject().activeSelf());
}

TEST_F(BuildingObserversTest, TheBuildingsTutorialStepRunsFromItsStartToTheFirstDesign) {
    auto* observable = engine::GameObject::Create("Observable")->AddComponent<game::MultiStoreyBuildingObservable>();
    std::vector<std::string> log;
    auto e = observable->ExecuteTask.Subscribe([&] { log.push_back("execute"); });
    auto f = observable->FinishTask.Subscribe([&] { log.push_back("finish"); });
    observable->multiStoreyBuilding = building;
    // Stands for a building that started before the observable was enabled: OnEnable has to raise
    // execute itself, as no OnInitialize has been raised yet. The log is subscribed beforehand to
    // catch that call.
    building->Initialized = true;
    observable->OnEnable();
    EXPECT_EQ(log, std::vector<std::string>{"execute"}) << "already started";
    building->OnInitialize.Invoke();
    building->OnSelectDesign.Invoke();
    // Execute is not held to one call: enabling gave the first, OnInitialize the second, and
    // choosing a design gave the finish.
    EXPECT_EQ(log, (std::vector<std::string>{"execute", "execute", "finish"}));
    observable->OnDisable();
    building->OnSelectDesign.Invoke();
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(BuildingObserversTest, TrackersNameZonesFloorsAndStagesBeforeTheyAreReported) {
    // No building is assigned to the trackers; they sit on the building's own object.
    auto* trackers = building->gameObject().AddComponent<game::BuildingLevelBaseBuyTracker>();
    trackers->buyZoneNames = {"zone_a", "zone_b"};
    auto* levels = building->gameObject().AddComponent<game::BuildingLevelsTracker>();
    auto* stages = building->gameObject().AddComponent<game::BuildingStagesTracker>();
    auto* zone0 = AddBase();
    Frames(1);
    EXPECT_EQ(zone0->gameObject().name(), "zone_a") << "named as the tracker starts";
    auto* zone1 = AddBase();
    // This base has index 2 and the list has names for 0 and 1, so the zone keeps the name
    // MakeZone gave it.
    auto* zone2 = AddBase();
    EXPECT_EQ(zone1->gameObject().name(), "zone_b");
    EXPECT_EQ(zone2->gameObject().name(), "zone") << "no name left for it";

    // The first floor's stages take the names in completion order; a fourth keeps its own.
    auto* floor1 = AddFloor(4);
    for (auto& s : floor1->Stages) CompleteStage(*s);
    std::vector<std::string> names;
    for (auto& s : floor1->Stages) names.push_back(s->gameObject().name());
    // The test assigns no stage names, so these three are the tracker's own defaults; changing
    // them there means changing them here.
    EXPECT_EQ(names, (std::vector<std::string>{"floor", "12_floor1_walls", "13_floor1_windows", "Stage"}));
    CompleteFloor(*floor1);
    EXPECT_EQ(floor1->gameObject().name(), "14_floor_one_build");

    auto* floor2 = AddFloor(1);
    CompleteStage(*floor2->Stages[0]);
    EXPECT_EQ(floor2->Stages[0]->gameObject().name(), "Stage") << "only the target floor's stages";
    CompleteFloor(*floor2);
    EXPECT_EQ(floor2->gameObject().name(), "16_floor_two_build");
    auto* floor3 = AddFloor(1);
    CompleteFloor(*floor3);
    EXPECT_EQ(floor3->gameObject().name(), "Floor") << "taller than the list of names";
    // The expectations above rest on these two defaults: with two floor names a third floor gets
    // none, and with target floor 1 the second floor's stage is left alone.
    EXPECT_EQ(levels->levelsNames.size(), 2u);
    EXPECT_EQ(stages->targetFloor, 1);
}

}  // namespace
