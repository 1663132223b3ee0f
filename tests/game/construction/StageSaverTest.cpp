/*
 * Carries a stage's state from one stage object to another through StageSaver, as a reload would.
 * The first stage is built and serialized, then a second one made of the same templates receives
 * that state before it is activated. Both share the fixture's bus and counters, so what the second
 * adds is measured against a value taken just before it opens.
 */
#include "StageFixture.h"

#include "game/construction/stages/Stage.h"
#include "game/construction/stages/StageSaver.h"
#include "game/foundation/levelstate/LevelSaveable.h"

namespace constructiontest {

class StageSaverTest : public StageFixture {
protected:
    StageSaverTest() {
        bus.DeclareSignal<game::LevelSaveableUpdated>();
        signals += bus.Subscribe<game::LevelSaveableUpdated>([this] { ++saves; });
    }
    // Returns the stage and hands its saver out through the reference; both sit on the same
    // object, which is still switched off.
    game::Stage* MakeSavedStage(game::StageSaver*& saver) {
        auto* stage = MakeStage<game::Stage>({"WallSection", "WallSection"});
        saver = container.InstantiateComponent<game::StageSaver>(stage->gameObject());
        return stage;
    }
    int saves = 0;
};

// A stage opened by something that is not saved itself (a dug pit opening its mounds) is opened
// again after a reload; it must come back built, without paying its segments a second time.
TEST_F(StageSaverTest, AFinishedStageOpenedAgainAfterAReloadComesBackBuiltWithoutPaying) {
    game::StageSaver* saver = nullptr;
    game::Stage* stage = MakeSavedStage(saver);
    stage->Activate();
    Frames(1);
    EXPECT_FALSE(saver->Serialize().Completed);
    for (auto* section : stage->Sections) Build(*section);
    Frames(1);
    ASSERT_TRUE(stage->Completed);
    const game::StageState saved = saver->Serialize();
    EXPECT_TRUE(saved.Completed);
    EXPECT_GE(saves, 1);

    game::StageSaver* restoredSaver = nullptr;
    game::Stage* restored = MakeSavedStage(restoredSaver);
    // The state has to be in place before Activate, which is where the stage comes back built or
    // unbuilt.
    restoredSaver->Deserialize(saved);
    int completions = 0;
    auto c = restored->OnCompleted.Subscribe([&](game::Stage&) { ++completions; });
    // The first stage has already raised this counter, so only a difference from here on would be
    // a second payment.
    const int stagedBefore = segmentSignals;
    restored->Activate();
    Frames(1);
    EXPECT_TRUE(restored->Completed);
    for (auto* section : restored->Sections) EXPECT_TRUE(section->Completed());
    EXPECT_EQ(segmentSignals, stagedBefore) << "nothing is paid again";
    EXPECT_EQ(completions, 0) << "nor completed again";
}

TEST_F(StageSaverTest, AnUnfinishedStageOpensUnbuilt) {
    game::StageSaver* saver = nullptr;
    game::Stage* stage = MakeSavedStage(saver);
    // A default state stands for a stage saved before it was finished.
    saver->Deserialize(game::StageState{});
    stage->Activate();
    Frames(1);
    EXPECT_FALSE(stage->Completed);
    for (auto* section : stage->Sections) EXPECT_FALSE(section->Completed());
}

}  // namespace constructiontest
