#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/foundation/tasks/ITutorialTaskExecutor.h"
#include "game/foundation/tasks/ITutorialTaskFinisher.h"
#include "game/foundation/tools/Interface.h"
#include "game/screens/tutorial/TutorialFlowSignals.h"
#include "game/ui/hints/HintArrow.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace di {
class Container;
class SignalBus;
}  // namespace di
}  // namespace engine

namespace game {

class HintTargetSetup;
class ScaleAnimation;
class TextFadeAnimation;

enum class TutorialTaskStatus { NotExecuted = 0, InProgress = 1, Finished = 2 };
constexpr std::pair<std::string_view, TutorialTaskStatus> kTutorialTaskStatusNames[] = {
    {"NotExecuted", TutorialTaskStatus::NotExecuted},
    {"InProgress", TutorialTaskStatus::InProgress},
    {"Finished", TutorialTaskStatus::Finished}};
constexpr std::span<const std::pair<std::string_view, TutorialTaskStatus>> EnumEntries(TutorialTaskStatus) {
    return kTutorialTaskStatusNames;
}

struct TutorialFlowState : LevelSaveableState {
    std::vector<TutorialTaskStatus> TasksStatuses;
    template <class R>
    static void Reflect(R& r) {
        r.Field("TasksStatuses", &TutorialFlowState::TasksStatuses);
    }
};

using TutorialTaskExecutorRef = Interface<ITutorialTaskExecutor>;
using TutorialTaskFinisherRef = Interface<ITutorialTaskFinisher>;

// One step of a level's tutorial: it starts when its executor fires and ends when its finisher fires,
// each only while the flow has the step open.
class ATutorialTask : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Status", &ATutorialTask::Status)
            .Field("taskExecutorRef", &ATutorialTask::taskExecutorRef)
            .Field("taskFinisherRef", &ATutorialTask::taskFinisherRef)
            .Field("OnExecute", &ATutorialTask::OnExecute)
            .Field("OnFinish", &ATutorialTask::OnFinish);
        r.Method("DebugExecute", &ATutorialTask::DebugExecute).Method("DebugFinish", &ATutorialTask::DebugFinish);
    }

    virtual void Execute() { Status = TutorialTaskStatus::InProgress; }
    virtual void Finish() { Status = TutorialTaskStatus::Finished; }

    void Subscribe();
    void Unsubscribe();
    bool Subscribed() const { return subscribed; }
    // Opens both callers and subscribes, in that order: a caller firing while it opens starts nothing.
    void OpenCallers();
    void CloseCallers();
    // Runs the step's end once per opening; the flow calls it when it must close the step before the
    // step's own handler would have run in the same firing.
    void FinishOnce();
    void DebugExecute();
    void DebugFinish();

    ITutorialTaskExecutor* Executor() const { return taskExecutorRef.Item(); }
    ITutorialTaskFinisher* Finisher() const { return taskFinisherRef.Item(); }

    TutorialTaskStatus Status = TutorialTaskStatus::NotExecuted;
    TutorialTaskExecutorRef taskExecutorRef;
    TutorialTaskFinisherRef taskFinisherRef;
    engine::EditorEvent OnExecute;
    engine::EditorEvent OnFinish;

protected:
    void OnDestroy() override;
    void StartCameraShow(engine::di::SignalBus* bus, const engine::Ref<engine::GameObject>& target, float delay);
    void PlayFinish(TextFadeAnimation* fade, ScaleAnimation* scale, game::HintArrow* arrow);

    engine::Tween cameraCall_;
    engine::Sequence finishSequence;

private:
    bool subscribed = false;
    bool finishRan_ = false;
    engine::Connection executeConnection_;
    engine::Connection finishConnection_;
};

// The usual step: a line of text (looked up in the language table; a phrase that is no key shows as
// written), the step's arrow and, when it has a target, a camera show a while after it starts.
class DefaultTutorialTask : public ATutorialTask {
public:
    template <class R>
    static void Reflect(R& r) {
        ATutorialTask::Reflect(r);
        r.Inject(&DefaultTutorialTask::SignalBus).Inject(&DefaultTutorialTask::container_);
        r.Field("TutorialPhrase", &DefaultTutorialTask::TutorialPhrase)
            .Field("TutorialText", &DefaultTutorialTask::TutorialText)
            .Field("TextFade", &DefaultTutorialTask::TextFade)
            .Field("cameraTarget", &DefaultTutorialTask::cameraTarget)
            .Field("cameraDelay", &DefaultTutorialTask::cameraDelay)
            .Field("HintArrow", &DefaultTutorialTask::HintArrow)
            .Field("HintScale", &DefaultTutorialTask::HintScale)
            .Field("OnExecuteSignal", &DefaultTutorialTask::OnExecuteSignal);
    }

    void Execute() override;
    void Finish() override;
    std::string ShownPhrase() const;

    engine::di::SignalBus* SignalBus = nullptr;
    std::string TutorialPhrase;
    engine::Ref<engine::Text> TutorialText;
    engine::Ref<TextFadeAnimation> TextFade;
    engine::Ref<engine::GameObject> cameraTarget;
    float cameraDelay = 0;
    engine::Ref<game::HintArrow> HintArrow;
    engine::Ref<ScaleAnimation> HintScale;
    TutorialFlowSignalType OnExecuteSignal = TutorialFlowSignalType::Undefined;

private:
    engine::di::Container* container_ = nullptr;
};

// A step that turns the player's own arrow toward its target; its text is fixed in its object.
class Task : public ATutorialTask {
public:
    template <class R>
    static void Reflect(R& r) {
        ATutorialTask::Reflect(r);
        r.Inject(&Task::SignalBus);
        r.Field("cameraTarget", &Task::cameraTarget)
            .Field("cameraDelay", &Task::cameraDelay)
            .Field("hintArrow", &Task::hintArrow)
            .Field("hintScale", &Task::hintScale)
            .Field("textFade", &Task::textFade)
            .Field("hintTargetSetup", &Task::hintTargetSetup);
    }

    void Execute() override;
    void Finish() override;

    engine::di::SignalBus* SignalBus = nullptr;
    engine::Ref<engine::GameObject> cameraTarget;
    float cameraDelay = 0;
    engine::Ref<game::HintArrow> hintArrow;
    engine::Ref<ScaleAnimation> hintScale;
    engine::Ref<TextFadeAnimation> textFade;
    engine::Ref<HintTargetSetup> hintTargetSetup;
};

// A level's tutorial: its steps opened one after another, their statuses kept with the level so a
// player who comes back resumes at the same step.
class TutorialFlow : public LevelSaveable<TutorialFlowState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("Tasks", &TutorialFlow::Tasks);
    }

    void Start() override { Initialize(); }
    void OnDestroy() override;

    void Initialize();
    void Save();
    void PrepareNext(size_t index);
    void Close(size_t index);

    TutorialFlowState Serialize() override;
    void Deserialize(const TutorialFlowState& state) override { state_ = state; }

    bool Initialized() const { return initialized; }
    // The first step not finished, or -1 once all are.
    int CurrentIndex() const;

    // In step order; empty in the template means every step found below the flow, hidden ones too.
    std::vector<engine::Ref<ATutorialTask>> Tasks;

private:
    ATutorialTask* TaskAt(size_t index) const { return index < Tasks.size() ? Tasks[index].Get() : nullptr; }
    void OpenStep(size_t index);
    void Advance(size_t index);

    std::optional<TutorialFlowState> state_;
    bool initialized = false;
    engine::Connections saves_;
    engine::Connections advances_;
};

// The tutorial's shared signal objects, one per type; a step fires the one of its type.
void FireTutorialFlowSignal(engine::di::SignalBus& bus, TutorialFlowSignalType type);

}  // namespace game
