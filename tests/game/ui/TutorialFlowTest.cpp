/*
 * Runs tutorial steps and the parts that start, end and illustrate them, in a stepped world with
 * real components. A flow opens one step at a time: the step's executor starts it, its finisher
 * ends it, and the flow then opens the next and can be saved and restored by index. The other
 * tests take single callers, counters, hints, bubbles and pointers, fire the game event each
 * listens to and count what it raises. Objects that need references or a saved state are mostly
 * built inactive, wired, and only then activated, because activation is what sets them going.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/abilities/hints/HintArrowView.h"
#include "game/abilities/hints/HintTargetSetup.h"
#include "game/abilities/holding/Holdable.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/activities/garbage/GarbageSite.h"
#include "game/activities/pool/SwimmingCircle.h"
#include "game/activities/pool/SwimmingPoints.h"
#include "game/activities/garden/GardenBush.h"
#include "game/activities/golf/GolfCourse.h"
#include "game/activities/golf/GolfTrack.h"
#include "game/animations/ScaleAnimation.h"
#include "game/animations/TextFadeAnimation.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/construction/flow/ALevelSegmentFinisher.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/residents/activity/ParkingActivityPoint.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/activity/ProductionStation.h"
#include "game/construction/building/BuildingSignals.h"
#include "game/construction/zones/BuyCompleted.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/foundation/tasks/SaveableCounter.h"
#include "game/foundation/values/CoroutineProvider.h"
#include "game/screens/tutorial/Counters.h"
#include "game/screens/tutorial/Hints.h"
#include "game/screens/tutorial/TaskCallers.h"
#include "game/screens/tutorial/TextBubble.h"
#include "game/screens/tutorial/TutorialFlow.h"
#include "game/screens/tutorial/TutorialFlowSignals.h"
#include "game/screens/tutorial/TutorialPointer.h"
#include "game/ui/hints/HintArrow.h"
#include "game/unit/player/PlayerSignals.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace {

// Fifty frames make one second; the frame counts in the tests below are waits measured in this
// step.
constexpr float kFlowDt = 0.02f;

// A game object that starts and ends a step when the test says so.
struct Trigger : Component, ITaskExecutorObservable, ITaskFinisherObservable {};

// Shares one world, container and bus among the objects of a test, and keeps the flow with its
// steps and triggers in parallel vectors, so index i means the same step in each.
class TutorialFlowTest : public ::testing::Test {
protected:
    TutorialFlowTest() {
        Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        bus = &di::InstallSignalBus(container);
        container.BindInterfacesAndSelfTo<CoroutineProvider, ICoroutineProvider>()
            .FromNewComponentOnNewGameObject()
            .AsSingle();
        // No tutorial installer runs here, so the signals that the tested components listen to or
        // fire are declared by hand, before the container starts.
        bus->DeclareSignal<LevelSaveableUpdated>();
        bus->DeclareSignal<BuildingLevelCompleted>();
        bus->DeclareSignal<BuyCompleted>();
        bus->DeclareSignal<PlayerStartedElevating>();
        bus->DeclareSignal<PlayerStoppedElevating>();
        bus->DeclareSignal<TutorialCameraFinished>();
        bus->DeclareSignal<LevelStarted>();
        container.Start();
        // Counts save requests, so a test can tell whether a change asked for the level to be
        // stored.
        saves_ = bus->Subscribe<LevelSaveableUpdated>([this] { ++saves; });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFlowDt);
    }

    // A flow of n steps, each started and ended by a trigger of its own; not started yet.
    TutorialFlow* MakeFlow(int n, const std::vector<TutorialTaskStatus>& saved = {}, bool withState = false) {
        // The root stays inactive until every step is wired and any saved state is applied.
        // Activated earlier, the flow would start with no tasks and without its record.
        root = GameObject::Create("Tutorial");
        root->SetActive(false);
        flow = container.InstantiateComponent<TutorialFlow>(*root);
        for (int i = 0; i < n; ++i) {
            auto* go = GameObject::Create("Step" + std::to_string(i));
            go->transform().SetParent(&root->transform());
            auto* task = container.InstantiateComponent<DefaultTutorialTask>(*go);
            task->TutorialPhrase = "step" + std::to_string(i);
            // Trigger objects get no parent. Steps are hidden until they start, and an executor
            // placed under its own step would be hidden with it.
            auto* triggerGo = GameObject::Create("Trigger" + std::to_string(i));
            auto* trigger = triggerGo->AddComponent<Trigger>();
            auto* executor = container.InstantiateComponent<TaskExecutor>(*triggerGo);
            // Trigger has two observable bases; the cast hands over the one that this caller
            // needs.
            executor->_taskExecutorObservable.SetItem(static_cast<ITaskExecutorObservable*>(trigger));
            auto* finisher = container.InstantiateComponent<TaskFinisher>(*triggerGo);
            finisher->_taskFinisherObservable.SetItem(static_cast<ITaskFinisherObservable*>(trigger));
            task->taskExecutorRef.SetItem(executor);
            task->taskFinisherRef.SetItem(finisher);
            tasks.push_back(task);
            triggers.push_back(trigger);
            flow->Tasks.emplace_back(task);
        }
        // Separate from an empty list on purpose: without it the flow is never deserialized at
        // all, which is the case of a fresh level.
        if (withState) {
            TutorialFlowState state;
            state.TasksStatuses = saved;
            flow->Deserialize(state);
        }
        root->SetActive(true);
        Frames(1);
        return flow;
    }
    // Reads the statuses through Serialize, so the tests check what a save would hold and not just
    // the fields of the tasks.
    std::vector<TutorialTaskStatus> Statuses() { return flow->Serialize().TasksStatuses; }
    // A step counts as open only if its executor listens and the task itself is subscribed to it.
    // The cast is not checked, so the executor must also be an ITutorialTaskCaller, as
    // TaskExecutor is here.
    bool Open(int i) const {
        return dynamic_cast<ITutorialTaskCaller*>(tasks[i]->Executor())->Opened() && tasks[i]->Subscribed();
    }

    World world;
    di::Container container{&world};
    di::SignalBus* bus = nullptr;
    Connection saves_;
    int saves = 0;
    GameObject* root = nullptr;
    TutorialFlow* flow = nullptr;
    std::vector<DefaultTutorialTask*> tasks;
    std::vector<Trigger*> triggers;
};

using S = TutorialTaskStatus;

TEST_F(TutorialFlowTest, AFreshLevelOpensItsStepsOneAfterAnother) {
    MakeFlow(3);
    // The first step is open already, but open only means listening: its object stays hidden and
    // its status unchanged until the trigger fires.
    ASSERT_TRUE(flow->Initialized());
    EXPECT_TRUE(Open(0));
    EXPECT_FALSE(Open(1));
    EXPECT_FALSE(tasks[0]->gameObject().activeSelf()) << "a step is hidden until it starts";

    triggers[0]->ExecuteTask.Invoke();
    EXPECT_EQ(tasks[0]->Status, S::InProgress);
    EXPECT_TRUE(tasks[0]->gameObject().activeSelf());
    triggers[1]->ExecuteTask.Invoke();
    EXPECT_EQ(tasks[1]->Status, S::NotExecuted) << "a step not yet open ignores its trigger";

    // Ending a step closes it and opens the next within the same call; no frame is stepped between
    // this line and the checks.
    triggers[0]->FinishTask.Invoke();
    EXPECT_EQ(tasks[0]->Status, S::Finished);
    EXPECT_FALSE(Open(0));
    EXPECT_TRUE(Open(1));
    EXPECT_EQ(Statuses(), (std::vector<S>{S::Finished, S::NotExecuted, S::NotExecuted}));
    EXPECT_GT(saves, 0);

    // A later step ends the same way although the flow's own advance runs before it closes the step.
    triggers[1]->ExecuteTask.Invoke();
    triggers[1]->FinishTask.Invoke();
    EXPECT_EQ(tasks[1]->Status, S::Finished);
    EXPECT_TRUE(Open(2));
    // The third step's ExecuteTask is never raised, so its status goes from NotExecuted to
    // Finished without InProgress. With no step left the current index becomes -1.
    triggers[2]->FinishTask.Invoke();
    EXPECT_EQ(tasks[2]->Status, S::Finished) << "a step ended before it started goes straight to finished";
    EXPECT_FALSE(Open(2));
    EXPECT_EQ(flow->CurrentIndex(), -1);
}

// What a reload finds: the statuses applied by index, the step in progress shown again at once, the
// next one waiting for its trigger, nothing when all are done.
TEST_F(TutorialFlowTest, ASavedFlowResumesAtItsStep) {
    struct Case {
        std::vector<S> saved;
        int open;
        bool shownAtOnce;
    };
    // The flow resumes at the first status that is not Finished. In the third row that is step 0,
    // although step 1 was finished; in the last row the record is shorter than the flow, and the
    // steps it does not cover count as not executed, so step 1 opens.
    const std::vector<Case> cases{
        {{S::Finished, S::InProgress, S::NotExecuted}, 1, true},
        {{S::Finished, S::Finished, S::NotExecuted}, 2, false},
        {{S::NotExecuted, S::Finished}, 0, false},
        {{S::Finished, S::Finished, S::Finished}, -1, false},
        {{S::Finished}, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.open));
        // MakeFlow appends to these vectors, so pointers to the previous row's destroyed steps
        // must go first, or index 0 would still mean the old step.
        tasks.clear();
        triggers.clear();
        MakeFlow(3, c.saved, true);
        // Checks all the steps, so a second one left open by mistake is caught too. For -1 none
        // may be open.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Open(i), i == c.open) << i;
        if (c.open >= 0) {
            EXPECT_EQ(tasks[c.open]->gameObject().activeSelf(), c.shownAtOnce);
            EXPECT_EQ(tasks[c.open]->Status, c.shownAtOnce ? S::InProgress : S::NotExecuted);
        }
        engine::Destroy(root);
        Frames(1);
    }
}

TEST_F(TutorialFlowTest, ASaveBeforeTheFlowStartsKeepsTheLoadedRecord) {
    root = GameObject::Create("Tutorial");
    root->SetActive(false);
    flow = container.InstantiateComponent<TutorialFlow>(*root);
    TutorialFlowState loaded;
    // The flow has no tasks and its root is never activated. Serialize must therefore return the
    // loaded record as it came; statuses gathered from the empty task list would wipe the player's
    // progress.
    loaded.TasksStatuses = {S::Finished, S::InProgress};
    flow->Deserialize(loaded);
    EXPECT_EQ(flow->Serialize().TasksStatuses, loaded.TasksStatuses);
    // A save asked for before the start is dropped: no LevelSaveableUpdated is fired.
    flow->Save();
    EXPECT_EQ(saves, 0);
}

// Each kind, opened, fires on its own game event; closed, it does not; one-shot kinds fire once.
TEST_F(TutorialFlowTest, EachSignalKindFiresOnlyWhileOpen) {
    // Each row fills either executor or finisher and leaves the other null, and the loop below
    // picks its branch by that. A row with both would only have its executor tested.
    struct Case {
        const char* name;
        std::function<TaskCaller<ITutorialTaskExecutor>*(GameObject&)> executor;
        std::function<TaskCaller<ITutorialTaskFinisher>*(GameObject&)> finisher;
        std::function<void()> fire;
        bool oneShot;
    };
    auto* go = GameObject::Create("Callers");
    auto* bay = GameObject::Create("Bay")->AddComponent<ParkingActivityPoint>();
    const std::vector<Case> cases{
        {"ChargingStartedTaskExecutor",
         [&](GameObject& o) {
             auto* e = container.InstantiateComponent<ChargingStartedTaskExecutor>(o);
             e->parkingActivityPoint = Ref<ParkingActivityPoint>(bay);
             return e;
         },
         nullptr, [&] { bay->ChargingStarted.Invoke(); }, false},
        {"ChargingStartedTaskFinisher", nullptr,
         [&](GameObject& o) {
             auto* f = container.InstantiateComponent<ChargingStartedTaskFinisher>(o);
             f->parkingActivityPoint = Ref<ParkingActivityPoint>(bay);
             return f;
         },
         [&] { bay->ChargingStarted.Invoke(); }, false},
        {"BuildingLevelCompletedTaskExecutor",
         [&](GameObject& o) { return container.InstantiateComponent<BuildingLevelCompletedTaskExecutor>(o); }, nullptr,
         [&] { bus->Fire(BuildingLevelCompleted{nullptr}); }, true},
        {"PlayerStoppedElevatingTaskExecutor",
         [&](GameObject& o) { return container.InstantiateComponent<PlayerStoppedElevatingTaskExecutor>(o); }, nullptr,
         [&] { bus->Fire(PlayerStoppedElevating{}); }, true},
        {"PlayerStartedElevatingTaskFinisher", nullptr,
         [&](GameObject& o) { return container.InstantiateComponent<PlayerStartedElevatingTaskFinisher>(o); },
         [&] { bus->Fire(PlayerStartedElevating{}); }, true},
        {"PlayerUsedBuyZoneTaskFinisher", nullptr,
         [&](GameObject& o) { return container.InstantiateComponent<PlayerUsedBuyZoneTaskFinisher>(o); },
         [&] { bus->Fire(BuyCompleted{}); }, true},
        {"TutorialCameraFinishedTaskFinisher", nullptr,
         [&](GameObject& o) { return container.InstantiateComponent<TutorialCameraFinishedTaskFinisher>(o); },
         [&] { bus->Fire(TutorialCameraFinished{}); }, false},
    };
    // All callers are added to the same object and stay there, but each is closed at the end of
    // its turn and has its own counter, so the rows do not disturb one another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int raised = 0;
        ITutorialTaskCaller* caller = nullptr;
        // Declared after the counter it adds to, so it is destroyed before it.
        Connection counted;
        if (c.executor) {
            auto* e = c.executor(*go);
            caller = e;
            counted = e->OnExecuteTutorialTask().Subscribe([&] { ++raised; });
        } else {
            auto* f = c.finisher(*go);
            caller = f;
            counted = f->OnFinishTutorialTask().Subscribe([&] { ++raised; });
        }
        c.fire();
        EXPECT_EQ(raised, 0) << "closed";
        // Opened twice to show that the second call adds no second subscription: two events must
        // raise 2 for a repeating kind, where a doubled one would give 4.
        caller->Open();
        caller->Open();
        c.fire();
        c.fire();
        EXPECT_EQ(raised, c.oneShot ? 1 : 2);
        EXPECT_TRUE(caller->Opened()) << "a one-shot kind stays opened until closed";
        caller->Close();
        c.fire();
        EXPECT_EQ(raised, c.oneShot ? 1 : 2);
    }
}

TEST_F(TutorialFlowTest, DelayedKindsFireAfterTheirWaitEvenWhenClosedButNotWhenDestroyed) {
    auto* go = GameObject::Create("Callers");
    auto* delayed = container.InstantiateComponent<DelayedTaskFinisher>(*go);
    delayed->delay = 0.5f;
    auto* onOpen = container.InstantiateComponent<ExecuteOnOpen>(*go);
    int finished = 0, executed = 0;
    auto f = delayed->OnFinishTutorialTask().Subscribe([&] { ++finished; });
    auto e = onOpen->OnExecuteTutorialTask().Subscribe([&] { ++executed; });
    // Both waits begin here. At 0.06 s ExecuteOnOpen has not fired, at 0.16 s it has; the finisher
    // is closed at 0.16 s and its 0.5 s wait still runs out within the 30 frames that follow.
    delayed->Open();
    onOpen->Open();
    Frames(3);
    EXPECT_EQ(executed, 0);
    Frames(5);
    EXPECT_EQ(executed, 1);
    delayed->Close();
    Frames(30);
    EXPECT_EQ(finished, 1) << "closing does not stop a running wait";

    // A level change during the wait: the component goes, the host's routine must not call into it.
    auto* doomed = GameObject::Create("Doomed");
    auto* gone = container.InstantiateComponent<DelayedTaskFinisher>(*doomed);
    gone->delay = 0.3f;
    gone->Open();
    engine::Destroy(doomed);
    // These 0.6 s carry the world past the 0.3 s wait of the destroyed component. The check is
    // simply that the late routine gets through without touching it.
    Frames(30);
    SUCCEED();
}

TEST_F(TutorialFlowTest, ExecuteOnOpenIfNotFinishedSkipsAFinishedStep) {
    MakeFlow(1);
    auto* go = GameObject::Create("Callers");
    auto* onOpen = container.InstantiateComponent<ExecuteOnOpenIfNotFinished>(*go);
    onOpen->tutorialTask = Ref<ATutorialTask>(tasks[0]);
    int executed = 0;
    auto e = onOpen->OnExecuteTutorialTask().Subscribe([&] { ++executed; });
    // The status is set directly, without running the flow, because the caller only looks at the
    // task it refers to.
    tasks[0]->Status = S::Finished;
    onOpen->Open();
    Frames(10);
    EXPECT_EQ(executed, 0);
    onOpen->Close();
    // The same caller is closed and opened again with the step in progress. It fires now, so the
    // status is judged per opening and not remembered from the first one.
    tasks[0]->Status = S::InProgress;
    onOpen->Open();
    Frames(10);
    EXPECT_EQ(executed, 1);
}

// A counter goal across a reload: the count is saved with the level, a restored count already at its
// target is announced at start, and the observable then ends its step.
TEST_F(TutorialFlowTest, ACounterGoalReachedAcrossAReload) {
    auto* first = GameObject::Create("Counter");
    auto* counter = container.InstantiateComponent<SaveableCounter>(*first);
    counter->targetCount = 3;
    Frames(1);
    // Two counts against a target of 3 leave the goal one short, so the restored counter can be
    // shown to go on from 2 and not from 0.
    counter->Count();
    counter->Count();
    const CounterState saved = counter->Serialize();
    EXPECT_EQ(saved.Count, 2);
    engine::Destroy(first);
    Frames(1);

    auto* second = GameObject::Create("Counter");
    // Built inactive so that the saved count is in place before the counter starts.
    second->SetActive(false);
    auto* restored = container.InstantiateComponent<SaveableCounter>(*second);
    restored->targetCount = 3;
    restored->Deserialize(saved);
    auto* observable = container.InstantiateComponent<SaveableCounterTutorialFinisherObservable>(*second);
    observable->counters.emplace_back(restored);
    int finished = 0;
    auto f = observable->FinishTask.Subscribe([&] { ++finished; });
    second->SetActive(true);
    Frames(1);
    // A restored 2 of 3 announces nothing at start. The next count reaches the target and raises
    // FinishTask within the call; one more leaves the count at 3.
    EXPECT_EQ(finished, 0);
    restored->Count();
    EXPECT_EQ(finished, 1);
    restored->Count();
    EXPECT_EQ(restored->count(), 3) << "a count never passes its target";

    // Every over an empty list processes at once; Any over an empty list never does.
    auto* empty = GameObject::Create("Empty");
    auto* every = container.InstantiateComponent<SaveableCounterTutorialExecutorObservable>(*empty);
    every->conduct = Conduct::Every;
    // Turned off so that nothing is processed before Activate. The subscription is in place by
    // then and cannot miss the event.
    every->activeByDefault = false;
    int started = 0;
    auto s = every->ExecuteTask.Subscribe([&] { ++started; });
    // With no counters there is none that fails the condition, so Every holds at once.
    every->counters.clear();
    every->Activate();
    EXPECT_EQ(started, 1);
}

// A step's arrow bobs down by its offset and back while shown, also when first shown under a hidden
// step; hidden, it stays where the bob left it.
TEST_F(TutorialFlowTest, AStepArrowBobsWhileShownAndStaysWhereItWasWhenHidden) {
    auto* step = GameObject::Create("Step");
    step->SetActive(false);
    auto* arrowGo = GameObject::Create("Arrow");
    arrowGo->transform().SetParent(&step->transform());
    arrowGo->transform().SetPosition({1, 3, 2});
    auto* arrow = arrowGo->AddComponent<HintArrow>();
    // Called while the parent step is still inactive. The bob must take its start height from the
    // arrow's place, y = 3, once the step is shown.
    arrow->Show();
    step->SetActive(true);
    EXPECT_FLOAT_EQ(arrow->StartPosition().y, 3);
    // One second brings the arrow from 3 down by its offset to 2.5 and the next second back up to
    // 3. The tolerance of 0.03 allows for the frame on which the turn falls.
    Frames(50);
    EXPECT_NEAR(arrowGo->transform().position().y, 2.5f, 0.03f);
    Frames(50);
    EXPECT_NEAR(arrowGo->transform().position().y, 3.0f, 0.03f);
    // Another half second puts the arrow partway down its second bob, so hiding it here leaves a
    // height clearly below 3, one that a reset to the start would change.
    Frames(25);
    arrow->Hide();
    const float left = arrowGo->transform().position().y;
    EXPECT_LT(left, 2.95f);
    Frames(20);
    EXPECT_FLOAT_EQ(arrowGo->transform().position().y, left);
    EXPECT_FALSE(arrow->Moving());
    EXPECT_FALSE(arrowGo->activeSelf());
}

// Two phrases: the first word's two letters fade in 0.5 s each, the second text's seven visible letters
// 0.25 s each after it replaced the first at 1.5 s; the script ends at 3.5 s and starts and ends a step.
TEST_F(TutorialFlowTest, ABubblePlaysItsPhrasesLetterByLetterAndTellsTheTutorial) {
    auto* go = GameObject::Create("Bubble");
    go->SetActive(false);
    auto* text = go->AddComponent<Text>();
    auto* bubble = container.InstantiateComponent<TextBubble>(*go);
    bubble->text = Ref<Text>(text);
    // The second value of a phrase is its fade time and the last the pause after it: 1 + 0.5 puts
    // the second text at 1.5 s, and 2 + 0 more ends the script at 3.5 s.
    bubble->phrases = {{"Hi", 1, 30, 0.5f}, {"Good day", 2, 30, 0}};
    auto* observable = container.InstantiateComponent<TextBubbleObservable>(*go);
    go->SetActive(true);
    int started = 0, finished = 0;
    auto s = observable->ExecuteTask.Subscribe([&] { ++started; });
    auto f = observable->FinishTask.Subscribe([&] { ++finished; });
    // ExecuteTask is raised inside this call, before any frame. The observable must therefore be
    // active and subscribed to beforehand.
    bubble->StartText();
    EXPECT_EQ(started, 1);
    Frames(1);
    EXPECT_EQ(text->text(), "Hi");
    Frames(24);  // 0.5 s
    EXPECT_NEAR(text->CharacterAlpha(0), 1, 0.05f);
    EXPECT_LT(text->CharacterAlpha(1), 0.1f);
    // With the 25 frames before, this makes 76, or 1.52 s, one frame past the change of text. The
    // next hundred end at 3.52 s, one frame past the end of the script.
    Frames(51);  // past 1.5 s
    EXPECT_EQ(text->text(), "Good day");
    EXPECT_EQ(finished, 0);
    Frames(100);  // past 3.5 s
    EXPECT_EQ(finished, 1);
    // The space in "Good day" is not a visible character, so its alpha says nothing about the fade
    // and is skipped.
    for (int c = 0; c < text->characterCount(); ++c)
        if (text->characters()[c].visible) {
            EXPECT_NEAR(text->CharacterAlpha(c), 1, 0.01f) << c;
        }
}

TEST_F(TutorialFlowTest, ASavedBubblePlaysOncePerLevel) {
    auto* go = GameObject::Create("Bubble");
    go->SetActive(false);
    auto* text = go->AddComponent<Text>();
    auto* bubble = container.InstantiateComponent<TextBubble>(*go);
    bubble->text = Ref<Text>(text);
    bubble->phrases = {{"Hi", 1, 30, 0}};
    // The saveable sits on an object of its own, apart from the bubble: the bubble's object starts
    // inactive and the saveable is what shows it.
    auto* holder = GameObject::Create("Saveable");
    holder->SetActive(false);
    auto* saveable = container.InstantiateComponent<TextBubbleSaveable>(*holder);
    saveable->bubble = Ref<TextBubble>(bubble);
    holder->SetActive(true);
    Frames(1);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(saveable->Shown()) << "shown as soon as the script begins";
    EXPECT_GT(saves, 0);
    const TextBubbleState saved = saveable->Serialize();

    // A second saveable stands in for a reload. It points at the same bubble, still visible from
    // the first part, so finding it inactive later proves that the restored state hid it.
    auto* again = GameObject::Create("Saveable");
    again->SetActive(false);
    auto* reloaded = container.InstantiateComponent<TextBubbleSaveable>(*again);
    reloaded->bubble = Ref<TextBubble>(bubble);
    reloaded->Deserialize(saved);
    again->SetActive(true);
    Frames(1);
    EXPECT_FALSE(go->activeSelf()) << "a level loaded after the bubble started keeps it hidden";
}

// Three points need the player: three arrows and a started step; one served: its arrow goes; a fourth
// point gets its arrow a while later; the third served point ends the step and every arrow.
TEST_F(TutorialFlowTest, AMultipleHintFollowsThePointsAndItsObserverEndsTheStepAfterThreeServed) {
    auto* site = GameObject::Create("Site");
    // The points are free objects outside the site. They are active from the start, while the
    // aggregator, observer and hint wait for the site until their references are set.
    site->SetActive(false);
    std::vector<HintPoint*> points;
    auto* aggregator = site->AddComponent<HintAggregator>();
    for (int i = 0; i < 4; ++i) {
        auto* go = GameObject::Create("Point" + std::to_string(i));
        go->transform().SetPosition({float(i) * 2, 0, 0});
        points.push_back(go->AddComponent<PlugHintPoint>());
        aggregator->hintPoints.emplace_back(points.back());
    }
    auto* observer = site->AddComponent<MultipleHintObserver>();
    observer->hintAggregator = Ref<HintAggregator>(aggregator);
    auto* hint = site->AddComponent<MultipleHint>();
    hint->hintAggregator = Ref<HintAggregator>(aggregator);
    hint->multipleHintObserver = Ref<MultipleHintObserver>(observer);
    hint->HintArrowPrefab.path = "Templates/Hints/HintArrow";
    site->SetActive(true);
    Frames(1);
    // Switched off before the hint is activated, so the step starts with three arrows and this
    // point can join later as a new one.
    points[3]->Deactivate();  // not needed at first
    int started = 0, finished = 0;
    auto s = observer->ExecuteTask.Subscribe([&] { ++started; });
    auto f = observer->FinishTask.Subscribe([&] { ++finished; });
    hint->Activate();
    EXPECT_EQ(started, 1);
    // ArrowOf gives null for a point that never had an arrow. A served point keeps its arrow
    // object, only inactive, which is why the later checks look at activeSelf.
    for (int i = 0; i < 3; ++i) ASSERT_NE(hint->ArrowOf(*points[i]), nullptr) << i;
    EXPECT_EQ(hint->ArrowOf(*points[3]), nullptr);

    points[0]->Deactivate();
    EXPECT_FALSE(hint->ArrowOf(*points[0])->gameObject().activeSelf());
    // The new point waits: after 50 frames, 1 s, it has no arrow yet, and after 110 frames, 2.2 s,
    // it has one.
    points[3]->Activate();
    Frames(50);
    EXPECT_EQ(hint->ArrowOf(*points[3]), nullptr) << "new points get their arrow after the start delay";
    Frames(60);
    ASSERT_NE(hint->ArrowOf(*points[3]), nullptr);
    EXPECT_TRUE(hint->ArrowOf(*points[3])->gameObject().activeSelf());

    // Point 0 was the first served, this is the second and point 2 the third. The step ends there
    // even though point 3 still needs the player, and its arrow goes as well.
    points[1]->Deactivate();
    EXPECT_EQ(finished, 0);
    points[2]->Deactivate();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(hint->ArrowOf(*points[3])->gameObject().activeSelf()) << "the finished hint takes its arrows away";
    EXPECT_FALSE(points[3]->HasArrow);
}

TEST_F(TutorialFlowTest, AnObserverWithACounterEndsOnlyAtTheCounterTarget) {
    auto* site = GameObject::Create("Site");
    site->SetActive(false);
    auto* aggregator = site->AddComponent<HintAggregator>();
    std::vector<HintPoint*> points;
    for (int i = 0; i < 3; ++i) {
        points.push_back(GameObject::Create("Point")->AddComponent<PlugHintPoint>());
        aggregator->hintPoints.emplace_back(points.back());
    }
    // Once a counter is set it alone decides the end. Three served points would otherwise finish
    // the step, as in the test above.
    auto* counter = container.InstantiateComponent<SaveableCounter>(*site);
    counter->targetCount = 1;
    auto* observer = site->AddComponent<MultipleHintObserver>();
    observer->hintAggregator = Ref<HintAggregator>(aggregator);
    observer->saveableCounter = Ref<SaveableCounter>(counter);
    site->SetActive(true);
    Frames(1);
    int finished = 0;
    auto f = observer->FinishTask.Subscribe([&] { ++finished; });
    observer->Activate(0);
    // All three points are served while the count is still 0 of 1, and the step must not end. The
    // single count that follows ends it at once.
    for (auto* p : points) p->Deactivate();
    EXPECT_EQ(finished, 0);
    counter->Count();
    EXPECT_EQ(finished, 1);
}

// A first step waits behind the home screen until the player starts the level, and starts a moment
// later, once the game camera is back on the builder.
TEST_F(TutorialFlowTest, ALevelStartedObservableStartsItsStepAMomentAfterTheLevelStarts) {
    auto* go = GameObject::Create("Callers");
    auto* observable = container.InstantiateComponent<LevelStartedObservable>(*go);
    int started = 0;
    auto c = observable->ExecuteTask.Subscribe([&] { ++started; });
    // Two seconds pass without the signal, far longer than the delay, so a wait that began at
    // creation instead of at the signal would show up here.
    Frames(100);
    EXPECT_EQ(started, 0) << "the home screen is up";
    bus->Fire(LevelStarted{});
    // The delay lies between 0.4 s and 0.6 s: nothing after 20 frames, started after 30.
    Frames(20);
    EXPECT_EQ(started, 0);
    Frames(10);
    EXPECT_EQ(started, 1);
    // The second signal comes after the object is gone. A subscription left behind would raise the
    // step again within the 30 frames and make the count 2.
    Destroy(go);
    Frames(1);
    bus->Fire(LevelStarted{});
    Frames(30);
    EXPECT_EQ(started, 1) << "gone with its level area";
}

// A zone already hidden when its observer starts (a bought zone hides itself) counts as bought a moment
// later, so the scene logic waiting for it still runs.
TEST_F(TutorialFlowTest, ABuyZoneObserverOnAHiddenZoneFiresAfterItsCheck) {
    auto* zoneGo = GameObject::Create("Zone");
    // Hidden before the observer exists, so no buy event will ever reach it. The observer has to
    // notice the hidden zone by itself.
    zoneGo->SetActive(false);
    auto* zone = zoneGo->AddComponent<BuyingZone>();
    auto* go = GameObject::Create("Observer");
    go->SetActive(false);
    auto* observer = go->AddComponent<BuyZoneObserver>();
    observer->buyingZone = Ref<BuyingZone>(zone);
    int fired = 0;
    auto c = observer->OnBuyEvent.AddListener([&] { ++fired; });
    go->SetActive(true);
    // The check has not fired after 0.2 s but has after 0.4 s, so listeners have a moment to
    // subscribe once the scene is active.
    Frames(10);
    EXPECT_EQ(fired, 0);
    Frames(10);
    EXPECT_EQ(fired, 1);
}

// A car waiting for its charger needs the player until it is plugged in; every plugged car counts
// toward the parking step's goal, at any listed bay, and no further than the goal.
TEST_F(TutorialFlowTest, AWaitingCarIsAHintPointAndEveryChargeCountsTowardTheGoal) {
    auto* site = GameObject::Create("Parking");
    site->SetActive(false);
    std::vector<ParkingActivityPoint*> bays;
    std::vector<CarHintPoint*> cars;
    auto* aggregator = site->AddComponent<HintAggregator>();
    for (int i = 0; i < 2; ++i) {
        // Each bay object carries both the activity point and its hint point, and the aggregator
        // lists the hint points.
        auto* go = GameObject::Create("Bay" + std::to_string(i), &site->transform());
        bays.push_back(go->AddComponent<ParkingActivityPoint>());
        cars.push_back(go->AddComponent<CarHintPoint>());
        cars.back()->parkingActivityPoint = Ref<ParkingActivityPoint>(bays.back());
        aggregator->hintPoints.emplace_back(cars.back());
    }
    auto* counter = container.InstantiateComponent<SaveableCounter>(*site);
    counter->targetCount = 2;
    auto* charges = site->AddComponent<ParkingActivityPointsCounter>();
    charges->saveableCounter = Ref<SaveableCounter>(counter);
    for (auto* b : bays) charges->parkingActivityPoints.emplace_back(b);
    site->SetActive(true);
    Frames(1);
    int updated = 0;
    auto u = aggregator->OnPointUpdated.Subscribe([&] { ++updated; });

    EXPECT_TRUE(aggregator->ActiveHintPoints().empty()) << "no car waits yet";
    // Allowing the charge turns the car into an active hint point and raises one update. Starting
    // the charge takes it off the list again and adds one to the counter.
    bays[1]->ChargingAllowed.Invoke();
    EXPECT_EQ(aggregator->ActiveHintPoints(), std::vector<HintPoint*>{cars[1]});
    EXPECT_EQ(updated, 1);
    bays[1]->ChargingStarted.Invoke();
    EXPECT_TRUE(aggregator->ActiveHintPoints().empty());
    EXPECT_EQ(counter->count(), 1);
    // With the charge at bay 1 this makes three against a target of 2. Bay 0 counts twice, so
    // charges are counted and not bays, and the count stops at 2.
    bays[0]->ChargingStarted.Invoke();
    bays[0]->ChargingStarted.Invoke();
    EXPECT_TRUE(counter->CountReached());
    EXPECT_EQ(counter->count(), 2);

    Destroy(charges);
    Frames(1);
    bays[0]->ChargingStarted.Invoke();
    EXPECT_EQ(counter->count(), 2) << "a destroyed counter has let go of its bays";
}

// The parking step says how many bays are left to buy: four listed with one bought leaves three, on two
// lines; once every bay is bought it shows 0 and stays.
TEST_F(TutorialFlowTest, TheParkingSlotsCounterShowsTheBaysLeftToBuy) {
    // The text has a space before its line break. It is compared exactly, so both must stay.
    EXPECT_EQ(ParkingSlotsBuyCounter::TextFor(3), "Buy 3 more \nparking slots");
    std::vector<BuyingZone*> zones;
    for (int i = 0; i < 4; ++i) zones.push_back(GameObject::Create("Bay" + std::to_string(i))->AddComponent<BuyingZone>());
    // Bought before the counter starts. The counter must find this bay already bought at its first
    // update, since no event will tell it.
    zones[2]->CompleteBuy();
    auto* go = GameObject::Create("Counter");
    go->SetActive(false);
    auto* shown = go->AddComponent<Text>();
    auto* counter = go->AddComponent<ParkingSlotsBuyCounter>();
    counter->text = Ref<Text>(shown);
    for (auto* z : zones) counter->buyingZones.emplace_back(z);
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(shown->text(), ParkingSlotsBuyCounter::TextFor(3));
    // Each purchase updates the text within the call, with no frame stepped: 3 left, less these
    // two, gives 1.
    for (auto* z : {zones[0], zones[1]}) z->CompleteBuy();
    EXPECT_EQ(shown->text(), ParkingSlotsBuyCounter::TextFor(1));
    zones[3]->CompleteBuy();
    EXPECT_EQ(shown->text(), "Buy 0 more \nparking slots");
}

// With no ring afloat the hint waits for the first ones; then every entry with a ring has its arrow,
// and a lifted ring takes its arrow down while the others stay.
TEST_F(TutorialFlowTest, TheRingsHintPutsAnArrowOverEveryFloatingRingUntilItIsLifted) {
    auto* pool = GameObject::Create("Pool");
    pool->SetActive(false);
    std::vector<SwimmingEnterPoint*> entries;
    for (int i = 0; i < 3; ++i) {
        // Entries are children of the pool, on the same object tree as the aggregator, which is
        // given no list of them here.
        auto* go = GameObject::Create("Entry" + std::to_string(i), &pool->transform());
        go->transform().SetPosition({float(i) * 2, 0, 0});
        entries.push_back(go->AddComponent<SwimmingEnterPoint>());
    }
    auto* aggregator = pool->AddComponent<SwimmingPointsAggregator>();
    auto* hint = GameObject::Create("RingsHint")->AddComponent<SwimmingCirclesHint>();
    hint->swimmingPointsAggregator = Ref<SwimmingPointsAggregator>(aggregator);
    hint->HintArrowPrefab.path = "Templates/Hints/HintArrow";
    std::vector<SwimmingCircle*> rings;
    for (int i = 0; i < 3; ++i) rings.push_back(GameObject::Create("Ring" + std::to_string(i))->AddComponent<SwimmingCircle>());
    pool->SetActive(true);
    Frames(1);

    // Activated with no ring assigned, the hint makes no arrow and stays waiting. The first
    // assignment below brings the arrow without another call.
    hint->Activate();
    for (auto* e : entries) EXPECT_EQ(hint->ArrowOf(*e), nullptr);
    entries[0]->AssignSwimmingCircle(*rings[0]);
    ASSERT_NE(hint->ArrowOf(*entries[0]), nullptr) << "the first ring afloat brings the arrows";
    auto* arrow = hint->ArrowOf(*entries[0]);
    EXPECT_TRUE(arrow->gameObject().activeSelf());
    // The entry stands at y = 0, so the arrow's height is the offset itself. The arrow hangs under
    // the hint, not under the entry it points at.
    EXPECT_NEAR(arrow->transform().position().y, 1.0f, 1e-4f) << "above the entry by the hint's offset";
    EXPECT_EQ(&arrow->transform().parent()->gameObject(), &hint->gameObject());

    entries[2]->AssignSwimmingCircle(*rings[2]);
    EXPECT_EQ(hint->ArrowOf(*entries[2]), nullptr) << "only the rings of the moment";
    // The waiting ended with the first ring, so the ring at entry 2 gets an arrow only when the
    // hint is activated again and looks at the entries afresh.
    hint->Activate();
    ASSERT_NE(hint->ArrowOf(*entries[2]), nullptr);
    // Raised by hand in place of a player lifting the ring. Only that entry's arrow is hidden, and
    // it is kept as an object.
    rings[2]->OnLifted.Invoke(*rings[2]);
    EXPECT_FALSE(hint->ArrowOf(*entries[2])->gameObject().activeSelf());
    EXPECT_TRUE(hint->ArrowOf(*entries[0])->gameObject().activeSelf());
}

}  // namespace

namespace {

// The tapping hand: made from its template under a parent at a place, still until started; two hands
// tap on their own; a hand stopped, or never started, is out of sight.
TEST_F(TutorialFlowTest, TutorialPointersAreMadeStillAndTapIndependently) {
    TutorialPointerSettings settings;
    settings.TutorialPointerPrefab.path = "Templates/Hints/TutorialPointer";
    TutorialPointerProvider provider(settings, container);
    auto* canvas = GameObject::Create("Canvas");
    // The pointers are parented to this canvas, and their places are then compared as world
    // positions.
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->Stretch();
    auto* first = provider.CreatePointer(&canvas->transform(), {120, 80, 0});
    auto* second = provider.CreatePointer(&canvas->transform(), {300, 200, 0});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->transform().parent(), &canvas->transform());
    EXPECT_NEAR(glm::length(first->transform().position() - Vector3(120, 80, 0)), 0, 1e-4f);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared: 1 means no rotation.
    EXPECT_NEAR(std::abs(glm::dot(first->transform().rotation(), Quaternion(1, 0, 0, 0))), 1, 1e-5f);
    auto* hand = first->pointerAnimation->image.Get();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->sprite, "UI/pointer");
    Frames(5);
    EXPECT_FALSE(first->Tapping()) << "a new pointer waits for its caller";

    first->StartAnimation();
    // The first hand has tapped for 0.8 s before the second starts, so the two run out of step and
    // cannot be sharing one animation.
    Frames(40);
    // Stopping is allowed before any start and still makes the image transparent. A later start
    // must work after it.
    second->StopAnimation();
    EXPECT_EQ(second->pointerAnimation->image->color.a, 0.0f) << "stopped before it ever tapped: transparent";
    second->StartAnimation();
    Frames(200);
    EXPECT_TRUE(first->Tapping()) << "it taps on, loop after loop";
    EXPECT_TRUE(second->Tapping());
    first->StopAnimation();
    EXPECT_FALSE(first->Tapping());
    EXPECT_EQ(hand->color.a, 0.0f);
    EXPECT_TRUE(second->Tapping()) << "stopping one leaves the other tapping";

    // Settings that name no template make CreatePointer return null, so a caller has to check the
    // result before using it.
    TutorialPointerSettings none;
    TutorialPointerProvider without(none, container);
    EXPECT_EQ(without.CreatePointer(&canvas->transform(), {0, 0, 0}), nullptr);
}

}  // namespace
