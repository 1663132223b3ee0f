/*
 * Turns game events into the start and end signals of tutorial steps. A step calls Open on its
 * executor and its finisher, and Open lets Attach set up the listening; a raise then goes out
 * through onExecute_ or onFinish_, to which the step subscribes. Close disarms the caller again.
 * The scene references, numbers and injected services a kind needs are the ones named in its
 * Reflect. The later classes either feed a step from outside through an observable's event, or
 * follow zone purchases with no step involved.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/foundation/tasks/ITaskExecutorObservable.h"
#include "game/foundation/tasks/ITaskFinisherObservable.h"
#include "game/foundation/tasks/ITutorialTaskCaller.h"
#include "game/foundation/tasks/ITutorialTaskExecutor.h"
#include "game/foundation/tasks/ITutorialTaskFinisher.h"
#include "game/foundation/tools/Interface.h"
#include "game/foundation/values/CoroutineProvider.h"

#include <string>
#include <vector>

namespace engine {
class Text;
namespace di {
class SignalBus;
}
}  // namespace engine

namespace game {

class ATutorialTask;
class ALevelSegmentFinisher;
class BuyingZone;
class BuyingZoneView;
class CollectablesPalette;
class GarbageStack;
class GolfBallsBank;
class Holdable;
class HoldableDropZone;
class MultiStoreyBuilding;
class ParkingActivityPoint;
class Roll;

using TaskExecutorObservable = Interface<ITaskExecutorObservable>;
using TaskFinisherObservable = Interface<ITaskFinisherObservable>;

// What every executor and finisher shares: armed between Open and Close, and while armed it listens to
// its own game event. Attach and Detach are the kind's listener; Open and Close do nothing twice.
template <class Raiser>
// Raiser (an executor or a finisher) is itself the step's caller: opened and closed by the tutorial.
class TaskCaller : public engine::Component, public Raiser {
public:
    bool Opened() const override { return opened_; }
    // The flag is set before Attach runs, so an Attach that leads back into Open or Close already
    // finds the caller armed. The guard also keeps a second Open from subscribing to the same
    // event twice, which would raise the step twice for one event.
    void Open() override {
        if (opened_) return;
        opened_ = true;
        Attach();
    }
    // Calling this on a caller that was never opened does nothing. TutorialFlow relies on that
    // when it is destroyed, since it then closes each step in its list, opened or not.
    void Close() override {
        if (!opened_) return;
        opened_ = false;
        Detach();
    }
    // Does not go through Detach. A kind that holds more than listening_ must therefore release it
    // in its own OnDestroy as well as in Detach, as PlayerStartedElevatingTaskFinisher does with
    // its tween.
    void OnDestroy() override {
        listening_.Clear();
        opened_ = false;
    }

protected:
    // Empty by default, so a kind that overrides nothing can still be opened and closed; it then
    // raises only when ExecuteTutorialTask or FinishTutorialTask is called on it.
    virtual void Attach() {}
    virtual void Detach() { listening_.Clear(); }

    bool opened_ = false;
    // Subscriptions made in Attach belong in here, because this is all that the default Detach and
    // OnDestroy release. One kept elsewhere would go on calling the component after Close.
    engine::Connections listening_;
};

class TaskExecutorBase : public TaskCaller<ITutorialTaskExecutor> {
public:
    engine::Event<>& OnExecuteTutorialTask() override { return onExecute_; }
    // Public, so a step can also be started by hand: ATutorialTask::DebugExecute calls it to
    // resume a saved step. It does not look at opened_, so a call on a closed executor still
    // reaches whoever is subscribed.
    void ExecuteTutorialTask() override { onExecute_.Invoke(); }

protected:
    // One-shot kinds stop listening before they raise, but stay opened until Close.
    void ExecuteOnce() {
        // Clearing first means that the same game event, fired again during the raise or later in
        // the step, no longer starts the step a second time. Because opened_ stays true, another
        // Open does not listen again; that takes a Close and then an Open.
        listening_.Clear();
        ExecuteTutorialTask();
    }
    // Several listeners share this event: the step while it is open, and TutorialFlow, which stays
    // subscribed until it is destroyed and asks for a save on each raise.
    engine::Event<> onExecute_;
};

class TaskFinisherBase : public TaskCaller<ITutorialTaskFinisher> {
public:
    engine::Event<>& OnFinishTutorialTask() override { return onFinish_; }
    void FinishTutorialTask() override { onFinish_.Invoke(); }

protected:
    // The raise leads into TutorialFlow::Advance, which closes this finisher while the call is
    // still running. With the listeners already cleared, the default Detach then has nothing left
    // to drop. ATutorialTask has a FinishOnce of its own, which guards the step and not the
    // listener.
    void FinishOnce() {
        listening_.Clear();
        FinishTutorialTask();
    }
    engine::Event<> onFinish_;
};

// ---- executors -------------------------------------------------------------------------------------

class TaskExecutor : public TaskExecutorBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("_taskExecutorObservable", &TaskExecutor::_taskExecutorObservable);
    }
    // Holds a component by its interface. TextBubbleObservable, MiniGardenTaskExecutor,
    // UnlockedBuyingZoneObservable and LevelStartedObservable implement it, so a new source for a
    // step's start needs a new observable and no new executor.
    TaskExecutorObservable _taskExecutorObservable;

protected:
    void Attach() override;
};

class BuildingLevelCompletedTaskExecutor : public TaskExecutorBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&BuildingLevelCompletedTaskExecutor::SignalBus);
    }
    // Set by injection and not owned here. It is null until then, so injection has to come before
    // the step is opened and Attach runs.
    engine::di::SignalBus* SignalBus = nullptr;

protected:
    void Attach() override;
};

class ChargingStartedTaskExecutor : public TaskExecutorBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("parkingActivityPoint", &ChargingStartedTaskExecutor::parkingActivityPoint);
    }
    engine::Ref<ParkingActivityPoint> parkingActivityPoint;

protected:
    void Attach() override;
};

// Starts its step a moment after it is armed. The wait runs on the persistent host, so it still ends in
// the raise after Close, but never after the component itself is gone.
class ExecuteOnOpen : public TaskExecutorBase {
public:
    // The gap matters because ATutorialTask::OpenCallers opens the executor before it subscribes
    // the step. A raise made straight from Attach would find the step not yet listening, and the
    // step would never start.
    static constexpr float kDelay = 0.1f;
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&ExecuteOnOpen::CoroutineProvider);
    }
    ICoroutineProvider* CoroutineProvider = nullptr;
    void ExecuteTutorialTask() override { TaskExecutorBase::ExecuteTutorialTask(); }

protected:
    void Attach() override;
    void Detach() override {}
};

class ExecuteOnOpenIfNotFinished : public ExecuteOnOpen {
public:
    template <class R>
    static void Reflect(R& r) {
        // Reflect is static, so the base version runs only if it is called here. Without this call
        // CoroutineProvider would stay null in this kind.
        ExecuteOnOpen::Reflect(r);
        r.Field("tutorialTask", &ExecuteOnOpenIfNotFinished::tutorialTask);
    }
    engine::Ref<ATutorialTask> tutorialTask;
    // The override sits on the raise and not on Attach, so it also takes effect when
    // ATutorialTask::DebugExecute starts the step by hand.
    void ExecuteTutorialTask() override;
};

class GolfBallsBankNotFullTaskExecutor : public TaskExecutorBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("notFullBallsCount", &GolfBallsBankNotFullTaskExecutor::notFullBallsCount)
            .Field("bank", &GolfBallsBankNotFullTaskExecutor::bank);
    }
    int notFullBallsCount = 0;
    engine::Ref<GolfBallsBank> bank;

protected:
    void Attach() override;
};

class HoldableTakenTaskExecutor : public TaskExecutorBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("holdable", &HoldableTakenTaskExecutor::holdable);
    }
    engine::Ref<Holdable> holdable;

protected:
    void Attach() override;
};

class PlayerStoppedElevatingTaskExecutor : public TaskExecutorBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PlayerStoppedElevatingTaskExecutor::SignalBus);
    }
    engine::di::SignalBus* SignalBus = nullptr;

protected:
    void Attach() override;
};

class PlayerUsedConcreteBuyingZoneTaskExecutor : public TaskExecutorBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("buyingZone", &PlayerUsedConcreteBuyingZoneTaskExecutor::buyingZone);
    }
    engine::Ref<BuyingZone> buyingZone;

protected:
    void Attach() override;
};

// Also checks once when armed; since the flow subscribes its step only after arming, that check only
// asks for a save, and a target already reached starts the step at the next floor event.
class SpecificBuildingLevelCompletedTaskExecutor : public TaskExecutorBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&SpecificBuildingLevelCompletedTaskExecutor::SignalBus)
            .Field("targetLevelCount", &SpecificBuildingLevelCompletedTaskExecutor::targetLevelCount)
            .Field("building", &SpecificBuildingLevelCompletedTaskExecutor::building);
    }
    engine::di::SignalBus* SignalBus = nullptr;
    int targetLevelCount = 0;
    engine::Ref<MultiStoreyBuilding> building;

protected:
    void Attach() override;
    // While TutorialFlow::Initialize is still running, even the save that a raise asks for is
    // skipped, because TutorialFlow::Save does nothing until the flow is initialized.
    void Check();
};

// ---- finishers -------------------------------------------------------------------------------------

class TaskFinisher : public TaskFinisherBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("_taskFinisherObservable", &TaskFinisher::_taskFinisherObservable);
    }
    // TextBubbleObservable implements this interface and the executor's, so one bubble can start a
    // step through a TaskExecutor and end a step through this field.
    TaskFinisherObservable _taskFinisherObservable;

protected:
    void Attach() override;
};

// Adds a level segment to the observable inherited from TaskFinisher, so the step has two possible
// sources for its end. Its Reflect calls the base one first; otherwise the inherited observable
// would not be read from the scene.
class LevelSegmentOrObservableFinishedTaskFinisher : public TaskFinisher {
public:
    // A finish raised straight from Attach would come before OpenCallers has subscribed the step,
    // and ATutorialTask::FinishOnce ignores a finish while unsubscribed. A short wait lets the
    // step subscribe first.
    static constexpr float kAlreadyFinishedDelay = 0.05f;
    template <class R>
    static void Reflect(R& r) {
        TaskFinisher::Reflect(r);
        r.Field("levelSegmentFinisher", &LevelSegmentOrObservableFinishedTaskFinisher::levelSegmentFinisher)
            .Inject(&LevelSegmentOrObservableFinishedTaskFinisher::CoroutineProvider);
    }
    engine::Ref<ALevelSegmentFinisher> levelSegmentFinisher;
    ICoroutineProvider* CoroutineProvider = nullptr;

protected:
    void Attach() override;
};

// Counterpart of ChargingStartedTaskExecutor with the same single reference, so one parking point
// can start a step or end one.
class ChargingStartedTaskFinisher : public TaskFinisherBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("parkingActivityPoint", &ChargingStartedTaskFinisher::parkingActivityPoint);
    }
    engine::Ref<ParkingActivityPoint> parkingActivityPoint;

protected:
    void Attach() override;
};

// Listens only while its own object is in the scene: armed while hidden, it attaches once shown.
class CollectablesPaletteUpdatedTaskFinisher : public TaskFinisherBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("collectablesPalette", &CollectablesPaletteUpdatedTaskFinisher::collectablesPalette);
    }
    engine::Ref<CollectablesPalette> collectablesPalette;
    void OnEnable() override { TryAttach(); }

protected:
    void Attach() override { TryAttach(); }
    // Reached from both Attach and OnEnable, in either order: the step may open while the object
    // is hidden, or the object may be shown before the step opens. OnEnable can also come again
    // while the finisher is armed, so a change here has to hold for repeated calls.
    void TryAttach();
};

class DelayedTaskFinisher : public TaskFinisherBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("delay", &DelayedTaskFinisher::delay).Inject(&DelayedTaskFinisher::CoroutineProvider);
    }
    float delay = 0;
    ICoroutineProvider* CoroutineProvider = nullptr;

protected:
    void Attach() override;
    // Close therefore only resets opened_ here; nothing that Attach has set going is stopped.
    void Detach() override {}
};

class DropZoneUsedTaskFinisher : public TaskFinisherBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("dropZone", &DropZoneUsedTaskFinisher::dropZone);
    }
    engine::Ref<HoldableDropZone> dropZone;

protected:
    void Attach() override;
};

class GarbageBagTakenTaskFinisher : public TaskFinisherBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("garbageStack", &GarbageBagTakenTaskFinisher::garbageStack);
    }
    engine::Ref<GarbageStack> garbageStack;

protected:
    void Attach() override;
};

class HoldableTakenTaskFinisher : public TaskFinisherBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("holdable", &HoldableTakenTaskFinisher::holdable);
    }
    engine::Ref<Holdable> holdable;

protected:
    void Attach() override;
};

class PlayerCollectedBallsTaskFinisher : public TaskFinisherBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PlayerCollectedBallsTaskFinisher::SignalBus)
            .Field("collectTask", &PlayerCollectedBallsTaskFinisher::collectTask);
    }
    engine::di::SignalBus* SignalBus = nullptr;
    int collectTask = 0;
    int count() const { return count_; }

protected:
    void Attach() override;

private:
    // Left out of Reflect, so a new component starts from 0 and not from a number in the scene
    // data.
    int count_ = 0;
};

class PlayerStartedElevatingTaskFinisher : public TaskFinisherBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PlayerStartedElevatingTaskFinisher::SignalBus)
            .Field("delay", &PlayerStartedElevatingTaskFinisher::delay)
            .Field("building", &PlayerStartedElevatingTaskFinisher::building);
    }
    engine::di::SignalBus* SignalBus = nullptr;
    float delay = 0.2f;
    engine::Ref<MultiStoreyBuilding> building;
    // The base OnDestroy skips Detach, so the tween is killed here too. Left running, it could
    // call into a component that is gone.
    void OnDestroy() override {
        alreadyOnTop_.Kill();
        TaskFinisherBase::OnDestroy();
    }

protected:
    void Attach() override;
    // The tween is not part of listening_, so Close has to stop it separately, or it could still
    // act for a step that is already over. The base call must stay, since it drops the event
    // listeners.
    void Detach() override {
        alreadyOnTop_.Kill();
        TaskFinisherBase::Detach();
    }

private:
    engine::Tween alreadyOnTop_;
};

// Takes the signal bus and holds no zone. For a step about one given zone,
// PlayerUsedConcreteBuyingZoneTaskFinisher holds that zone as a reference.
class PlayerUsedBuyZoneTaskFinisher : public TaskFinisherBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PlayerUsedBuyZoneTaskFinisher::SignalBus);
    }
    engine::di::SignalBus* SignalBus = nullptr;

protected:
    void Attach() override;
};

class PlayerUsedConcreteBuyingZoneTaskFinisher : public TaskFinisherBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("buyingZone", &PlayerUsedConcreteBuyingZoneTaskFinisher::buyingZone);
    }
    engine::Ref<BuyingZone> buyingZone;

protected:
    void Attach() override;
};

class RollReachedTargetTaskFinisher : public TaskFinisherBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("roll", &RollReachedTargetTaskFinisher::roll);
    }
    engine::Ref<Roll> roll;

protected:
    void Attach() override;
};

class TutorialCameraFinishedTaskFinisher : public TaskFinisherBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&TutorialCameraFinishedTaskFinisher::SignalBus);
    }
    engine::di::SignalBus* SignalBus = nullptr;

protected:
    void Attach() override;
};

class UsedSeveralBuyingZonesTaskFinisher : public TaskFinisherBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("buyingZones", &UsedSeveralBuyingZonesTaskFinisher::buyingZones);
    }
    std::vector<engine::Ref<BuyingZone>> buyingZones;

protected:
    void Attach() override;
};

// ---- observables that only start steps ------------------------------------------------------------

class MiniGardenTaskExecutor : public engine::Component, public ITaskExecutorObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        // Registering the method under a name lets scene data call it. The component subscribes to
        // nothing itself, so without such a call it stays silent.
        r.Method("Execute", &MiniGardenTaskExecutor::Execute);
    }
    // Keeps no state, so each call raises again. Whether a repeat starts the step again depends on
    // the listener, not on this component.
    void Execute() { ExecuteTask.Invoke(); }
};

// Starts a step a moment after its buying zone's view unlocks.
class UnlockedBuyingZoneObservable : public engine::Component, public ITaskExecutorObservable {
public:
    static constexpr float kDelay = 0.1f;
    template <class R>
    static void Reflect(R& r) {
        r.Field("buyingZoneView", &UnlockedBuyingZoneObservable::buyingZoneView);
    }
    // OnEnable can run more than once in the component's life, while unlocked_ is released only in
    // OnDestroy. The one handle therefore has to serve each of those runs, and hiding the object
    // does not by itself disconnect it.
    void OnEnable() override;
    void OnDestroy() override { unlocked_.Disconnect(); }
    engine::Ref<BuyingZoneView> buyingZoneView;

private:
    engine::Routine RaiseLater();
    engine::Connection unlocked_;
};

// Starts a step once the player has left the home screen: a moment after the level starts, with the
// game camera back on the builder, so nothing of the step plays behind the home screen.
class LevelStartedObservable : public engine::Component, public ITaskExecutorObservable {
public:
    static constexpr float kDelay = 0.5f;
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&LevelStartedObservable::SignalBus);
    }
    void OnEnable() override;
    void OnDestroy() override { started_.Disconnect(); }
    engine::di::SignalBus* SignalBus = nullptr;

private:
    engine::Routine RaiseLater();
    engine::Connection started_;
};

// Scene logic that waits for a zone's purchase: it also runs when the zone is already bought or hidden
// (a bought zone hides itself) a moment after the observer starts.
class BuyZoneObserver : public engine::Component {
public:
    static constexpr float kCheckDelay = 0.3f;
    template <class R>
    static void Reflect(R& r) {
        r.Field("OnBuyEvent", &BuyZoneObserver::OnBuyEvent).Field("buyingZone", &BuyZoneObserver::buyingZone);
        r.Method("Check", &BuyZoneObserver::Check).Method("FireOnBuy", &BuyZoneObserver::FireOnBuy);
    }
    void Start() override;
    // Closes both routes to the event, the purchase subscription and the delayed check, so neither
    // can reach the observer once it is gone.
    void OnDestroy() override {
        bought_.Disconnect();
        check_.Kill();
    }
    void Check();
    // Has no guard: each call invokes the event again, so running the scene logic only once is up
    // to the callers.
    void FireOnBuy() { OnBuyEvent.Invoke(); }

    engine::EditorEvent OnBuyEvent;
    engine::Ref<BuyingZone> buyingZone;

private:
    engine::Connection bought_;
    engine::Tween check_;
};

// How many of the listed bays are still to buy, shown beside the parking step; it stays at 0 once
// every one is bought.
class ParkingSlotsBuyCounter : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("text", &ParkingSlotsBuyCounter::text).Field("buyingZones", &ParkingSlotsBuyCounter::buyingZones);
    }
    void Start() override;
    void OnDestroy() override { bought_.Clear(); }
    static std::string TextFor(int left);
    // The number is not kept in a field, so no stored counter can drift away from the state of the
    // zones.
    int Left() const;

    engine::Ref<engine::Text> text;
    std::vector<engine::Ref<BuyingZone>> buyingZones;

private:
    void UpdateText();
    engine::Connections bought_;
};

}  // namespace game
