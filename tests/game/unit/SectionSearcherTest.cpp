/*
 * Checks which wall sections a bot's searcher offers, both as the closest and as a random pick.
 * The floor supplies the stages and names the current one, and the searcher, once given the floor
 * by Init, filters that stage's sections by finished and engaged state.
 */
#include "BuildingFixture.h"

#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/stages/Stage.h"
#include "game/abilities/building/ClosestSectionSearcher.h"

#include <set>

namespace unittest {
namespace {

// A bot looks only at the floor's current stage, skips what is finished or taken by another builder,
// and breaks a tie in the stage's order.
TEST_F(BuildingFixture, TheBotsSectionSearcherOffersOnlyFreeUnfinishedSectionsOfTheCurrentStage) {
    auto* floor = engine::GameObject::Create("Floor")->AddComponent<game::BuildingLevel>();
    auto* done = engine::GameObject::Create("Done", &floor->transform())->AddComponent<game::Stage>();
    auto* current = engine::GameObject::Create("Current", &floor->transform())->AddComponent<game::Stage>();
    done->Completed = true;
    floor->Stages = {engine::Ref(done), engine::Ref(current)};
    auto* searcher = engine::GameObject::Create("Bot")->AddComponent<game::ClosestSectionSearcher>();
    EXPECT_FALSE(searcher->HaveUncompletedStages()) << "no floor yet";
    EXPECT_EQ(searcher->FindClosestSection(), nullptr);
    searcher->Init(floor);
    EXPECT_TRUE(searcher->HaveUncompletedStages());
    EXPECT_EQ(searcher->FindClosestSection(), nullptr) << "no stage activated yet";

    // Distances from the bot at the origin are 1 for the wall on the other stage, 2 for the
    // finished and the engaged one, 4 for both ties and 9 for the far one. Each wall that must be
    // skipped is nearer than the right answer, so a missing filter changes the result.
    auto* onAnotherStage = Wall({0, 0, 1});
    auto* tieFirst = Wall({0, 0, 4});
    auto* tieSecond = Wall({4, 0, 0});
    auto* finished = Wall({0, 0, 2});
    auto* engaged = Wall({2, 0, 0});
    auto* far = Wall({9, 0, 0});
    ASSERT_TRUE(onAnotherStage && tieFirst && tieSecond && finished && engaged && far);
    done->Sections = {onAnotherStage};
    current->Sections = {far, finished, engaged, tieFirst, tieSecond};
    floor->CurrentStage = current;
    finished->AutoCompleteSection();
    engaged->Engage();

    EXPECT_EQ(searcher->FindClosestSection(), tieFirst);
    std::set<game::ISection*> drawn;
    // With three candidates, 200 draws make it practically certain that each turns up, so the set
    // shows both what is offered and what is left out.
    for (int i = 0; i < 200; ++i) drawn.insert(searcher->FindRandomSection());
    EXPECT_EQ(drawn, (std::set<game::ISection*>{far, tieFirst, tieSecond}));

    for (auto* s : {far, tieFirst, tieSecond}) s->AutoCompleteSection();
    EXPECT_EQ(searcher->FindClosestSection(), nullptr);
    EXPECT_EQ(searcher->FindRandomSection(), nullptr);
    // HaveUncompletedStages goes by the stages' own flags, so the flag is set here by hand.
    current->Completed = true;
    EXPECT_FALSE(searcher->HaveUncompletedStages());
}

}  // namespace
}  // namespace unittest
