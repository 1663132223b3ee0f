#include "StageFixture.h"

#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/stages/HintableStage.h"
#include "game/construction/stages/StageKinds.h"
#include "game/construction/stages/StagesObserver.h"

#include <string>
#include <vector>

namespace constructiontest {

class StageObserversTest : public StageFixture {};

// The arrow hint hears of a stage once when it opens and once when it is done, whatever the order in
// which the stage's own object is switched.
TEST_F(StageObserversTest, AHintableStageReportsItsOpeningOnceAndItsEnd) {
    auto* floorObject = engine::GameObject::Create("Floor");
    auto* floor = container.InstantiateComponent<game::BuildingLevel>(*floorObject);
    auto* first = MakeStage<game::WallsStage>({"FloorSection"}, "First", &floorObject->transform());
    auto* second = MakeStage<game::FloorStage>({"FloorSection"}, "Second", &floorObject->transform());
    for (game::Stage* s : std::vector<game::Stage*>{first, second})
        container.InstantiateComponent<game::HintableStage>(s->gameObject());
    floor->Stages = {first, second};
    // A template's stage left switched on: hiding it before its turn takes the hint away.
    second->gameObject().SetActive(true);

    floor->Activate();
    EXPECT_EQ(hintActivated, 0);
    EXPECT_EQ(hintDeactivated, 1);

    floor->ActivateFirstStage();
    EXPECT_EQ(hintActivated, 1);
    // The first stage completes and opens the second; the first stays on, so its hint says nothing more.
    Build(*first->Sections[0]);
    EXPECT_EQ(hintActivated, 2);
    EXPECT_EQ(hintDeactivated, 1);

    // Hiding an open, unfinished stage says nothing either; hiding a finished one ends its hint.
    second->Deactivate();
    EXPECT_EQ(hintDeactivated, 1);
    first->Deactivate();
    EXPECT_EQ(hintDeactivated, 2);
}

TEST_F(StageObserversTest, ATutorialStepOverSeveralStagesStartsAndEndsOnce) {
    auto* a = MakeStage<game::WallsStage>({"FloorSection"}, "A");
    auto* b = MakeStage<game::WallsStage>({"FloorSection"}, "B");
    auto* observerObject = engine::GameObject::Create("Observer");
    observerObject->SetActive(false);
    auto* observer = observerObject->AddComponent<game::StagesObserver>();
    observer->stages = {a, b};
    observerObject->SetActive(true);
    std::vector<std::string> events;
    auto c1 = observer->ExecuteTask.Subscribe([&] { events.push_back("start"); });
    auto c2 = observer->FinishTask.Subscribe([&] { events.push_back("finish"); });
    auto c3 = observer->MakeConfetti().Subscribe([&] { events.push_back("confetti"); });

    a->Activate();
    b->Activate();
    Build(*a->Sections[0]);
    Build(*b->Sections[0]);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "finish", "confetti"}));
}

}  // namespace constructiontest
