/*
 * Connects residents, the worker bot and the tutorial to a pool's rings and swimming points. The
 * activity point and the zone forward their questions to the referenced stack or points
 * aggregator, and a missing reference gives false or null. The collecting observer follows the
 * rings: Activate waits, Count listens to those afloat, and the last lift raises FinishTask and
 * then OnTaskFinished. The saver listens to that last event, records the step as collected, and
 * after a reload raises the event itself instead of waiting for rings.
 */
#include "game/activities/pool/SwimmingPoolZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/activities/ActivitySignals.h"
#include "game/activities/pool/SwimmingCircle.h"
#include "game/activities/pool/SwimmingCirclesStack.h"
#include "game/activities/pool/SwimmingPoints.h"
#include "game/foundation/save/SaveTypes.h"

namespace game {

static const engine::ComponentRegistration<SwimmingPoolActivityPoint> STOREYLINE_UNIQUE_NAME(pointRegistration)("SwimmingPoolActivityPoint");
static const engine::ComponentRegistration<SwimmingPoolActivityPointsAggregator> STOREYLINE_UNIQUE_NAME(pointsRegistration)(
    "SwimmingPoolActivityPointsAggregator");
static const engine::ComponentRegistration<Sunbed> STOREYLINE_UNIQUE_NAME(sunbedRegistration)("Sunbed");
static const engine::ComponentRegistration<SwimmingPoolZone> STOREYLINE_UNIQUE_NAME(zoneRegistration)("SwimmingPoolZone");
static const engine::ComponentRegistration<SwimmingCirclesCollectingObserver> STOREYLINE_UNIQUE_NAME(observerRegistration)(
    "SwimmingCirclesCollectingObserver");
static const engine::ComponentRegistration<SwimmingCircleCollectingObserverSaver> STOREYLINE_UNIQUE_NAME(saverRegistration)(
    "SwimmingCircleCollectingObserverSaver");
static const SaveTypeRegistration<LevelSaveableState, SwimmingCollectingObserverState> STOREYLINE_UNIQUE_NAME(stateRegistration)(
    "Storeyline.SwimmingCollectingObserverState, Storeyline");

bool SwimmingPoolActivityPoint::SwimmingCirclesAvailable() const {
    auto* stack = swimmingCirclesStack.Get();
    return stack && stack->SwimmingCirclesAvailable();
}

bool SwimmingPoolActivityPoint::SwimmingPointsAvailable() const {
    auto* points = swimmingPointsAggregator.Get();
    return points && points->HaveAvailablePoints();
}

SwimmingCircle* SwimmingPoolActivityPoint::TryTakeSwimmingCircle(engine::Transform& owner,
                                                                 std::function<void()> callback) {
    // With no stack, null comes back and the callback is destroyed without being called, so a
    // caller must not wait for it then.
    auto* stack = swimmingCirclesStack.Get();
    return stack ? stack->TryTakeSwimmingCircle(owner, std::move(callback)) : nullptr;
}

SwimmingEnterPoint* SwimmingPoolActivityPoint::SwimmingPoint() const {
    auto* points = swimmingPointsAggregator.Get();
    return points ? points->NotOccupiedSwimmingEnterPoint() : nullptr;
}

engine::Transform* SwimmingPoolActivityPoint::SwimmingExitPoint() const {
    auto* points = swimmingPointsAggregator.Get();
    auto* exit = points ? points->GetSwimmingExitPoint() : nullptr;
    return exit ? &exit->transform() : nullptr;
}

engine::Transform& SwimmingPoolActivityPoint::LyingTransform() const {
    // A reference cannot express "none", so this fallback is what lets callers use the result
    // unchecked.
    auto* place = LyingPlace.Get();
    return place ? place->transform() : transform();
}

bool SwimmingPoolZone::HaveDroppedCircles() const {
    auto* points = swimmingPointsAggregator.Get();
    return points && points->HavePointsWithCircles();
}

SwimmingEnterPoint* SwimmingPoolZone::PointWithCircle() const {
    auto* points = swimmingPointsAggregator.Get();
    return points ? points->PointWithCircle() : nullptr;
}

void SwimmingPoolZone::CompleteSwimmingPoolBuilding() {
    // Nothing here remembers the call: a second one raises both signals again.
    FinishTask.Invoke();
    ExecuteTask.Invoke();
}

void SwimmingCirclesCollectingObserver::Activate() {
    // A new Activate during the wait replaces the old one. Called at 0 and again at 0.3 seconds
    // with the default delay of 0.5, the check runs once, at 0.8.
    delay_.Kill();
    // The delayed call has this observer as its target: it dies with it.
    delay_ = engine::Tweens::DelayedCall(
        activateDelay,
        [this] {
            auto* points = swimmingPointsAggregator.Get();
            if (!points) return;
            if (!points->PointsWithCircle().empty()) return Count();
            // Nothing floats yet: the step starts with the first ring left in the water.
            waitForDrop_ = points->PointsWithCircleUpdated.Subscribe([this] {
                // Disconnecting first makes this a one-time wait; a later update of the points
                // must not run Count again and reset the tally.
                waitForDrop_.Disconnect();
                Count();
            });
        },
        false, engine::TweenTarget(*this));
}

void SwimmingCirclesCollectingObserver::Count() {
    auto* points = swimmingPointsAggregator.Get();
    if (!points) return;
    // Old subscriptions go before the new ones are made, so a recount cannot hear the same ring
    // twice.
    lifted_.Clear();
    points_.clear();
    auto floating = points->PointsWithCircle();
    initialCount_ = static_cast<int>(floating.size());
    for (auto* point : floating) {
        points_.emplace_back(point);
        if (auto* circle = point->Circle())
            lifted_ += circle->OnLifted.Subscribe([this](SwimmingCircle& c) { OnCircleLifted(c); });
    }
    // Raised once the tally and the subscriptions are ready, so a ring lifted in response is
    // already counted.
    ExecuteTask.Invoke();
}

// initialCount_ holds the rings still to lift, so InitialCount() falls as they go. With 3 rings,
// the first two lifts leave 2 and 1 and return; the third reaches 0 and finishes the step.
void SwimmingCirclesCollectingObserver::OnCircleLifted(SwimmingCircle&) {
    // Each ring is listened to once; its connection goes with the next Count or the observer.
    if (--initialCount_ > 0) return;
    lifted_.Clear();
    FinishTask.Invoke();
    OnTaskFinished.Invoke();
}

void SwimmingCirclesCollectingObserver::OnDestroy() {
    delay_.Kill();
    waitForDrop_.Disconnect();
    lifted_.Clear();
}

void SwimmingCircleCollectingObserverSaver::Start() {
    // state_ is empty unless Deserialize has run. Filling it here also lets Save write through it
    // without a check.
    if (!state_) state_ = SwimmingCollectingObserverState{};
    auto* o = observer.Get();
    if (!o) return;
    // Returning before AddListener keeps Save out of this path, so a reload neither fires the
    // signal nor schedules another save.
    if (state_->Collected) {
        o->OnTaskFinished.Invoke();
        return;
    }
    finished_ = o->OnTaskFinished.AddListener([this] { Save(); });
}

void SwimmingCircleCollectingObserverSaver::Save() {
    // Dropping the listener first keeps a repeated event from saving twice. The flag is set before
    // the signal, so whoever reacts to it already finds the step collected.
    finished_.Disconnect();
    state_->Collected = true;
    // The signal is optional: with no bus, or one that has not declared it, the save still goes
    // ahead.
    if (signalBus_ && signalBus_->IsDeclared<SwimmingCirclesCollected>())
        signalBus_->Fire(SwimmingCirclesCollected{observer.Get()});
    ScheduleSave();
}

}  // namespace game
