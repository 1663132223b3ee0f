/*
 * Runs a BaseBuilding through its stages in a small world and checks which stage object is
 * switched on, what is saved and in what order listeners are told. Make builds the House with its
 * listeners while it is switched off, then switches it on and steps the world once, so a test
 * begins with a started building. Signals, building events and observable events all write to the
 * same log, which lets a test compare their order across sources. Tests then call UpdateStage or
 * switch the object off and on.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/construction/onestorey/BaseBuilding.h"
#include "game/construction/onestorey/BaseBuildingObservable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace game;

class BaseBuildingTest : public ::testing::Test {
protected:
    // The signals are declared before the container starts and before anything subscribes to them.
    void SetUp() override {
        engine::di::InstallSignalBus(container);
        bus().DeclareSignal<LevelSaveableUpdated>();
        DeclareBaseBuildingSignals(bus());
        container.Start();
        connections += bus().Subscribe<LevelSaveableUpdated>([this] { ++saves; });
        connections += bus().Subscribe<BaseBuildingUpdated>([this](BaseBuildingUpdated& s) {
            // An update may carry no stage, so the pointer is tested before its name is read.
            log.push_back("updated " + (s.Stage ? s.Stage->name() : std::string("none")));
        });
    }
    engine::di::SignalBus& bus() { return container.Resolve<engine::di::SignalBus>(); }

    // A building with one child object per stage, each shown at first; with an observable logging beside it.
    BaseBuilding* Make(int stageCount, std::optional<int> savedIndex = std::nullopt) {
        auto* go = engine::GameObject::Create("House");
        // The object stays off until its stages, saved state and listeners are in place. If it
        // were on from the start, the first "updated" and "start" could pass before anyone
        // listens.
        go->SetActive(false);
        auto* building = container.InstantiateComponent<BaseBuilding>(*go);
        for (int i = 0; i < stageCount; ++i)
            building->stages.emplace_back(engine::GameObject::Create("S" + std::to_string(i), &go->transform()));
        // With no saved index, Deserialize is not called at all, so the building starts as a new
        // one rather than one restored at 0.
        if (savedIndex) {
            BaseBuildingState state;
            state.StageIndex = *savedIndex;
            building->Deserialize(state);
        }
        connections += building->OnStart.Subscribe([this] { log.push_back("start"); });
        connections += building->OnFinish.Subscribe([this] { log.push_back("finish"); });
        connections += building->MakeConfetti().Subscribe([this] { log.push_back("confetti"); });
        listeners.push_back(building->OnComplete.AddListener([this] { log.push_back("complete"); }));

        auto* observable = engine::GameObject::Create("Observable")->AddComponent<BaseBuildingObservable>();
        observable->_baseBuildings.emplace_back(building);
        // Called by hand once the building is in the observable's list, and before the building is
        // switched on, so its start is still ahead.
        observable->Awake();
        connections += observable->ExecuteTask.Subscribe([this] { log.push_back("execute task"); });
        connections += observable->FinishTask.Subscribe([this] { log.push_back("finish task"); });
        go->SetActive(true);
        // One short step lets the start-up run, so the log already holds the opening entries when
        // Make returns.
        world.Step(0.02f);
        return building;
    }
    static std::vector<bool> Shown(const BaseBuilding& building) {
        std::vector<bool> out;
        // Reads each stage's own switch, whatever the state of its parents.
        for (auto& s : building.stages) out.push_back(s->activeSelf());
        return out;
    }

    // Members are destroyed in reverse order, so the connections go before the container and the
    // world they were made in.
    engine::World world;
    engine::di::Container container;
    engine::Connections connections;
    std::vector<engine::Connection> listeners;
    std::vector<std::string> log;
    int saves = 0;
};

// StageIndex counts from 0 and CurrentStage from 1: a new building is at index 0 and reports 1.
// Four stages take three updates to reach index 3, and the last of these sets off the celebration.
TEST_F(BaseBuildingTest, StagesAreShownOneAtATimeAndTheLastCelebratesOnce) {
    auto* building = Make(4);
    EXPECT_EQ(Shown(*building), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(log, (std::vector<std::string>{"updated S0", "start", "execute task"}));
    EXPECT_EQ(building->CurrentStage(), 1);

    log.clear();
    building->UpdateStage();
    building->UpdateStage();
    EXPECT_EQ(Shown(*building), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(log, (std::vector<std::string>{"updated S1", "updated S2"}));
    building->UpdateStage();
    // The celebration comes before the update of the stage that causes it: "updated S3" closes the
    // list.
    EXPECT_EQ(log, (std::vector<std::string>{"updated S1", "updated S2", "complete", "confetti", "finish",
                                             "finish task", "updated S3"}));
    EXPECT_EQ(building->Serialize().StageIndex, 3);

    // Past the last stage there is nothing to show: it stays, and nothing is told again.
    log.clear();
    // Cleared so that the count covers only the call made past the last stage.
    saves = 0;
    building->UpdateStage();
    EXPECT_EQ(Shown(*building), (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(building->Serialize().StageIndex, 3);
}

TEST_F(BaseBuildingTest, ARestoredBuildingShowsItsSavedStageAndABadIndexIsClamped) {
    struct Case {
        int saved;
        int shown;
        bool celebrates;
    };
    // With four stages the valid indexes are 0 to 3, so 9 becomes 3 and -4 becomes 0. A building
    // restored at the last stage celebrates again, whether the index was saved as 3 or clamped to
    // it.
    for (const Case& c : {Case{2, 2, false}, Case{3, 3, true}, Case{9, 3, true}, Case{-4, 0, false}}) {
        SCOPED_TRACE(c.saved);
        // All rounds share the log, so entries of the previous building must go before the next
        // one is made.
        log.clear();
        auto* building = Make(4, c.saved);
        std::vector<bool> expected(4, false);
        expected[static_cast<size_t>(c.shown)] = true;
        EXPECT_EQ(Shown(*building), expected);
        EXPECT_EQ(building->Serialize().StageIndex, c.shown);
        EXPECT_EQ(building->CurrentStage(), c.shown + 1);
        const bool celebrated = std::find(log.begin(), log.end(), "finish") != log.end();
        EXPECT_EQ(celebrated, c.celebrates);
        EXPECT_EQ(log.back(), "execute task") << "the start is told last";
    }
}

// Index 0 is both first and last here, so the whole celebration runs during start-up, ahead of
// "updated S0" and "start".
TEST_F(BaseBuildingTest, AOneStageBuildingFinishesItsTaskBeforeItStartsIt) {
    Make(1);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "confetti", "finish", "finish task", "updated S0", "start",
                                             "execute task"}));
}

TEST_F(BaseBuildingTest, SwitchedOffAndOnItStillShowsItsStage) {
    auto* building = Make(3);
    // Moves to index 1, so that falling back to the first stage on switching on again would show
    // up in the check.
    building->UpdateStage();
    building->gameObject().SetActive(false);
    building->gameObject().SetActive(true);
    EXPECT_EQ(Shown(*building), (std::vector<bool>{false, true, false}));
}

}  // namespace
