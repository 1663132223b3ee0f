/*
 * Turns gameplay events into the starts and ends of tutorial steps. Executors and finishers
 * subscribe to a source while attaching (a component's own event, a bus signal or a timer) and
 * keep the connection in listening_; when the source fires they call the execute or finish
 * function they inherit. Sources that are missing, or signals the bus does not declare, simply add
 * no connection. Kinds that start from a timer go through StartRaiseLater. The observables near
 * the end work one stage earlier: they wait for a game event and then raise an event of their own,
 * which other components can listen to.
 */
#include "game/screens/tutorial/TaskCallers.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/abilities/holding/Holdable.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/activities/ActivitySignals.h"
#include "game/activities/garbage/GarbageSite.h"
#include "game/activities/golf/GolfCourse.h"
#include "game/activities/golf/GolfTrack.h"
#include "game/construction/building/BuildingSignals.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/FloorSignals.h"
#include "game/construction/flow/ALevelSegmentFinisher.h"
#include "game/construction/zones/BuyCompleted.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/construction/zones/BuyingZoneView.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/residents/activity/ParkingActivityPoint.h"
#include "game/screens/tutorial/TutorialFlow.h"
#include "game/screens/tutorial/TutorialFlowSignals.h"
#include "game/unit/player/PlayerSignals.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// These are namespace-scope objects, so the types are registered during static initialisation,
// each under the string given here. A new kind needs its own line with a tag not used yet in this
// list.
const engine::ComponentRegistration<TaskExecutor> STOREYLINE_UNIQUE_NAME(r1)("TaskExecutor");
const engine::ComponentRegistration<BuildingLevelCompletedTaskExecutor> STOREYLINE_UNIQUE_NAME(r2)("BuildingLevelCompletedTaskExecutor");
const engine::ComponentRegistration<ExecuteOnOpen> STOREYLINE_UNIQUE_NAME(r3)("ExecuteOnOpen");
const engine::ComponentRegistration<ExecuteOnOpenIfNotFinished> STOREYLINE_UNIQUE_NAME(r4)("ExecuteOnOpenIfNotFinished");
const engine::ComponentRegistration<GolfBallsBankNotFullTaskExecutor> STOREYLINE_UNIQUE_NAME(r5)("GolfBallsBankNotFullTaskExecutor");
const engine::ComponentRegistration<HoldableTakenTaskExecutor> STOREYLINE_UNIQUE_NAME(r6)("HoldableTakenTaskExecutor");
const engine::ComponentRegistration<PlayerStoppedElevatingTaskExecutor> STOREYLINE_UNIQUE_NAME(r7)("PlayerStoppedElevatingTaskExecutor");
const engine::ComponentRegistration<PlayerUsedConcreteBuyingZoneTaskExecutor> STOREYLINE_UNIQUE_NAME(r8)(
    "PlayerUsedConcreteBuyingZoneTaskExecutor");
const engine::ComponentRegistration<SpecificBuildingLevelCompletedTaskExecutor> STOREYLINE_UNIQUE_NAME(r9)(
    "SpecificBuildingLevelCompletedTaskExecutor");
const engine::ComponentRegistration<TaskFinisher> STOREYLINE_UNIQUE_NAME(f1)("TaskFinisher");
const engine::ComponentRegistration<LevelSegmentOrObservableFinishedTaskFinisher> STOREYLINE_UNIQUE_NAME(f2)(
    "LevelSegmentOrObservableFinishedTaskFinisher");
const engine::ComponentRegistration<CollectablesPaletteUpdatedTaskFinisher> STOREYLINE_UNIQUE_NAME(f3)(
    "CollectablesPaletteUpdatedTaskFinisher");
const engine::ComponentRegistration<DelayedTaskFinisher> STOREYLINE_UNIQUE_NAME(f4)("DelayedTaskFinisher");
const engine::ComponentRegistration<DropZoneUsedTaskFinisher> STOREYLINE_UNIQUE_NAME(f5)("DropZoneUsedTaskFinisher");
const engine::ComponentRegistration<GarbageBagTakenTaskFinisher> STOREYLINE_UNIQUE_NAME(f6)("GarbageBagTakenTaskFinisher");
const engine::ComponentRegistration<HoldableTakenTaskFinisher> STOREYLINE_UNIQUE_NAME(f7)("HoldableTakenTaskFinisher");
const engine::ComponentRegistration<PlayerCollectedBallsTaskFinisher> STOREYLINE_UNIQUE_NAME(f8)("PlayerCollectedBallsTaskFinisher");
const engine::ComponentRegistration<PlayerStartedElevatingTaskFinisher> STOREYLINE_UNIQUE_NAME(f9)("PlayerStartedElevatingTaskFinisher");
const engine::ComponentRegistration<PlayerUsedBuyZoneTaskFinisher> STOREYLINE_UNIQUE_NAME(f10)("PlayerUsedBuyZoneTaskFinisher");
const engine::ComponentRegistration<PlayerUsedConcreteBuyingZoneTaskFinisher> STOREYLINE_UNIQUE_NAME(f11)(
    "PlayerUsedConcreteBuyingZoneTaskFinisher");
const engine::ComponentRegistration<RollReachedTargetTaskFinisher> STOREYLINE_UNIQUE_NAME(f12)("RollReachedTargetTaskFinisher");
const engine::ComponentRegistration<TutorialCameraFinishedTaskFinisher> STOREYLINE_UNIQUE_NAME(f13)("TutorialCameraFinishedTaskFinisher");
const engine::ComponentRegistration<UsedSeveralBuyingZonesTaskFinisher> STOREYLINE_UNIQUE_NAME(f14)("UsedSeveralBuyingZonesTaskFinisher");
const engine::ComponentRegistration<MiniGardenTaskExecutor> STOREYLINE_UNIQUE_NAME(o1)("MiniGardenTaskExecutor");
const engine::ComponentRegistration<UnlockedBuyingZoneObservable> STOREYLINE_UNIQUE_NAME(o2)("UnlockedBuyingZoneObservable");
const engine::ComponentRegistration<BuyZoneObserver> STOREYLINE_UNIQUE_NAME(o3)("BuyZoneObserver");
const engine::ComponentRegistration<ChargingStartedTaskExecutor> STOREYLINE_UNIQUE_NAME(r10)("ChargingStartedTaskExecutor");
const engine::ComponentRegistration<ChargingStartedTaskFinisher> STOREYLINE_UNIQUE_NAME(f15)("ChargingStartedTaskFinisher");
const engine::ComponentRegistration<ParkingSlotsBuyCounter> STOREYLINE_UNIQUE_NAME(o4)("ParkingSlotsBuyCounter");
const engine::ComponentRegistration<LevelStartedObservable> STOREYLINE_UNIQUE_NAME(o5)("LevelStartedObservable");

// The null test comes first, so callers may pass a bus pointer that was never injected. A false
// result means the caller skips Subscribe for that signal.
template <class S>
bool CanListen(engine::di::SignalBus* bus) {
    return bus && bus->IsDeclared<S>();
}

// The wait of a delayed kind runs on the persistent host, which outlives the level area: it holds the
// caller weakly and drops the raise once the caller is gone (a level changed during the wait).
template <class T, class Raise>
engine::Routine RaiseLater(engine::Ref<T> caller, float seconds, Raise raise) {
    // Zero, negative, NaN and infinite delays all become 0, so a bad number cannot stall a step
    // for ever. For example 2.5 stays 2.5, while -1 and NaN give 0; the raise still comes after
    // the co_await.
    co_await engine::WaitForSeconds{std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f};
    if (auto* alive = caller.Get()) raise(*alive);
}

// RaiseLater takes its parameters by value, so the routine keeps its own copies after this
// function returns; references there would dangle. The raise receives the live object as an
// argument, so the lambdas passed in need not capture this. With no host injected, the wait runs
// as a routine of the caller itself.
template <class T, class Raise>
void StartRaiseLater(ICoroutineProvider* host, T& caller, float seconds, Raise raise) {
    engine::Ref<T> weak(&caller);
    if (host)
        host->StartCoroutine(RaiseLater(weak, seconds, std::move(raise)));
    else
        caller.StartCoroutine(RaiseLater(weak, seconds, std::move(raise)));
}

}  // namespace

// The source can be anything that implements the observable interface, such as
// MultipleHintObserver. Its ExecuteTask may fire repeatedly, and each time is passed on.
void TaskExecutor::Attach() {
    if (auto* observable = _taskExecutorObservable.Item())
        listening_ += observable->ExecuteTask.Subscribe([this] { ExecuteTutorialTask(); });
}

// The signal's content is not looked at, so a completed level in any building counts.
// SpecificBuildingLevelCompletedTaskExecutor is the one tied to a single building.
void BuildingLevelCompletedTaskExecutor::Attach() {
    if (CanListen<BuildingLevelCompleted>(SignalBus))
        listening_ += SignalBus->Subscribe<BuildingLevelCompleted>([this] { ExecuteOnce(); });
}

void ChargingStartedTaskExecutor::Attach() {
    if (auto* point = parkingActivityPoint.Get())
        listening_ += point->ChargingStarted.Subscribe([this] { ExecuteTutorialTask(); });
}

// No event is awaited: attaching itself starts the clock. The lambda calls through an
// ExecuteOnOpen reference, so a subclass's own ExecuteTutorialTask is reached only by virtual
// dispatch.
void ExecuteOnOpen::Attach() {
    StartRaiseLater(CoroutineProvider, *this, kDelay, [](ExecuteOnOpen& self) { self.ExecuteTutorialTask(); });
}

// The status is read when the call comes, not when the wait begins, so a task finished in the
// meantime is skipped too. An unset task does not count as finished and goes on to the base
// version.
void ExecuteOnOpenIfNotFinished::ExecuteTutorialTask() {
    if (auto* task = tutorialTask.Get(); task && task->Status == TutorialTaskStatus::Finished) return;
    ExecuteOnOpen::ExecuteTutorialTask();
}

void GolfBallsBankNotFullTaskExecutor::Attach() {
    auto* watched = bank.Get();
    if (!watched) return;
    // The test is for equality: with notFullBallsCount at 9, a removal after which Count() reads
    // 10 or 8 does nothing. The bank is looked up again inside the callback instead of capturing
    // the pointer, since the reference may be empty by then.
    listening_ += watched->OnRemoveBall.Subscribe([this] {
        if (auto* b = bank.Get(); b && b->Count() == notFullBallsCount) ExecuteOnce();
    });
}

void HoldableTakenTaskExecutor::Attach() {
    if (auto* h = holdable.Get()) listening_ += h->Taken.AddListener([this](Holdable&) { ExecuteTutorialTask(); });
}

void PlayerStoppedElevatingTaskExecutor::Attach() {
    if (CanListen<PlayerStoppedElevating>(SignalBus))
        listening_ += SignalBus->Subscribe<PlayerStoppedElevating>([this] { ExecuteOnce(); });
}

void PlayerUsedConcreteBuyingZoneTaskExecutor::Attach() {
    if (auto* zone = buyingZone.Get())
        listening_ += zone->BuyEvent.AddListener([this](Player*) { ExecuteTutorialTask(); });
}

// Levels can be complete before this attaches, be restored from a save later, or be finished in
// play, so there are three ways into Check. Subscribing comes before the direct call, which covers
// what is already complete.
void SpecificBuildingLevelCompletedTaskExecutor::Attach() {
    if (auto* b = building.Get()) listening_ += b->LevelCompleted.Subscribe([this](BuildingLevel&) { Check(); });
    if (CanListen<InitializedBuildingLevelFromSave>(SignalBus))
        listening_ += SignalBus->Subscribe<InitializedBuildingLevelFromSave>([this] { Check(); });
    Check();
}

void SpecificBuildingLevelCompletedTaskExecutor::Check() {
    auto* b = building.Get();
    if (!b) return;
    // Counts completed levels wherever they stand in the list and skips empty references. With
    // targetLevelCount 2, the list done, empty, done, open gives 2 and starts the step. No earlier
    // success is remembered here, so each later Check that meets the target calls
    // ExecuteTutorialTask again.
    const auto completed = std::count_if(b->Levels.begin(), b->Levels.end(),
                                         [](const engine::Ref<BuildingLevel>& l) { return l && l->Completed; });
    if (completed >= targetLevelCount) ExecuteTutorialTask();
}

void TaskFinisher::Attach() {
    if (auto* observable = _taskFinisherObservable.Item())
        listening_ += observable->FinishTask.Subscribe([this] { FinishTutorialTask(); });
}

// Either source can end the step: the base class's observable or the level segment. Without a
// segment this behaves as a plain TaskFinisher.
void LevelSegmentOrObservableFinishedTaskFinisher::Attach() {
    TaskFinisher::Attach();
    auto* segment = levelSegmentFinisher.Get();
    if (!segment) return;
    // A segment that is already finished is not subscribed to; the step ends after a short wait
    // instead.
    if (segment->Finished())
        StartRaiseLater(CoroutineProvider, *this, kAlreadyFinishedDelay,
                        [](LevelSegmentOrObservableFinishedTaskFinisher& self) { self.FinishTutorialTask(); });
    else
        listening_ += segment->OnFinished().Subscribe([this] { FinishTutorialTask(); });
}

void ChargingStartedTaskFinisher::Attach() {
    if (auto* point = parkingActivityPoint.Get())
        listening_ += point->ChargingStarted.Subscribe([this] { FinishTutorialTask(); });
}

void CollectablesPaletteUpdatedTaskFinisher::TryAttach() {
    // May be called repeatedly: it connects only once opened, while active in the hierarchy and
    // while no connection exists. If the palette is unset nothing is added, so a later call can
    // try again.
    if (!opened_ || listening_.Size() > 0 || !gameObject().activeInHierarchy()) return;
    if (auto* palette = collectablesPalette.Get())
        listening_ += palette->Collected.Subscribe([this] { FinishOnce(); });
}

// The delay passes through RaiseLater's check, so a negative or NaN value ends the step with no
// added wait.
void DelayedTaskFinisher::Attach() {
    StartRaiseLater(CoroutineProvider, *this, delay, [](DelayedTaskFinisher& self) { self.FinishTutorialTask(); });
}

void DropZoneUsedTaskFinisher::Attach() {
    if (auto* zone = dropZone.Get())
        listening_ += zone->HoldableDropped.AddListener([this](Holdable&) { FinishTutorialTask(); });
}

void GarbageBagTakenTaskFinisher::Attach() {
    if (auto* stack = garbageStack.Get()) listening_ += stack->OnBagTaken.Subscribe([this] { FinishTutorialTask(); });
}

void HoldableTakenTaskFinisher::Attach() {
    if (auto* h = holdable.Get()) listening_ += h->Taken.AddListener([this](Holdable&) { FinishTutorialTask(); });
}

void PlayerCollectedBallsTaskFinisher::Attach() {
    // Attaching again starts the count from zero.
    count_ = 0;
    if (!CanListen<VacuumedBall>(SignalBus)) return;
    listening_ += SignalBus->Subscribe<VacuumedBall>([this] {
        // With collectTask 3, the third signal ends the step. Later signals still pass the test,
        // which is why this calls FinishOnce. A target of 0 still needs one signal, because the
        // count goes up before it is compared.
        if (++count_ >= collectTask) FinishOnce();
    });
}

// Two routes can end this step, the ride signal and the timer, so both use FinishOnce. The timer
// is set only when there are fewer levels than bases, for example 2 levels on 3 bases.
void PlayerStartedElevatingTaskFinisher::Attach() {
    if (CanListen<PlayerStartedElevating>(SignalBus))
        listening_ += SignalBus->Subscribe<PlayerStartedElevating>([this] { FinishOnce(); });
    // The player already stands above the last built floor: no ride will start, so the step ends alone.
    if (auto* b = building.Get(); b && b->Levels.size() < b->LevelBases.size())
        alreadyOnTop_ = engine::Tweens::DelayedCall(delay, [this] { FinishOnce(); }, false);
}

// Any purchase announced on the bus ends the step, whichever zone it was. The concrete variant
// below listens to one given zone.
void PlayerUsedBuyZoneTaskFinisher::Attach() {
    if (CanListen<BuyCompleted>(SignalBus)) listening_ += SignalBus->Subscribe<BuyCompleted>([this] { FinishOnce(); });
}

void PlayerUsedConcreteBuyingZoneTaskFinisher::Attach() {
    if (auto* zone = buyingZone.Get())
        listening_ += zone->BuyEvent.AddListener([this](Player*) { FinishTutorialTask(); });
}

void RollReachedTargetTaskFinisher::Attach() {
    if (auto* r = roll.Get()) listening_ += r->OnReachedTarget.Subscribe([this] { FinishTutorialTask(); });
}

void TutorialCameraFinishedTaskFinisher::Attach() {
    if (CanListen<TutorialCameraFinished>(SignalBus))
        listening_ += SignalBus->Subscribe<TutorialCameraFinished>([this] { FinishTutorialTask(); });
}

// The zones may be bought in any order: each purchase checks the whole list, and the one that
// completes it ends the step. This relies on a zone already reporting Bought() when its BuyEvent
// fires.
void UsedSeveralBuyingZonesTaskFinisher::Attach() {
    for (auto& zone : buyingZones) {
        auto* z = zone.Get();
        if (!z) continue;
        listening_ += z->BuyEvent.AddListener([this](Player*) {
            // Empty references count as done, so a zone that is gone does not block the step. With
            // two zones bought and a third reference empty, the result is true.
            const bool allDone = std::all_of(buyingZones.begin(), buyingZones.end(),
                                             [](const engine::Ref<BuyingZone>& b) { return !b || b->Bought(); });
            if (allDone) FinishTutorialTask();
        });
    }
}

void UnlockedBuyingZoneObservable::OnEnable() {
    // OnEnable can run many times; dropping the old connection first keeps one unlock from
    // starting several waits.
    unlocked_.Disconnect();
    if (auto* view = buyingZoneView.Get()) unlocked_ = view->Unlocked.Subscribe([this] { StartCoroutine(RaiseLater()); });
}

// Inside this class the name means this member, which hides the free RaiseLater template above. It
// runs as the component's own routine, not on the persistent host.
engine::Routine UnlockedBuyingZoneObservable::RaiseLater() {
    co_await engine::WaitForSeconds{kDelay};
    ExecuteTask.Invoke();
}

// Same pattern as UnlockedBuyingZoneObservable, but driven by a bus signal instead of a view's
// event.
void LevelStartedObservable::OnEnable() {
    started_.Disconnect();
    if (CanListen<LevelStarted>(SignalBus))
        started_ = SignalBus->Subscribe<LevelStarted>([this] { StartCoroutine(RaiseLater()); });
}

engine::Routine LevelStartedObservable::RaiseLater() {
    co_await engine::WaitForSeconds{kDelay};
    ExecuteTask.Invoke();
}

// The listener catches purchases from now on; the delayed check catches a zone that was bought
// earlier. A purchase made before the check runs raises OnBuyEvent twice, so its listeners must
// accept a repeat.
void BuyZoneObserver::Start() {
    if (auto* zone = buyingZone.Get()) bought_ = zone->BuyEvent.AddListener([this](Player*) { OnBuyEvent.Invoke(); });
    check_ = engine::Tweens::DelayedCall(kCheckDelay, [this] { Check(); }, false, engine::TweenTarget(*this));
}

void BuyZoneObserver::Check() {
    auto* zone = buyingZone.Get();
    // A zone whose object is inactive is treated like a bought one. An unset zone raises nothing.
    if (zone && (zone->Bought() || !zone->gameObject().activeInHierarchy())) OnBuyEvent.Invoke();
}

void ParkingSlotsBuyCounter::Start() {
    for (auto& zone : buyingZones)
        if (auto* z = zone.Get()) bought_ += z->BuyEvent.AddListener([this](Player*) { UpdateText(); });
    // Shows the starting number, since the listeners only refresh the text after a purchase.
    UpdateText();
}

// An empty reference is part of the size but never counts as bought, so it stays in the number
// left: 4 entries with 1 bought and 1 empty give 3. Bought can't exceed the size, so the unsigned
// subtraction doesn't wrap.
int ParkingSlotsBuyCounter::Left() const {
    const auto bought = std::count_if(buyingZones.begin(), buyingZones.end(),
                                      [](const engine::Ref<BuyingZone>& z) { return z && z->Bought(); });
    return static_cast<int>(buyingZones.size() - static_cast<size_t>(bought));
}

std::string ParkingSlotsBuyCounter::TextFor(int left) {
    return "Buy " + std::to_string(left) + " more \nparking slots";
}

// The number is recounted from the zones each time instead of being lowered by one, so a repeated
// BuyEvent cannot make it drift.
void ParkingSlotsBuyCounter::UpdateText() {
    if (auto* t = text.Get()) t->SetText(TextFor(Left()));
}

}  // namespace game
