/*
 * Drives a floor through its stages by building their sections, and checks the order in which
 * stages open, complete and finally finish the floor. The fixture puts three stages on an inactive
 * floor object and leaves activation to the tests, because a listener added before Activate is
 * heard ahead of the floor's own handling. One test builds the sections and compares a single
 * event log; the other restores stages by index and expects the floor itself to stay unfinished.
 */
#include "StageFixture.h"

#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/sections/Segment.h"
#include "game/construction/stages/StageKinds.h"

#include <string>
#include <vector>

namespace constructiontest {

// A floor of a walls, a windows and a floor stage, activated the way its building does it.
class FloorStagesTest : public StageFixture {
protected:
    FloorStagesTest() {
        auto* go = engine::GameObject::Create("Floor");
        // Switched off while the stages are attached, so the floor does not wake before Stages is
        // filled.
        go->SetActive(false);
        floor = container.InstantiateComponent<game::BuildingLevel>(*go);
        walls = MakeStage<game::WallsStage>({"WallSection", "WallSection"}, "Walls", &go->transform());
        windows = MakeStage<game::WindowsStage>({"WindowSection"}, "Windows", &go->transform());
        slabs = MakeStage<game::FloorStage>({"FloorSection", "FloorSection"}, "Slabs", &go->transform());
        // The list order is the building order: completing one entry opens the next, and
        // completing the last finishes the floor.
        floor->Stages = {walls, windows, slabs};
        // Stages start switched on in a template; the floor's activation hides them.
        for (game::Stage* s : {walls, windows, slabs}) s->gameObject().SetActive(true);
    }

    void BuildStage(game::Stage& stage) {
        for (auto* section : stage.Sections) Build(*section);
    }
    std::vector<bool> ActiveStages() const { return {walls->Activated, windows->Activated, slabs->Activated}; }

    game::BuildingLevel* floor = nullptr;
    game::Stage* walls = nullptr;
    game::Stage* windows = nullptr;
    game::Stage* slabs = nullptr;
};

TEST_F(FloorStagesTest, StagesOpenOneByOneAndTheLastFinishesTheFloorWithConfetti) {
    std::vector<std::string> events;
    // A building listens to the stages before it activates the floor, so it hears each completion first.
    engine::Connections c;
    for (game::Stage* s : {walls, windows, slabs})
        c += s->OnCompleted.Subscribe(
            [&events](game::Stage& st) { events.push_back("building hears " + st.gameObject().name()); });
    floor->Activate();
    // Records whether Completed is already set when the floor's listeners run. It is, unlike a
    // stage's own flag, which is still unset when the next stage opens.
    c += floor->OnCompleted.Subscribe([&](game::BuildingLevel& f) {
        events.push_back(f.Completed ? "floor completed, marked" : "floor completed, unmarked");
    });
    c += floor->MakeConfetti().Subscribe([&] { events.push_back("confetti"); });
    c += windows->OnActivated.Subscribe([&] {
        events.push_back(walls->Completed ? "windows open after walls marked" : "windows open before walls marked");
    });

    EXPECT_TRUE(floor->gameObject().activeSelf());
    // Activating the floor opens no stage, so ActivateFirstStage has to follow before anything can
    // be built.
    EXPECT_EQ(ActiveStages(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(walls->gameObject().activeSelf());

    floor->ActivateFirstStage();
    EXPECT_EQ(floor->CurrentStage.Get(), walls);
    EXPECT_EQ(ActiveStages(), (std::vector<bool>{true, false, false}));

    // One wall built of two: the stage waits for the other.
    Build(*walls->Sections[0]);
    EXPECT_FALSE(walls->Completed);
    EXPECT_FALSE(windows->Activated);
    Build(*walls->Sections[1]);
    EXPECT_TRUE(walls->Completed);
    EXPECT_EQ(floor->CurrentStage.Get(), windows);
    EXPECT_EQ(ActiveStages(), (std::vector<bool>{true, true, false})) << "a completed stage stays shown";
    EXPECT_TRUE(windows->gameObject().activeSelf());
    // With an empty list the BuildStage call below would do nothing.
    EXPECT_FALSE(windows->Sections.empty());

    BuildStage(*windows);
    EXPECT_EQ(floor->CurrentStage.Get(), slabs);
    EXPECT_FALSE(floor->Completed);
    BuildStage(*slabs);
    EXPECT_TRUE(floor->Completed);
    // The windows open from inside the walls' completion: the building's listener runs first, then
    // the floor opens the next stage, and only afterwards are the walls marked. The confetti
    // follows the floor's completion.
    EXPECT_EQ(events, (std::vector<std::string>{"building hears Walls", "windows open before walls marked",
                                                "building hears Windows", "building hears Slabs",
                                                "floor completed, marked", "confetti"}));

    // A slab built again finishes nothing a second time.
    slabs->Sections[0]->ProcessSegment(slabs->transform());
    EXPECT_EQ(events.size(), 6u);
}

TEST_F(FloorStagesTest, RestoredStagesNeverFinishTheFloorAndAnIndexPastTheStagesIsIgnored) {
    int floorCompletions = 0;
    auto c = floor->OnCompleted.Subscribe([&](game::BuildingLevel&) { ++floorCompletions; });
    floor->Activate();
    // Each stage is activated before it is restored, so CurrentStage ends on index 2, the slabs.
    for (int i = 0; i < 3; ++i) {
        floor->ActivateStage(i);
        floor->AutoCompleteStage(i);
    }
    EXPECT_TRUE(walls->Completed && windows->Completed && slabs->Completed);
    EXPECT_EQ(floor->CurrentStage.Get(), slabs);
    // Restoring marks the stages without the completion that advances the floor, so even three
    // finished stages out of three leave it unmarked.
    EXPECT_EQ(floorCompletions, 0);
    EXPECT_FALSE(floor->Completed);
    EXPECT_EQ(segmentSignals + sectionSignals, 0);

    // A save written for a floor with more stages.
    for (int index : {3, 7, -1}) {
        // Valid indices are 0 to 2. The loop tries the first one past the end, one further out and
        // one below zero, and each must leave the current stage alone.
        floor->ActivateStage(index);
        floor->AutoCompleteStage(index);
    }
    EXPECT_EQ(floor->CurrentStage.Get(), slabs);
    EXPECT_EQ(floorCompletions, 0);
}

}  // namespace constructiontest
