/*
 * Builds a one-storey building stage by stage, live or from a saved count, and checks the order of
 * its events, its closing, the level step it finishes and the placing of the player. Make wires
 * everything while the object is inactive, then switches it on and runs a frame, so that what
 * happens during start lands in the log. The stage helpers act on the floor of the building made
 * last. A completed building closes once its floor is empty, and that starts the linked building
 * and finishes the level step.
 */
#include "StageFixture.h"

#include "engine/physics/BoxCollider.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/LevelUnitsTracker.h"
#include "game/construction/flow/ALevelSegmentFinisher.h"
#include "game/construction/onestorey/OneStoryBuilding.h"
#include "game/construction/onestorey/PreparationForBuildingUnitTeleporter.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/unit/movement/Unit.h"
#include "game/unit/triggers/UnitCollisionTrigger.h"

#include <optional>
#include <string>
#include <vector>

namespace constructiontest {

// The shipped four-stage floor placed in the level as a one-storey building, with every event it raises
// written to one log.
class OneStoryBuildingTest : public StageFixture {
protected:
    // Signals are declared before they are subscribed to. The bus and direct listeners write to
    // the same log, so their relative order can be checked.
    OneStoryBuildingTest() {
        bus.DeclareSignal<game::LevelSaveableUpdated>();
        game::DeclareOneStoreySignals(bus);
        signals += bus.Subscribe<game::LevelSaveableUpdated>([this] { ++saves; });
        signals += bus.Subscribe<game::StageCompleted>(
            [this](game::StageCompleted& s) { log.push_back("stage " + s.Stage->gameObject().name()); });
        signals += bus.Subscribe<game::OneStoreyBuildingLevelCompleted>([this] { log.push_back("signal"); });
    }

    // Without a count nothing is restored at all, which is not the same as restoring a count of 0.
    // Each call points floor at the new building's floor.
    game::OneStoryBuilding* Make(std::optional<int> savedCount = std::nullopt, const std::string& name = "House") {
        auto* go = engine::GameObject::Create(name);
        // Kept inactive so that the building starts only after its floor, saved state and
        // listeners are in place.
        go->SetActive(false);
        auto* building = container.InstantiateComponent<game::OneStoryBuilding>(*go);
        auto* floorObject = container.InstantiatePrefab("Templates/Construction/Floor", &go->transform());
        EXPECT_NE(floorObject, nullptr);
        floor = floorObject->GetComponent<game::BuildingLevel>();
        building->BuildingLevel = floor;
        if (savedCount) {
            game::PreparationForBuildingState state;
            state.CompletedStagesCount = *savedCount;
            building->Deserialize(state);
        }
        listeners += building->OnBuildingLevelCompleted.AddListener([this] { log.push_back("completed"); });
        listeners += building->OnBuildingLevelCompletedIgnoreSave.AddListener([this] { log.push_back("live"); });
        // The number sign appears when the floor closes, so the suffix records whether closing had
        // already happened when this event arrived.
        listeners += building->OnLevelEmptied.AddListener(
            [this] { log.push_back(std::string("emptied") + (NumberSignShown() ? " after closing" : "")); });
        listeners += building->OnExecuteTutorialTask().Subscribe([this] { log.push_back("tutorial"); });
        // A building restored as complete raises its events from here on, when the listeners are
        // already attached.
        go->SetActive(true);
        Frames(1);
        return building;
    }
    bool NumberSignShown() const {
        auto* sign = floor->transform().Find("NumberSign");
        return sign && sign->gameObject().activeSelf();
    }
    // Builds every section of the stage and runs one frame. The index has to lie within the
    // floor's stages.
    void BuildStage(int index) {
        for (auto* section : floor->Stages[static_cast<size_t>(index)]->Sections) Build(*section);
        Frames(1);
    }
    int CompletedStages() const {
        int n = 0;
        for (auto& s : floor->Stages) n += s->Completed;
        return n;
    }
    // The unit and the collider share one object, as the trigger is handed only the collider.
    engine::Collider& Unit() {
        auto* go = engine::GameObject::Create("player");
        go->AddComponent<game::Unit>();
        return *go->AddComponent<engine::BoxCollider>();
    }

    // Set by Make and used by the helpers; a test with several buildings has to point it back to
    // work on an earlier one.
    game::BuildingLevel* floor = nullptr;
    // Held for the whole fixture, so buildings made earlier in a test still write to the shared
    // log.
    engine::Connections listeners;
    std::vector<std::string> log;
    int saves = 0;
};

TEST_F(OneStoryBuildingTest, BuiltLiveItWaitsForThePlayerToLeaveBeforeClosing) {
    for (bool opened : {false, true}) {
        SCOPED_TRACE(opened);
        log.clear();
        auto* building = Make();
        if (opened) building->Open();
        // The linked building, bare: it only has to be started.
        auto* linked = engine::GameObject::Create("Tower")->AddComponent<game::MultiStoreyBuilding>();
        building->Building = linked;
        ASSERT_EQ(floor->Stages.size(), 4u);
        EXPECT_EQ(floor->CurrentStage, floor->Stages[0]);

        saves = 0;
        // Three of the four stages, which leaves the last for when the player is inside.
        for (int i = 0; i < 3; ++i) BuildStage(i);
        EXPECT_EQ(log, (std::vector<std::string>{"stage Walls", "stage Windows", "stage Floor"}));
        EXPECT_EQ(saves, 3);
        EXPECT_EQ(building->Serialize().CompletedStagesCount, 3);

        auto& player = Unit();
        // The player enters before the last stage is built; on an empty floor the building would
        // close as soon as it was complete.
        floor->UnitsTracker->unitCollisionTrigger->OnTriggerEnter(player);
        log.clear();
        BuildStage(3);
        // The building reports its completion before the signal for the stage that completed it.
        EXPECT_EQ(log, (std::vector<std::string>{"completed", "live", "signal", "stage Columns"}));
        EXPECT_TRUE(building->Completed());
        EXPECT_FALSE(NumberSignShown()) << "closing waits for the floor to be empty";
        EXPECT_FALSE(linked->Initialized);

        log.clear();
        floor->UnitsTracker->unitCollisionTrigger->OnTriggerExit(player);
        // The tutorial event comes after emptying, and only for a building that was opened.
        std::vector<std::string> expected{"emptied after closing"};
        if (opened) expected.push_back("tutorial");
        EXPECT_EQ(log, expected);
        EXPECT_TRUE(building->Emptied());
        EXPECT_TRUE(linked->Initialized);

        // Leaving again does not close it twice.
        log.clear();
        floor->UnitsTracker->unitCollisionTrigger->OnTriggerExit(player);
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(OneStoryBuildingTest, ARestoredBuildingTakesUpItsSavedStages) {
    // Here saved is the restored count, completed the number of stages then done, and current the
    // index of the current stage, which stops at 3 on a four-stage floor.
    struct Case {
        int saved;
        int completed;
        int current;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases{
        {0, 0, 0, {}},
        {2, 2, 2, {}},
        // Built and nobody could have stayed on it: closed during start, but no live signal.
        {4, 4, 3, {"completed", "emptied after closing"}},
        // From a floor with more stages: every stage done, the floor never finished.
        {6, 4, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // Cleared before Make, because the events under test are raised while the building starts.
        log.clear();
        auto* building = Make(c.saved);
        EXPECT_EQ(CompletedStages(), c.completed);
        EXPECT_EQ(floor->CurrentStage, floor->Stages[static_cast<size_t>(c.current)]);
        EXPECT_EQ(log, c.events);
        // Only a count equal to the number of stages closes the building. With 6 all four stages
        // are done, yet it is not emptied, and 4 is what it writes back.
        EXPECT_EQ(building->Emptied(), c.saved == 4);
        EXPECT_EQ(building->Serialize().CompletedStagesCount, c.completed);
    }
}

TEST_F(OneStoryBuildingTest, TheStepFinishesWithTheFirstBuildingEmptiedEvenOneRestoredBeforeIt) {
    auto* first = Make(std::nullopt, "First");
    // The second Make replaces floor, so the first one is kept for later.
    auto* firstFloor = floor;
    auto* second = Make(std::nullopt, "Second");
    auto* finisher = engine::GameObject::Create("Finisher")->AddComponent<game::OneStoreyBuildingSegmentFinisher>();
    finisher->oneStoryBuildings = {engine::Ref(first), engine::Ref(second)};
    Frames(1);
    int finishes = 0;
    auto c = finisher->OnFinished().Subscribe([&] { ++finishes; });

    // These stages belong to the second building, the last one made. Nobody is on the floor, so it
    // empties as soon as it is built.
    for (int i = 0; i < 4; ++i) BuildStage(i);
    EXPECT_EQ(finishes, 1) << "the second building, emptied first";
    floor = firstFloor;
    for (int i = 0; i < 4; ++i) BuildStage(i);
    EXPECT_EQ(finishes, 1) << "the first no longer matters";

    // A building restored as emptied has said so before this finisher listens.
    auto* restored = Make(4, "Restored");
    auto* late = engine::GameObject::Create("Late")->AddComponent<game::OneStoreyBuildingSegmentFinisher>();
    late->oneStoryBuildings = {engine::Ref(restored)};
    // The finisher must check the building's state as it starts, since the event it would listen
    // for is already over.
    Frames(1);
    EXPECT_TRUE(late->Finished());
}

TEST_F(OneStoryBuildingTest, ResumingAPartBuiltBuildingPutsThePlayerAtTheSiteFromAfar) {
    // Of the counts tried, 1 and 2 move the player, given a start at z 20. With 3 of the floor's
    // four stages saved the player stays.
    struct Case {
        int saved;
        float startZ;
        bool moved;
    };
    // Counts 1 and 2 move the player from more than 5 away; none, a finished one, or a near player stay.
    for (const Case& c :
         {Case{1, 20, true}, Case{2, 20, true}, Case{0, 20, false}, Case{3, 20, false}, Case{1, 4, false}}) {
        SCOPED_TRACE(c.saved);
        auto* go = engine::GameObject::Create("House");
        go->SetActive(false);
        auto* building = container.InstantiateComponent<game::OneStoryBuilding>(*go);
        building->BuildingLevel = container.InstantiatePrefab("Templates/Construction/Floor", &go->transform())
                                      ->GetComponent<game::BuildingLevel>();
        game::PreparationForBuildingState state;
        state.CompletedStagesCount = c.saved;
        // The count is restored and the player placed before the building is switched on, so the
        // teleporter finds both when it runs.
        building->Deserialize(state);
        auto* playerObject = engine::GameObject::Create("Player");
        playerObject->transform().SetPosition({0, 0, c.startZ});
        auto* teleporter = playerObject->AddComponent<game::PreparationForBuildingUnitTeleporter>();
        teleporter->preparationForBuilding = building;
        teleporter->unit = playerObject->AddComponent<game::Unit>();
        teleporter->targetTransform = engine::GameObject::Create("Site");
        go->SetActive(true);
        Frames(1);
        // The site stands at the origin and no case starts at z 0, so a z of exactly 0 means the
        // player was moved.
        EXPECT_EQ(playerObject->transform().position().z == 0, c.moved);
    }
}

}  // namespace constructiontest
