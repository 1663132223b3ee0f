// Main1's last tutorial step as the shipped level wires it. It waits on the player's own pace (a car
// charging at the second bay), which a quick player never meets before the level is done, so a whole
// run does not show it for sure: the game is started here with the level's first three steps seen.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/residents/activity/ParkingActivityPoint.h"
#include "game/screens/tutorial/TaskCallers.h"
#include "game/screens/tutorial/TutorialFlow.h"
#include "tests/game/WholeGame.h"

#include <gtest/gtest.h>

namespace {

engine::Json Main1WithItsFirstStepsSeen() {
    engine::Json save = engine::Json::object();
    save["LevelSave"] = {{"$type", "Storeyline.LevelSave, Storeyline"}, {"Level", 3}};
    save["LevelsState"]["LevelsState"]["3"]["SaveableStates"]["TutorialFlow_8e41c2d7-5a90-4f3b-b6e2-1c7d9a3f5e1f"] = {
        {"$type", "Storeyline.TutorialFlowState, Storeyline"},
        {"TasksStatuses", {"Finished", "Finished", "Finished", "NotExecuted"}}};
    return save;
}

game::ATutorialTask* Step(engine::World& world, const std::string& name) {
    for (auto* task : world.FindObjectsOfType<game::ATutorialTask>(true))
        if (task->gameObject().name() == name) return task;
    return nullptr;
}

// A charge at the first bay leaves the step waiting; the first charge at the second bay shows it, and
// it ends by itself once the camera has been to the bay.
TEST(ShippedMain1Tutorial, TheSecondBayStepShowsAtTheFirstChargeThereAndEnds) {
    engine::LogCapture log;
    unittest::WholeGame game("main1-tutorial", Main1WithItsFirstStepsSeen());
    engine::World& world = game.world();
    auto executors = world.FindObjectsOfType<game::ChargingStartedTaskExecutor>(true);
    ASSERT_EQ(executors.size(), 1u) << "Main1 is up";
    game::ParkingActivityPoint* second = executors.front()->parkingActivityPoint.Get();
    ASSERT_NE(second, nullptr);
    auto plugCar = world.FindObjectsOfType<game::ChargingStartedTaskFinisher>(true);
    ASSERT_EQ(plugCar.size(), 1u);
    EXPECT_NE(second, plugCar.front()->parkingActivityPoint.Get()) << "the step before waits on the first bay";
    game::ATutorialTask* step = Step(world, "SecondBay");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->Status, game::TutorialTaskStatus::NotExecuted);

    for (auto* point : world.FindObjectsOfType<game::ParkingActivityPoint>())
        if (point != second) point->ChargingStarted.Invoke();
    world.Run(30, 1.f / 30);
    EXPECT_EQ(step->Status, game::TutorialTaskStatus::NotExecuted);
    EXPECT_FALSE(log.Contains("Tutorial step 'SecondBay' shows"));

    second->ChargingStarted.Invoke();
    world.Run(5, 1.f / 30);
    EXPECT_TRUE(log.Contains("Tutorial step 'SecondBay' shows")) << "shown at the charge";
    EXPECT_TRUE(step->gameObject().activeInHierarchy());
    world.Run(300, 1.f / 30);
    EXPECT_EQ(step->Status, game::TutorialTaskStatus::Finished);
    EXPECT_TRUE(log.Contains("Tutorial step 'SecondBay' done"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
