/*
 * Runs a list of tutorial steps one at a time and keeps their progress in the level save.
 * Initialize hides the steps, restores their statuses and opens the first step or resumes the
 * earliest unfinished one. An open step listens to its executor, whose event leads to Execute and
 * the hints, and to its finisher, whose event leads to Finish. The flow listens to the same
 * finishers and answers by closing that step and opening the next. The flow's subscriptions last
 * until OnDestroy, a step's own until it is closed.
 */
#include "game/screens/tutorial/TutorialFlow.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/abilities/hints/HintTargetSetup.h"
#include "game/animations/ScaleAnimation.h"
#include "game/animations/TextFadeAnimation.h"
#include "game/foundation/save/SaveTypes.h"
#include "game/foundation/tasks/ITutorialTaskCaller.h"
#include "game/ui/localization/L10n.h"
#include "game/unit/cameras/CameraSignals.h"

namespace game {

namespace {
const engine::ComponentRegistration<TutorialFlow> STOREYLINE_UNIQUE_NAME(flowRegistration)("TutorialFlow");
const engine::ComponentRegistration<DefaultTutorialTask> STOREYLINE_UNIQUE_NAME(defaultTaskRegistration)("DefaultTutorialTask");
const engine::ComponentRegistration<Task> STOREYLINE_UNIQUE_NAME(taskRegistration)("Task");
const SaveTypeRegistration<LevelSaveableState, TutorialFlowState> STOREYLINE_UNIQUE_NAME(stateType)("Storeyline.TutorialFlowState, Storeyline");


template <class T>
ITutorialTaskCaller* AsCaller(T* item) {
    // The cast goes sideways, from the executor or finisher interface to the caller interface of
    // the same object. Null means either that there is no item or that it cannot be opened.
    return item ? dynamic_cast<ITutorialTaskCaller*>(item) : nullptr;
}

template <class S>
void FireIfDeclared(engine::di::SignalBus& bus) {
    // A level that does not declare the signal still runs its step, only without that show.
    if (!bus.IsDeclared<S>()) return;
    // Shared instances, as the chains that compare signals by their object expect.
    static S signal;
    bus.Fire(signal);
}
}  // namespace

void FireTutorialFlowSignal(engine::di::SignalBus& bus, TutorialFlowSignalType type) {
    switch (type) {
        case TutorialFlowSignalType::UnlockParkingZone: return FireIfDeclared<UnlockParkingZoneTutorialStarted>(bus);
        case TutorialFlowSignalType::UnlockGolfZone: return FireIfDeclared<UnlockGolfZoneTutorialStarted>(bus);
        case TutorialFlowSignalType::UnlockGarbageZone: return FireIfDeclared<UnlockGarbageZoneTutorialStarted>(bus);
        case TutorialFlowSignalType::BringGarbage: return FireIfDeclared<BringGarbageTutorialStarted>(bus);
        case TutorialFlowSignalType::LevelGoal: return FireIfDeclared<ReachLevelGoalTutorialStarted>(bus);
        // A show of the step's own target needs that target: StartTutorialCamera carries it.
        case TutorialFlowSignalType::TutorialCamera:
        case TutorialFlowSignalType::Undefined: return;
    }
}

// ---- steps -----------------------------------------------------------------------------------------

void ATutorialTask::Subscribe() {
    if (subscribed) return;
    auto* executor = Executor();
    auto* finisher = Finisher();
    if (!executor || !finisher) return;
    subscribed = true;
    // Reset on each new subscription, so a step that is opened again can finish again.
    finishRan_ = false;
    executeConnection_ = executor->OnExecuteTutorialTask().Subscribe([this] { Execute(); });
    finishConnection_ = finisher->OnFinishTutorialTask().Subscribe([this] { FinishOnce(); });
}

void ATutorialTask::Unsubscribe() {
    if (!subscribed) return;
    subscribed = false;
    executeConnection_.Disconnect();
    finishConnection_.Disconnect();
}

// Reached from the step's own subscription and from TutorialFlow::Advance, both on the same
// finisher event. Whichever comes first runs Finish, and the other stops at the flag. The flag is
// set before Finish so that a finish raised from inside it does not start a second one.
void ATutorialTask::FinishOnce() {
    if (!subscribed || finishRan_) return;
    finishRan_ = true;
    Finish();
}

void ATutorialTask::OpenCallers() {
    auto* executor = AsCaller(Executor());
    auto* finisher = AsCaller(Finisher());
    if (!executor || !finisher) {
        engine::Log::Error("Tutorial step {0} has no {1}: it cannot be opened", gameObject().name(),
                           executor ? "finisher" : "executor");
        return;
    }
    // Both callers are checked before either is opened, so a step is never left half armed. Since
    // Subscribe comes last, the step does not hear anything raised from inside Open.
    executor->Open();
    finisher->Open();
    Subscribe();
}

// Each caller is tested separately, so a step that lacks one of them still has the other closed.
void ATutorialTask::CloseCallers() {
    if (auto* executor = AsCaller(Executor())) executor->Close();
    if (auto* finisher = AsCaller(Finisher())) finisher->Close();
    Unsubscribe();
}

// Also part of the normal path: Initialize uses it for a step saved as InProgress, which has to
// show its hints again without waiting for its start event. Opening comes first, so that the raise
// finds the step subscribed.
void ATutorialTask::DebugExecute() {
    OpenCallers();
    if (auto* executor = Executor()) executor->ExecuteTutorialTask();
}

// The raise has to come before the closing, which would unsubscribe the step. When the flow has
// already closed the step during the raise, the second close does nothing.
void ATutorialTask::DebugFinish() {
    if (auto* finisher = Finisher()) finisher->FinishTutorialTask();
    CloseCallers();
}

void ATutorialTask::OnDestroy() {
    cameraCall_.Kill();
    finishSequence.Kill();
    Unsubscribe();
}

void ATutorialTask::StartCameraShow(engine::di::SignalBus* bus, const engine::Ref<engine::GameObject>& target,
                                    float delay) {
    if (!target || !bus) return;
    // A step executed again replaces its pending camera call, so the camera is not sent twice.
    cameraCall_.Kill();
    // The delayed call keeps its own reference and tests it when the delay is over, because the
    // target may have been destroyed by then.
    engine::Ref<engine::GameObject> shown = target;
    cameraCall_ = engine::Tweens::DelayedCall(
        delay,
        [bus, shown] {
            if (bus->IsDeclared<StartTutorialCamera>() && shown) bus->Fire(StartTutorialCamera{shown});
        },
        false);
}

void ATutorialTask::PlayFinish(TextFadeAnimation* fade, ScaleAnimation* scale, game::HintArrow* arrow) {
    engine::Log::Info("Tutorial step '{0}' done", gameObject().name());
    finishSequence.Kill();
    finishSequence = engine::Tweens::Sequence();
    if (fade) finishSequence.Join(fade->FadeOutToZero());
    if (scale) finishSequence.Join(scale->ScaleToZero());
    engine::Ref<game::HintArrow> arrowRef(arrow);
    // Fade and scale are joined, so they run together and the longer one decides: with 0.3 and 0.5
    // seconds the step is hidden after 0.5. Until then its object must stay active for the
    // animations to be seen.
    finishSequence.OnComplete([this, arrowRef] {
        OnFinish.Invoke();
        if (auto* a = arrowRef.Get()) a->Hide();
        gameObject().SetActive(false);
    });
}

std::string DefaultTutorialTask::ShownPhrase() const {
    auto* l10n = container_ ? container_->TryResolve<L10n>() : nullptr;
    return l10n ? l10n->Localize(TutorialPhrase) : TutorialPhrase;
}

void DefaultTutorialTask::Execute() {
    // Set before OnExecute is invoked, so its listeners, and a save taken from here on, see the
    // step as running.
    Status = TutorialTaskStatus::InProgress;
    OnExecute.Invoke();
    if (SignalBus) FireTutorialFlowSignal(*SignalBus, OnExecuteSignal);
    const std::string phrase = ShownPhrase();
    if (auto* text = TutorialText.Get()) text->SetText(phrase);
    auto* arrow = HintArrow.Get();
    if (arrow) arrow->Show();
    engine::Log::Info("Tutorial step '{0}' shows \"{1}\"{2}{3}", gameObject().name(), phrase, arrow ? " with its arrow" : "",
                      OnExecuteSignal == TutorialFlowSignalType::Undefined
                          ? std::string()
                          : " and starts the " + engine::EnumToString(OnExecuteSignal) + " show");
    if (auto* scale = HintScale.Get()) {
        scale->gameObject().transform().SetLocalScale({0, 0, 0});
        scale->ScaleFromZero();
    }
    if (auto* fade = TextFade.Get()) fade->FadeInFromZero();
    StartCameraShow(SignalBus, cameraTarget, cameraDelay);
    gameObject().SetActive(true);
}

void DefaultTutorialTask::Finish() {
    Status = TutorialTaskStatus::Finished;
    PlayFinish(TextFade.Get(), HintScale.Get(), HintArrow.Get());
}

void Task::Execute() {
    Status = TutorialTaskStatus::InProgress;
    OnExecute.Invoke();
    if (auto* arrow = hintArrow.Get()) arrow->Show();
    if (auto* scale = hintScale.Get()) scale->ScaleFromZero();
    if (auto* fade = textFade.Get()) fade->Fade(0, 1);
    if (auto* setup = hintTargetSetup.Get()) setup->SetTarget();
    engine::Log::Info("Tutorial step '{0}' {1}", gameObject().name(),
                      hintTargetSetup ? "points the player's arrow" : "shows its line");
    StartCameraShow(SignalBus, cameraTarget, cameraDelay);
    gameObject().SetActive(true);
}

void Task::Finish() {
    Status = TutorialTaskStatus::Finished;
    // The player's arrow is released at once, while the step's own hint arrow stays until the
    // finishing animation is over.
    if (auto* setup = hintTargetSetup.Get()) setup->RemoveTarget();
    PlayFinish(textFade.Get(), hintScale.Get(), hintArrow.Get());
}

// ---- flow ------------------------------------------------------------------------------------------

void TutorialFlow::Initialize() {
    if (initialized) return;
    if (!state_) state_ = TutorialFlowState{};
    // A list set in the scene wins; only an empty one is filled from the children, inactive ones
    // included. Saved statuses are matched by position, so reordering the steps gives old saves to
    // the wrong ones.
    if (Tasks.empty())
        for (auto* task : gameObject().GetComponentsInChildren<ATutorialTask>(true))
            Tasks.emplace_back(task);

    for (auto& ref : Tasks) {
        auto* task = ref.Get();
        if (!task) continue;
        task->gameObject().SetActive(false);
        if (auto* executor = task->Executor()) saves_ += executor->OnExecuteTutorialTask().Subscribe([this] { Save(); });
        if (auto* finisher = task->Finisher()) saves_ += finisher->OnFinishTutorialTask().Subscribe([this] { Save(); });
    }

    const auto& saved = state_->TasksStatuses;
    for (size_t i = 0; i < Tasks.size(); ++i) {
        auto* task = TaskAt(i);
        if (!task) continue;
        // A save with fewer entries than there are steps leaves the rest as they are: with 3 saved
        // and 5 steps, the last two keep their own status.
        if (i < saved.size()) task->Status = saved[i];
        if (i == 0 && task->Status == TutorialTaskStatus::NotExecuted) OpenStep(0);
        if (auto* finisher = task->Finisher())
            advances_ += finisher->OnFinishTutorialTask().Subscribe([this, i] { Advance(i); });
    }

    // Resumes at the first step that is not finished. Finished, Finished, InProgress runs the
    // third step again at once; Finished, NotExecuted opens the second and waits for its event. If
    // all are finished, nothing is opened.
    if (auto* first = TaskAt(0); first && first->Status != TutorialTaskStatus::NotExecuted) {
        for (size_t i = 0; i < Tasks.size(); ++i) {
            auto* task = TaskAt(i);
            if (!task) continue;
            if (task->Status == TutorialTaskStatus::InProgress) {
                task->DebugExecute();
                break;
            }
            if (task->Status == TutorialTaskStatus::NotExecuted) {
                OpenStep(i);
                break;
            }
        }
    }
    // Set last, so a raise during the restore, such as the one from DebugExecute, asks for no
    // save, and Serialize returns the loaded statuses and not a half restored list.
    initialized = true;
}

void TutorialFlow::OpenStep(size_t index) {
    if (auto* task = TaskAt(index)) task->OpenCallers();
}

// Closing a step unsubscribes it, and a removed listener is not called in the firing that is running;
// so the step's own end runs here first when it has not run yet in this firing.
void TutorialFlow::Advance(size_t index) {
    if (auto* task = TaskAt(index)) task->FinishOnce();
    // With 3 steps, the end of index 1 closes it and opens index 2, while the end of index 2 only
    // closes it.
    if (index + 1 < Tasks.size())
        PrepareNext(index);
    else
        Close(index);
}

void TutorialFlow::PrepareNext(size_t index) {
    Close(index);
    OpenStep(index + 1);
}

void TutorialFlow::Close(size_t index) {
    if (auto* task = TaskAt(index)) task->CloseCallers();
}

void TutorialFlow::Save() {
    if (initialized) ScheduleSave();
}

TutorialFlowState TutorialFlow::Serialize() {
    if (!state_) state_ = TutorialFlowState{};
    if (initialized) {
        state_->TasksStatuses.clear();
        for (auto& ref : Tasks) {
            auto* task = ref.Get();
            // A missing step still gets an entry, because leaving it out would shift the statuses
            // of the steps after it.
            state_->TasksStatuses.push_back(task ? task->Status : TutorialTaskStatus::NotExecuted);
        }
    }
    return *state_;
}

// Gives -1 when the list is empty or each step present is finished; missing steps are passed over.
int TutorialFlow::CurrentIndex() const {
    for (size_t i = 0; i < Tasks.size(); ++i)
        if (auto* task = TaskAt(i); task && task->Status != TutorialTaskStatus::Finished) return static_cast<int>(i);
    return -1;
}

void TutorialFlow::OnDestroy() {
    // The flow stops listening before it closes the steps, so nothing raised while they close can
    // open another one.
    saves_.Clear();
    advances_.Clear();
    for (size_t i = 0; i < Tasks.size(); ++i) Close(i);
}

}  // namespace game
