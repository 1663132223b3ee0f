/*
 * Takes stages through activation, hiding, building and auto-completion, and checks the state they
 * reach as well as the moment at which they report it. A stage gathers its sections and their
 * segments when it opens, and building a section then passes reports up from segment to section to
 * stage. The tests listen on two levels, the stage's own events and the signal bus counted by the
 * fixture. Several checks sit inside the listeners, because the state during a report differs from
 * the state after it.
 */
#include "StageFixture.h"

#include "game/construction/sections/ColumnSection.h"
#include "game/construction/sections/Segment.h"
#include "game/construction/sections/WallSection.h"
#include "game/construction/stages/StageKinds.h"

#include <algorithm>
#include <string>
#include <vector>

namespace constructiontest {

class StageTest : public StageFixture {};

// The checks inside the listener run while OnActivated fires, so they prove that the flag and the
// hint are set before anyone is told. The count of 1 further down proves that the listener ran at
// all.
TEST_F(StageTest, ActivationShowsTheStageAndStartsItsSectionsUnbuilt) {
    auto* stage = MakeStage<game::WallsStage>({"WallSection", "FloorSection"});
    Dress(*stage);
    // A section switched off by the level stays out of the stage.
    auto* hidden = container.InstantiatePrefab("Templates/Construction/WallSection", &stage->transform());
    // The stage's own object is still off here too, so a section has to be judged by its own
    // switch and not by whether it is visible in the scene.
    hidden->SetActive(false);
    int activated = 0;
    auto c = stage->OnActivated.Subscribe([&] {
        ++activated;
        EXPECT_TRUE(stage->Activated);
        EXPECT_TRUE(stage->hint->gameObject().activeSelf());
    });

    stage->Activate();
    EXPECT_TRUE(stage->gameObject().activeSelf());
    ASSERT_EQ(stage->Sections.size(), 2u);
    EXPECT_EQ(stage->Sections[0]->Type(), game::EDropSource::Wall);
    EXPECT_EQ(stage->Sections[1]->Type(), game::EDropSource::Floor);
    // Six wall rows and one slab make 7; had the hidden wall been taken in, its six rows would
    // have made 13.
    EXPECT_EQ(stage->Segments.size(), 7u);
    EXPECT_TRUE(std::none_of(stage->Segments.begin(), stage->Segments.end(), [](auto* s) { return s->Staged; }));
    EXPECT_EQ(stage->Sections[0]->SegmentsCount(), 6);
    // The centre is that of every renderer, hidden bricks included: the wall at x 0, the slab at x 3.
    EXPECT_NEAR(stage->Center.x, 1.5f, 0.05f);
    // The origins of the wall and the slab are 3 apart, so the bounds must also take in their
    // widths to pass 4.5.
    EXPECT_GT(stage->Bounds.size.x, 4.5f);
    EXPECT_EQ(activated, 1);

    // Activating an active stage changes nothing.
    stage->Sections[0]->ProcessSegment(stage->transform());
    // One row is already built, and the repeated call must neither lose that progress nor report
    // again.
    stage->Activate();
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(stage->Sections[0]->StagedCount(), 1);
}

// The stage is opened twice around a Deactivate, so listeners left over from the first opening
// would show up here as a second report for one processed row.
TEST_F(StageTest, EachBuiltSegmentIsReportedOnceEvenAfterTheStageWasHiddenAndShownAgain) {
    auto* stage = MakeStage<game::FloorStage>({"WallSection"});
    std::vector<game::Stage*> seen;
    auto c =
        stage->SegmentStaged.Subscribe([&](game::ISection&, game::Segment&, game::Stage& s) { seen.push_back(&s); });

    stage->Activate();
    stage->Deactivate();
    EXPECT_FALSE(stage->gameObject().activeSelf());
    EXPECT_FALSE(stage->Activated);
    stage->Activate();
    stage->Sections[0]->ProcessSegment(stage->transform());
    EXPECT_EQ(seen, std::vector<game::Stage*>{stage});
    EXPECT_EQ(segmentSignals, 1);
    EXPECT_EQ(lastStaged, stage);
}

// Sections are built in reverse order, slab first, to show that the stage waits for the last one
// to be finished and not for the last one in the list.
TEST_F(StageTest, TheLastSectionCompletesTheStageWhichReportsBeforeItMarksItselfComplete) {
    auto* stage = MakeStage<game::WallsStage>({"WallSection", "FloorSection"});
    Dress(*stage);
    stage->Activate();
    std::vector<std::string> order;
    auto a = stage->SectionComplete.Subscribe([&] { order.push_back("section"); });
    auto b = stage->OnCompleted.Subscribe([&](game::Stage& s) {
        // The text records what the flag said during the report. Listeners see Completed still
        // false, and it reads true only after Build has returned.
        order.push_back(s.Completed ? "stage, already complete" : "stage");
        EXPECT_FALSE(stage->GhostWall->activeSelf());
        EXPECT_TRUE(stage->hint->gameObject().activeSelf()) << "the hint goes after the listeners ran";
    });

    Build(*stage->Sections[1]);
    EXPECT_EQ(order, std::vector<std::string>{"section"});
    EXPECT_FALSE(stage->Completed);
    Build(*stage->Sections[0]);
    EXPECT_EQ(order, (std::vector<std::string>{"section", "section", "stage"}));
    EXPECT_TRUE(stage->Completed);
    EXPECT_FALSE(stage->hint->gameObject().activeSelf());
    EXPECT_EQ(sectionSignals, 2);
    // One slab and six rows, each signalled once.
    EXPECT_EQ(segmentSignals, 7);

    // A slab reports completion on every processing; the stage completes once.
    stage->Sections[1]->ProcessSegment(stage->transform());
    EXPECT_EQ(std::count(order.begin(), order.end(), "stage"), 1);
}

// Auto-completion still reports the activation, but none of the building that would normally lead
// to the finished state.
TEST_F(StageTest, AutoCompletionShowsTheFinishedStageWithoutAnyCompletionOrDrop) {
    auto* stage = MakeStage<game::WallsStage>({"WallSection", "ColumnSection"});
    Dress(*stage);
    int activated = 0, completed = 0, staged = 0;
    auto a = stage->OnActivated.Subscribe([&] { ++activated; });
    auto b = stage->OnCompleted.Subscribe([&](game::Stage&) { ++completed; });
    auto d = stage->SegmentStaged.Subscribe([&](game::ISection&, game::Segment&, game::Stage&) { ++staged; });

    stage->AutoComplete();
    EXPECT_EQ(activated, 1);
    EXPECT_TRUE(stage->Activated);
    EXPECT_TRUE(stage->Completed);
    EXPECT_FALSE(stage->GhostWall->activeSelf());
    EXPECT_FALSE(stage->hint->gameObject().activeSelf());
    ASSERT_EQ(stage->Sections.size(), 2u);
    for (auto* s : stage->Sections) EXPECT_TRUE(s->Completed());
    EXPECT_TRUE(std::all_of(stage->Segments.begin(), stage->Segments.end(), [](auto* s) { return s->Staged; }));
    // None of the four counters can go below zero, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(completed + staged + segmentSignals + sectionSignals, 0);
    // Particles may come out with a delay, so time has to pass before their absence says anything.
    Seconds(1);
    for (auto type : {game::ParticleType::WallStaging, game::ParticleType::ColumnCompleting})
        EXPECT_LE(ParticlesOut(type), 0) << "no particle either";

    // The developers' completion reports once the stage already reads complete.
    bool completeInside = false;
    auto e = stage->OnCompleted.Subscribe([&](game::Stage& s) { completeInside = s.Completed; });
    stage->DEBUG_Complete();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(completeInside);
}

TEST_F(StageTest, ColumnsAreNamedByTheRankInWhichTheyWereFinishedAndAFifthKeepsItsName) {
    auto* stage = MakeStage<game::ColumnsStage>(
        {"ColumnSection", "ColumnSection", "ColumnSection", "ColumnSection", "ColumnSection"});
    stage->Activate();
    ASSERT_EQ(stage->Sections.size(), 5u);
    std::vector<std::string> namesWhenReported;
    // The name is copied while the signal is being handled, so a column must be renamed before its
    // completion is sent out.
    auto c = bus.Subscribe<game::SectionCompleted>(
        [&](game::SectionCompleted& s) { namesWhenReported.push_back(s.Section->Transform().gameObject().name()); });

    // Section 3 is finished first and takes the first name, section 0 the second, then 4 and 1.
    // Section 2 comes fifth, when the four names are used up, and stays ColumnSection.
    for (int i : {3, 0, 4, 1, 2}) Build(*stage->Sections[i]);
    EXPECT_EQ(namesWhenReported, (std::vector<std::string>{"06_column1_build", "07_column2_build", "08_column3_build",
                                                           "09_column4_build", "ColumnSection"}));
    EXPECT_EQ(stage->Sections[3]->Transform().gameObject().name(), "06_column1_build");
    EXPECT_TRUE(stage->Completed);
}

}  // namespace constructiontest
