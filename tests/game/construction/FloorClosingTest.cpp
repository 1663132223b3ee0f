/*
 * Checks what happens around finishing a floor: units leaving it, its closing actions, the count
 * of completed floors and its placement under a building. Some tests wire bare components by hand,
 * while others create shipped templates through BuildingLevelFactory. Events are fed in directly,
 * as trigger calls, a LevelCompleted event or a signal on the bus, and the tests count the reports
 * that come back. Delays and animations advance only when the world is stepped, so the checks on
 * either side of a wait show when something happened as well as whether it did.
 */
#include "StageFixture.h"

#include "engine/canvas/Graphic.h"
#include "engine/physics/BoxCollider.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/BuildingLevelFactories.h"
#include "game/construction/floors/BuildingLevelsCounter.h"
#include "game/construction/floors/FloorSignals.h"
#include "game/construction/floors/LevelUnitsTracker.h"
#include "game/construction/floors/PostActions.h"
#include "game/unit/movement/Unit.h"
#include "game/unit/triggers/UnitCollisionTrigger.h"

#include <memory>
#include <string>
#include <vector>

namespace constructiontest {

class FloorClosingTest : public StageFixture {
protected:
    // Returns the collider because that is what the trigger's enter and exit handlers take; the
    // Unit sits on the same object.
    engine::Collider& UnitNamed(const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<game::Unit>();
        return *go->AddComponent<engine::BoxCollider>();
    }
};

TEST_F(FloorClosingTest, TheUnitsTrackerReportsEveryLeavingThatEmptiesTheFloor) {
    auto* go = engine::GameObject::Create("Floor");
    auto* tracker = go->AddComponent<game::LevelUnitsTracker>();
    tracker->unitCollisionTrigger = go->AddComponent<game::UnitCollisionTrigger>();
    // Gives the components a frame to start before the trigger handlers are called by hand.
    Frames(1);
    int empties = 0;
    auto c = tracker->OnLevelEmpty.Subscribe([&] { ++empties; });
    auto& trigger = *tracker->unitCollisionTrigger;
    auto& player = UnitNamed("player");
    auto& bot = UnitNamed("bot");

    // The player enters twice but is held once, so Units() has two entries and a single exit is
    // enough to remove the player. With a tally of entries, the bot's exit below would not empty
    // the floor.
    trigger.OnTriggerEnter(player);
    trigger.OnTriggerEnter(player);
    trigger.OnTriggerEnter(bot);
    EXPECT_EQ(tracker->Units().size(), 2u);
    trigger.OnTriggerExit(player);
    EXPECT_EQ(empties, 0);
    EXPECT_FALSE(tracker->LevelEmpty());
    trigger.OnTriggerExit(bot);
    EXPECT_EQ(empties, 1);
    // A unit it never counted, leaving an empty floor, reports again.
    trigger.OnTriggerExit(UnitNamed("stranger"));
    EXPECT_EQ(empties, 2);
    // Destroyed inside counts as leaving.
    trigger.OnTriggerEnter(bot);
    // Destroy takes effect as the world steps, so the report is looked for after a frame, not
    // straight after the call.
    engine::Destroy(&bot.gameObject());
    Frames(1);
    EXPECT_EQ(empties, 3);
    EXPECT_TRUE(tracker->LevelEmpty());
}

TEST_F(FloorClosingTest, ClosingActionsRunInOrderOnTheirOwnClocks) {
    auto* floorObject = engine::GameObject::Create("Floor");
    auto* floor = floorObject->AddComponent<game::BuildingLevel>();
    floor->Number = 3;
    floor->RealLevel = engine::GameObject::Create("Real", &floorObject->transform());
    floor->FakeLevel = engine::GameObject::Create("Fake", &floorObject->transform());
    // Starts as an unfinished floor does, real level on and fake level off, so the swap shows in
    // both flags.
    floor->FakeLevel->SetActive(false);
    auto* completing = floorObject->AddComponent<game::BuildingLevelCompleting>();
    auto* shown = engine::GameObject::Create("Shown");
    shown->SetActive(false);
    auto* hidden = engine::GameObject::Create("Hidden");

    auto* actions = engine::GameObject::Create("Actions");
    auto* enable = actions->AddComponent<game::EnableGameObjectsPostAction>();
    enable->gameObjects = {shown};
    auto* disable = actions->AddComponent<game::DisableGameObjectsPostAction>();
    disable->gameObjects = {hidden};
    auto* swap = actions->AddComponent<game::FakeLevelEnablingAction>();
    swap->buildingLevel = floor;
    swap->delay = 0.5f;
    auto* later = actions->AddComponent<game::DelayedAction>();
    int laterCalls = 0;
    auto c = later->OnPostAction.AddListener([&] { ++laterCalls; });
    auto* signObject = engine::GameObject::Create("Sign");
    signObject->SetActive(false);
    // Created through the container, unlike the other actions, so that its dependencies are
    // injected.
    auto* sign = container.InstantiateComponent<game::LevelNumberTable>(*signObject);
    sign->buildingLevel = floor;
    sign->text = engine::GameObject::Create("Number", &signObject->transform())->AddComponent<engine::Text>();
    // The sign comes last, behind two delayed actions, yet it has to show within Execute itself.
    // That proves the list starts every action at once and doesn't wait for one to end before
    // starting the next.
    completing->postActions = {enable, disable, swap, later, sign};

    completing->Execute();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(signObject->activeSelf());
    // The text is the floor's Number, set to 3 above.
    EXPECT_EQ(sign->text->text(), "3");

    // The swap runs on real time, the delayed action on game time.
    world.SetTimeScale(0);
    // With the time scale at 0 these steps add no game time but still add real time: 0.6 s passes
    // the swap's 0.5 s delay, while the delayed action has not moved on at all.
    Seconds(0.6f);
    EXPECT_TRUE(floor->FakeLevel->activeSelf());
    EXPECT_FALSE(floor->RealLevel->activeSelf());
    EXPECT_EQ(laterCalls, 0);
    world.SetTimeScale(1);
    // No delay is set on this action, so its default applies. The two checks place it between 1.0
    // and 1.2 s of game time, counted from here because the paused stretch added nothing.
    Seconds(1.0f);
    EXPECT_EQ(laterCalls, 0);
    Seconds(0.2f);
    EXPECT_EQ(laterCalls, 1);
}

// A building's floors as the counter sees them: listed, and completed by their builders.
struct FloorsBuilding {
    explicit FloorsBuilding(engine::GameObject& go) : building(go.AddComponent<game::MultiStoreyBuilding>()) {
        for (int i = 0; i < 3; ++i) building->Levels.emplace_back(go.AddComponent<game::BuildingLevel>());
    }
    // The flag is set before the event goes out, so a listener that counts completed floors finds
    // this one among them.
    void Complete(int i) {
        building->Levels[i]->Completed = true;
        building->LevelCompleted.Invoke(*building->Levels[i]);
    }
    // Belongs to the game object passed in, so it must not be used after that object is destroyed.
    game::MultiStoreyBuilding* building;
};

TEST_F(FloorClosingTest, TheFloorsCounterFiresWheneverItFindsItsTarget) {
    game::DeclareFloorSignals(bus);
    struct Case {
        game::BuildingLevelCounterType type;
        std::vector<int> firesAfterFloor;  // fires seen once 1, 2, 3 floors are complete
    };
    // The target is 2 floors. Equel fires at the second floor and not at the third, since 3 is not
    // 2; MoreOrEquel fires at both; a value outside the enum never fires and does no harm.
    const Case cases[] = {
        {game::BuildingLevelCounterType::Equel, {0, 1, 1}},
        {game::BuildingLevelCounterType::MoreOrEquel, {0, 1, 2}},
        {static_cast<game::BuildingLevelCounterType>(7), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto* go = engine::GameObject::Create("Building");
        FloorsBuilding building(*go);
        auto* counter = container.InstantiateComponent<game::BuildingLevelsCounter>(*go);
        counter->building = building.building;
        counter->type = c.type;
        counter->targetLevelCount = 2;
        counter->delay = 0.3f;
        auto* observer = go->AddComponent<game::BuildingLevelCounterObserver>();
        observer->_buildingLevelsCounter = counter;
        // The component was added before its counter was set, so Awake is called by hand now that
        // there is a counter to listen to.
        observer->Awake();
        int fires = 0;
        auto s = observer->ExecuteTask.Subscribe([&] { ++fires; });
        Seconds(0.2f);
        for (int i = 0; i < 3; ++i) {
            building.Complete(i);
            Seconds(0.2f);
            // The counter waits 0.3 s. For Equel, 0.2 s after the second floor the count is still
            // 0, and at 0.4 s it is 1. The 0.4 s between floors also lets one wait end before the
            // next begins.
            EXPECT_EQ(fires, i == 0 ? 0 : c.firesAfterFloor[i - 1]) << "not before its delay";
            Seconds(0.2f);
            EXPECT_EQ(fires, c.firesAfterFloor[i]);
        }
        // Removed at once, so this building's counter is gone before the next case and before the
        // bus signal further down.
        engine::DestroyImmediate(go);
    }

    // Three floors restored at once: the start check finds none, the restore signal finds them.
    auto* go = engine::GameObject::Create("Restored");
    FloorsBuilding building(*go);
    auto* counter = container.InstantiateComponent<game::BuildingLevelsCounter>(*go);
    counter->building = building.building;
    counter->targetLevelCount = 2;
    int fires = 0;
    auto s = counter->OnTargetCountReached.Subscribe([&] { ++fires; });
    Seconds(0.3f);
    EXPECT_EQ(fires, 0);
    // Only the flags are set and LevelCompleted is not invoked, so the counter learns nothing
    // until the signal arrives.
    for (auto& f : building.building->Levels) f->Completed = true;
    bus.Fire<game::InitializedBuildingLevelFromSave>();
    // The report comes inside Fire, with no step in between, and there is one for the whole
    // restore, not one for each floor.
    EXPECT_EQ(fires, 1);
}

TEST_F(FloorClosingTest, AFloorIsPlacedByItsParentsTurnAndScaleAndStandsUnturned) {
    auto* parent = engine::GameObject::Create("Building");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), engine::Vector3(0, 1, 0)));
    parent->transform().SetLocalScale({2, 2, 2});
    game::BuildingLevelFactory factory(container);
    // The offset (0, 3, 1) is doubled to (0, 6, 2), turned 90 degrees about y to (2, 6, 0), then
    // moved by the parent's 10 to (12, 6, 0).
    auto* floor = factory.Create({"Templates/Construction/Floor"}, {0, 3, 1}, parent->transform());
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(&floor->transform().parent()->gameObject(), parent);
    const engine::Vector3 at = floor->transform().position();
    EXPECT_NEAR(at.x, 12, 1e-4f);
    EXPECT_NEAR(at.y, 6, 1e-4f);
    EXPECT_NEAR(at.z, 0, 1e-4f);
    // Forward is still world z although the parent is turned, so the turn affects where the floor
    // goes and not which way it faces.
    EXPECT_NEAR(glm::dot(floor->transform().forward(), engine::Vector3(0, 0, 1)), 1, 1e-4f);

    engine::LogCapture log;
    // An unknown template gives null and a log entry with its name, so callers have to check the
    // result.
    EXPECT_EQ(factory.Create({"Templates/Construction/NoSuchFloor"}, {}, parent->transform()), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchFloor"));
}

// Every shipped floor glazes its windows one after the other (the second frame appears once the first is
// done), and closing pops its number sign up and shakes it a moment later, the number fading in.
TEST_F(FloorClosingTest, TheShippedFloorsGlazeTheirWindowsInTurnAndShakeTheirSignOnClosing) {
    for (const char* design : {"Floor", "FloorPlanters", "FloorTrimmed", "RoofFloor", "RoofFloorGarden"}) {
        SCOPED_TRACE(design);
        auto* parent = engine::GameObject::Create("Building");
        game::BuildingLevelFactory factory(container);
        game::BuildingLevel* floor = factory.Create({std::string("Templates/Construction/") + design}, {}, parent->transform());
        ASSERT_NE(floor, nullptr);
        ASSERT_GE(floor->Stages.size(), 2u);
        game::Stage& windows = *floor->Stages[1];
        windows.Activate();
        Frames(1);
        // Read after Activate and a frame, when the stage has its two sections. It is a copy, so
        // the indexes below hold even if the stage changes its own list.
        std::vector<game::ISection*> glazing = windows.Sections;
        ASSERT_EQ(glazing.size(), 2u);
        engine::GameObject& first = glazing[0]->Transform().gameObject();
        engine::GameObject& second = glazing[1]->Transform().gameObject();
        EXPECT_TRUE(first.activeInHierarchy());
        EXPECT_FALSE(second.activeInHierarchy()) << "the second window waits for the first";
        Build(*glazing[0]);
        EXPECT_TRUE(second.activeInHierarchy());
        // One finished window is not enough: the stage completes only when both sections are
        // built.
        EXPECT_FALSE(windows.Completed);
        Build(*glazing[1]);
        EXPECT_TRUE(windows.Completed);

        engine::Transform* signAt = floor->transform().Find("NumberSign");
        ASSERT_NE(signAt, nullptr);
        engine::GameObject* sign = &signAt->gameObject();
        // Passing true includes inactive objects, which matters while the sign is still hidden
        // before closing.
        auto* number = sign->GetComponentInChildren<engine::Text>(true);
        ASSERT_NE(number, nullptr);
        ASSERT_NE(floor->Completing.Get(), nullptr);
        floor->Completing->Execute();
        Frames(1);
        EXPECT_TRUE(sign->activeSelf());
        EXPECT_LT(number->color.a, 1.0f) << "the number fades in";
        Seconds(0.6f);
        // By 0.6 s the sign has popped up. The shake works on scale, so a different scale 0.3 s
        // later shows that it has begun.
        const engine::Vector3 popped = sign->transform().localScale();
        Seconds(0.3f);
        EXPECT_NE(sign->transform().localScale(), popped) << "a moment after it popped up, the sign shakes";
        Seconds(2.0f);
        EXPECT_FLOAT_EQ(number->color.a, 1.0f);
        // Takes the floor with it, so each design is tested without the one before still standing
        // at the same spot.
        engine::DestroyImmediate(parent);
    }
}

// The shipped shed has a work sign by it while it is built; closing the finished shed takes it away.
TEST_F(FloorClosingTest, TheShippedShedsWorkSignIsTakenAwayWhenTheShedCloses) {
    auto* parent = engine::GameObject::Create("Site");
    game::BuildingLevelFactory factory(container);
    game::BuildingLevel* shed = factory.Create({"Templates/Construction/Shed"}, {}, parent->transform());
    ASSERT_NE(shed, nullptr);
    engine::Transform* sign = shed->transform().Find("WorkSign");
    ASSERT_NE(sign, nullptr);
    Frames(1);
    EXPECT_TRUE(sign->gameObject().activeInHierarchy());
    ASSERT_NE(shed->Completing.Get(), nullptr);
    shed->Completing->Execute();
    // Checked with no frame after Execute, so the sign goes at once. Reading activeSelf shows that
    // the sign itself was switched off, not just hidden along with its shed.
    EXPECT_FALSE(sign->gameObject().activeSelf());
}

}  // namespace constructiontest
