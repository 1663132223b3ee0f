/*
 * Guides the player with arrows and task events. Points switch on and off with gameplay events,
 * and an aggregator lists those that are on and reports new ones. MultipleHintObserver starts its
 * task when points are on, counts those that go off and finishes the task; MultipleHint places and
 * hides the arrows and ends when its observer finishes. The pool ring hint follows the same
 * pattern with its own points, while the keys gate shows an arrow already in the scene and moves
 * the camera.
 */
#include "game/screens/tutorial/Hints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/abilities/hints/HintTargetSetup.h"
#include "game/abilities/holding/Holdable.h"
#include "game/activities/pool/SwimmingPoints.h"
#include "game/activities/trash/TrashCleanUp.h"
#include "game/animations/ScaleAnimation.h"
#include "game/economy/keyzones/KeysZone.h"
#include "game/foundation/tasks/SaveableCounter.h"
#include "game/residents/activity/ParkingActivityPoint.h"
#include "game/residents/activity/ProductStack.h"
#include "game/ui/hints/HintArrow.h"
#include "game/unit/cameras/CameraSignals.h"
#include "game/unit/player/Player.h"

#include <algorithm>

namespace game {

namespace {
const engine::ComponentRegistration<BarbecueHintPoint> STOREYLINE_UNIQUE_NAME(r1)("BarbecueHintPoint");
const engine::ComponentRegistration<PlugHintPoint> STOREYLINE_UNIQUE_NAME(r2)("PlugHintPoint");
const engine::ComponentRegistration<TrashHintPoint> STOREYLINE_UNIQUE_NAME(r3)("TrashHintPoint");
const engine::ComponentRegistration<HintAggregator> STOREYLINE_UNIQUE_NAME(r4)("HintAggregator");
const engine::ComponentRegistration<MultipleHintObserver> STOREYLINE_UNIQUE_NAME(r5)("MultipleHintObserver");
const engine::ComponentRegistration<MultipleHint> STOREYLINE_UNIQUE_NAME(r6)("MultipleHint");
const engine::ComponentRegistration<BuildMoreFloor> STOREYLINE_UNIQUE_NAME(r7)("BuildMoreFloor");
const engine::ComponentRegistration<BuildMoreFloorHint> STOREYLINE_UNIQUE_NAME(r8)("BuildMoreFloorHint");
const engine::ComponentRegistration<CarHintPoint> STOREYLINE_UNIQUE_NAME(r9)("CarHintPoint");
const engine::ComponentRegistration<SwimmingCirclesHint> STOREYLINE_UNIQUE_NAME(r10)("SwimmingCirclesHint");
}  // namespace

void HintPoint::Activate() {
    // Set before the event, so a listener that asks the aggregator for active points already finds
    // this one among them.
    IsActive = true;
    OnActivated.Invoke(*this);
}

void HintPoint::Deactivate() {
    // Set before the event as well: the observer rebuilds its list inside its handler and relies
    // on this point being left out.
    IsActive = false;
    OnDeactivated.Invoke(*this);
}

void BarbecueHintPoint::Start() {
    // Without a stack the point has nothing to switch it on and stays as it was.
    if (auto* s = stack.Get()) {
        listening_ += s->OnActivate.Subscribe([this] { Activate(); });
        listening_ += s->OnDeactivate.Subscribe([this](ProductStack&) { Deactivate(); });
    }
}

void CarHintPoint::Start() {
    if (auto* p = parkingActivityPoint.Get()) {
        // The hint stands between the moment charging is allowed and the moment it starts, and
        // comes back if charging is allowed again.
        listening_ += p->ChargingAllowed.Subscribe([this] { Activate(); });
        listening_ += p->ChargingStarted.Subscribe([this] { Deactivate(); });
    }
}

void PlugHintPoint::Start() {
    // On from the start, with no event to wait for. An aggregator that attaches later misses the
    // event but still finds the point through IsActive.
    Activate();
    if (auto* h = holdable.Get()) listening_ += h->Taken.AddListener([this](Holdable&) { Deactivate(); });
}

void TrashHintPoint::Start() {
    Activate();
    // Nothing here switches the point on again once the zone is complete.
    if (auto* zone = dirtyZone.Get()) listening_ += zone->OnComplete.Subscribe([this] { Deactivate(); });
}

void HintAggregator::Start() {
    // Only activations are passed on; whoever needs to know that a point went off subscribes to
    // the point itself.
    for (auto& point : hintPoints)
        if (auto* p = point.Get()) activated_ += p->OnActivated.Subscribe([this](HintPoint&) { OnPointUpdated.Invoke(); });
}

// Reads the flags at the moment of the call and keeps the order of the list; the pointers are not
// owned.
std::vector<HintPoint*> HintAggregator::ActiveHintPoints() const {
    std::vector<HintPoint*> out;
    for (auto& point : hintPoints)
        if (auto* p = point.Get(); p && p->IsActive) out.push_back(p);
    return out;
}

// ---- observer --------------------------------------------------------------------------------------

void MultipleHintObserver::Start() {
    // A counter, when set, decides the finish; without one OnPointDeactivate counts the actions
    // instead.
    if (auto* counter = saveableCounter.Get()) counter_ = counter->OnCountReached.AddListener([this] { FinishHint(); });
}

void MultipleHintObserver::OnDestroy() {
    counter_.Disconnect();
    updated_.Disconnect();
    pointConnections_.clear();
    // The delayed call captures this, so it must not run after the observer is gone.
    delayTween.Kill();
}

void MultipleHintObserver::Activate(float delay) {
    // Applies to points that come on later; those already on start the task at once.
    waitDelay = delay;
    ActivateInternal();
}

void MultipleHintObserver::ActivateInternal() {
    auto* aggregator = hintAggregator.Get();
    if (!aggregator) return;
    const auto active = aggregator->ActiveHintPoints();
    // With no point on yet the task does not start here; the first update from the aggregator
    // starts it.
    if (!active.empty()) {
        hintPoints.clear();
        // Dropped before subscribing again, so that a repeated activation does not hear the same
        // point twice.
        pointConnections_.clear();
        for (auto* p : active) {
            hintPoints.emplace_back(p);
            pointConnections_.push_back(p->OnDeactivated.Subscribe([this](HintPoint& hp) { OnPointDeactivate(hp); }));
        }
        initialCount = static_cast<int>(active.size());
        ExecuteTask.Invoke();
    }
    updated_ = aggregator->OnPointUpdated.Subscribe([this] { OnPointsUpdated(); });
}

void MultipleHintObserver::OnPointsUpdated() {
    // Each update restarts the wait, so points coming on close together give one task start: with
    // a delay of 2 seconds and updates at 0 and 1, it runs at 3.
    delayTween.Kill();
    delayTween = engine::Tweens::DelayedCall(
        needWaitDelay ? waitDelay : 0.0f,
        [this] {
            UpdatePoints();
            ExecuteTask.Invoke();
        },
        true, engine::TweenTarget(*this));
}

void MultipleHintObserver::OnPointDeactivate(HintPoint&) {
    // The point is already marked off, so the rebuilt list holds only the points still on.
    UpdatePoints();
    --initialCount;
    ++completeActions;
    // From the first completed action on, new points are taken up with a delay of zero.
    needWaitDelay = false;
    // With needCompleteActions at 3, the third point to go off finishes the hint. FinishHint sets
    // the count back to zero, so the equality can be met again in a later run.
    if (!saveableCounter && completeActions == needCompleteActions) FinishHint();
}

void MultipleHintObserver::UpdatePoints() {
    // Detaching while a point's own event fires is safe: a removed listener is only skipped.
    pointConnections_.clear();
    // Emptied before the aggregator is checked, so a missing aggregator leaves no stale points
    // behind.
    hintPoints.clear();
    auto* aggregator = hintAggregator.Get();
    if (!aggregator) return;
    for (auto* p : aggregator->ActiveHintPoints()) {
        hintPoints.emplace_back(p);
        pointConnections_.push_back(p->OnDeactivated.Subscribe([this](HintPoint& hp) { OnPointDeactivate(hp); }));
    }
    initialCount = static_cast<int>(hintPoints.size());
}

void MultipleHintObserver::FinishHint() {
    completeActions = 0;
    // Points that come on after the finish no longer schedule a task start.
    updated_.Disconnect();
    FinishTask.Invoke();
    // MultipleHint listens to this to take its arrows down.
    OnTaskFinished.Invoke();
}

// ---- arrows ----------------------------------------------------------------------------------------

HintArrow* CreateHintArrow(engine::Component& hint, const engine::TemplateRef& prefab, const engine::Vector3& at,
                           const engine::Vector3& rotation, const engine::Vector3& offset, float duration,
                           engine::Ease ease) {
    // An empty template means a hint without arrows and is not reported as an error.
    if (prefab.empty()) return nullptr;
    engine::InstantiateOptions options;
    // The arrow becomes a child of the hint, while the position passed in is built from the
    // point's place plus an offset.
    options.parent = &hint.transform();
    options.setPose = true;
    options.position = at;
    options.rotation = engine::math::Euler(rotation);
    auto* go = engine::Instantiate(prefab, options);
    auto* arrow = go ? go->GetComponent<HintArrow>() : nullptr;
    if (!arrow) {
        if (go) engine::Log::Error("Hint arrow template '{}' has no HintArrow", prefab.path);
        return nullptr;
    }
    // The movement values go in before the arrow is shown.
    arrow->Initialize(offset, duration, ease);
    arrow->Show();
    return arrow;
}

void HideHintArrow(HintArrow& arrow) {
    arrow.Hide();
    // The scale animation is optional; without it Hide does all the work.
    if (auto* scale = arrow.gameObject().GetComponent<ScaleAnimation>()) scale->ScaleToZero();
}

void MultipleHint::OnDestroy() {
    delayTween.Kill();
    finished_.Disconnect();
    updated_.Disconnect();
    deactivations_.clear();
}

void MultipleHint::Activate() {
    // A repeated call would empty the arrow map while its arrows still stand, and they could no
    // longer be found to be hidden.
    if (isActive) return;
    isActive = true;
    arrows.clear();
    hintPoints.clear();
    auto* aggregator = hintAggregator.Get();
    if (aggregator)
        for (auto* p : aggregator->ActiveHintPoints()) hintPoints.emplace_back(p);
    if (auto* observer = multipleHintObserver.Get()) {
        // Gives the observer the same delay as the arrows, so for later points its wait and theirs
        // start from one value.
        observer->waitDelay = startDelay;
        observer->ActivateInternal();
        finished_ = observer->OnTaskFinished.AddListener([this] { DeactivateStacks(); });
    }
    if (!hintPoints.empty()) InitializeArrows();
    if (aggregator) updated_ = aggregator->OnPointUpdated.Subscribe([this] { OnActivityUpdate(); });
}

HintArrow* MultipleHint::ArrowOf(const HintPoint& point) const {
    auto it = arrows.find(&point);
    // Null covers both a point with no entry and an entry whose arrow is gone or was never made.
    return it == arrows.end() ? nullptr : it->second.Get();
}

void MultipleHint::InitializeArrows() {
    if (!needCreateArrows) return;
    for (auto& ref : hintPoints) {
        auto* point = ref.Get();
        // The mark sits on the point and not in this hint, so a point gets one arrow even when the
        // list is read again or another hint also covers it.
        if (!point || point->HasArrow) continue;
        arrows.erase(point);
        auto* arrow = CreateHintArrow(*this, HintArrowPrefab, point->transform().position() + positionOffset, rotation,
                                      movementOffset, movementDuration, movementEase);
        arrows[point] = engine::Ref<HintArrow>(arrow);
        // Set even if no arrow could be made, so the next update does not try again.
        point->HasArrow = true;
        // Stored under the point, so that one connection can be dropped when its point goes off.
        deactivations_[point] = point->OnDeactivated.Subscribe([this](HintPoint& p) { OnDeactivateStack(p); });
    }
}

void MultipleHint::OnActivityUpdate() {
    // Restarts the wait, as the observer does, so a burst of updates leads to one pass.
    delayTween.Kill();
    delayTween = engine::Tweens::DelayedCall(
        startDelay,
        [this] {
            // The points are read when the delay ends, not when the update came: one that went off
            // in between gets no arrow.
            hintPoints.clear();
            if (auto* aggregator = hintAggregator.Get())
                for (auto* p : aggregator->ActiveHintPoints()) hintPoints.emplace_back(p);
            InitializeArrows();
        },
        true, engine::TweenTarget(*this));
}

void MultipleHint::OnDeactivateStack(HintPoint& point) {
    deactivations_.erase(&point);
    if (!needCreateArrows) return;
    if (auto* arrow = ArrowOf(point)) HideHintArrow(*arrow);
}

void MultipleHint::DeactivateStacks() {
    finished_.Disconnect();
    // Frees the points, so another hint can put its own arrows on them.
    for (auto& ref : hintPoints)
        if (auto* p = ref.Get()) p->HasArrow = false;
    // Points that are still on are treated as if they had gone off: the connection is dropped and
    // the arrow hidden.
    for (auto& ref : hintPoints)
        if (auto* p = ref.Get()) OnDeactivateStack(*p);
    // From here on, points that come on bring up no new arrows.
    updated_.Disconnect();
}

// ---- pool rings ------------------------------------------------------------------------------------

void SwimmingCirclesHint::OnDestroy() {
    // Ends the wait for the first rings, whose handler captures this.
    waiting_.Disconnect();
    lifted_.clear();
}

void SwimmingCirclesHint::Activate() {
    arrows.clear();
    points.clear();
    auto* aggregator = swimmingPointsAggregator.Get();
    // Without an aggregator there are no points to show and nothing to wait for.
    if (!aggregator) return;
    for (auto* p : aggregator->PointsWithCircle()) points.emplace_back(p);
    // Rings already afloat get their arrows now, and the hint then does not listen for later ones.
    if (!points.empty()) {
        InitializeArrows();
        return;
    }
    // No ring afloat yet: the arrows go up with the first ones.
    waiting_ = aggregator->PointsWithCircleUpdated.Subscribe([this] {
        // The wait is for one update only; rings that appear after it get no arrow from this
        // activation.
        waiting_.Disconnect();
        points.clear();
        if (auto* a = swimmingPointsAggregator.Get())
            for (auto* p : a->PointsWithCircle()) points.emplace_back(p);
        InitializeArrows();
    });
}

HintArrow* SwimmingCirclesHint::ArrowOf(const SwimmingEnterPoint& point) const {
    auto it = arrows.find(&point);
    return it == arrows.end() ? nullptr : it->second.Get();
}

void SwimmingCirclesHint::InitializeArrows() {
    for (auto& ref : points) {
        auto* point = ref.Get();
        if (!point) continue;
        auto* arrow = CreateHintArrow(*this, HintArrowPrefab, point->transform().position() + positionOffset, rotation,
                                      movementOffset, movementDuration, movementEase);
        arrows[point] = engine::Ref<HintArrow>(arrow);
        // Keyed by point, so lifting one ring hides its own arrow and leaves the others standing.
        lifted_[point] = point->SwimmingCirceLifted.Subscribe([this](SwimmingEnterPoint& p) { OnLifted(p); });
    }
}

void SwimmingCirclesHint::OnLifted(SwimmingEnterPoint& point) {
    if (auto* arrow = ArrowOf(point)) HideHintArrow(*arrow);
    // Last: the erase drops the connection whose handler is running.
    lifted_.erase(&point);
}

// ---- keys gate -------------------------------------------------------------------------------------

void BuildMoreFloor::OnEnable() {
    // Enabling can happen many times; without the clear, each round would add another subscription
    // and one refusal would run the hint repeatedly.
    gates_.Clear();
    for (auto& zone : keyZoneList)
        if (auto* z = zone.Get()) gates_ += z->NotEnoughKeys.Subscribe([this] { ActivateHintToBuilding(); });
}

// The arrow, scale, target and camera steps do not depend on each other, so a reference left empty
// skips just its own step.
void BuildMoreFloor::ActivateHintToBuilding() {
    if (auto* arrow = hintArrow.Get()) arrow->Show();
    if (auto* scale = hintScale.Get()) scale->ScaleFromZero();
    if (auto* setup = hintTargetSetup.Get()) setup->SetTarget();
    // The camera moves only if the signal is declared on the bus and a target is set.
    if (SignalBus && SignalBus->IsDeclared<StartTutorialCamera>() && cameraTarget)
        SignalBus->Fire(StartTutorialCamera{cameraTarget});
}

void BuildMoreFloorHint::OnTriggerEnter(engine::Collider& other) {
    // Looks up the parents, so a collider on a child object of the player counts too, and anything
    // else that enters is ignored.
    if (!other.gameObject().GetComponentInParent<Player>()) return;
    if (auto* setup = hintTargetSetup.Get()) setup->RemoveTarget();
    // Last, after the target is removed: the hint stays off until something activates its object
    // again.
    gameObject().SetActive(false);
}

}  // namespace game
