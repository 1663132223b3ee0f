/*
 * Prepares products over time for a served unit or from a queue of inputs, and moves them between
 * pads and stations. Trigger events choose the served unit, Update runs the frame of the mode set
 * by needPlayerForWork, and both modes end in Finished, which raises FinishPrepare.
 * needProductCount links the parts: the take timer and TakerFromStackToStation raise it, the queue
 * frame lowers it. The movers listen to FinishPrepare, one to feed the next input, the other to
 * carry the output to a pad.
 */
#include "game/residents/activity/ProductionStation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/timers/Timers.h"
#include "game/residents/activity/ProductStack.h"
#include "game/unit/stack/UnitStackHolder.h"

#include <algorithm>

namespace game {

void ProductionStation::Awake() {
    if (activeZone) activeZoneImageStartScale_ = activeZone->transform().localScale();
}

void ProductionStation::OnEnable() {
    waitingUnits_.clear();
    ShowBar(false);
    prepareTimeLimitInternal_ = prepareTimeLimit;
}

void ProductionStation::OnDestroy() {
    StopTakeProduction();
    activeZoneScaleTween_.Kill();
}

void ProductionStation::ShowBar(bool shown, float value) {
    auto* bar = progressBar.Get();
    if (!bar) return;
    bar->gameObject().SetActive(shown);
    if (shown) bar->SetValue(value);
}

void ProductionStation::ScaleZone(float factor) {
    auto* zone = activeZone.Get();
    if (!zone) return;
    activeZoneScaleTween_.Kill();
    activeZoneScaleTween_ = engine::Tweens::Scale(zone->transform(), activeZoneImageStartScale_ * factor, kZoneTweenDuration);
}

void ProductionStation::SetUnitHolder(UnitStackHolder* unit) {
    // A factor of 1 keeps the base time, a lower one stretches it: 2 seconds at 0.75 become 2 + 2
    // * 0.25 = 2.5. When nobody is served the last value stays in force.
    if (unit && considerTimeLimitFactor)
        prepareTimeLimitInternal_ = prepareTimeLimit + prepareTimeLimit * (1 - unit->ProductionFactor);
    unitStackHolder_ = unit;
}

bool ProductionStation::UnitHaveProduct() const {
    auto* unit = GetUnitStackHolder();
    return unit && unit->Count > 0;
}

bool ProductionStation::Taking() const { return takeFromUnitTimer_ && !takeFromUnitTimer_->Done(); }

void ProductionStation::StartTakeProduction() {
    auto* unit = GetUnitStackHolder();
    // This returns before a running timer is touched; TakeFromUnit repeats the test on its next
    // call and stops the timer itself.
    if (!unit || unit->Count < 1 || unit->ProductType != needProductType) return;
    StopTakeProduction();
    // Without the game's timers (a bare scene) the station simply takes nothing.
    if (!Timers::dispatcher) return;
    takeFromUnitTimer_ = Timers::Timer(takeTimeLimit, [this] { TakeFromUnit(); }, {}, true, false, this);
}

void ProductionStation::TakeFromUnit() {
    auto* unit = GetUnitStackHolder();
    // The surrounding code takes only from a served unit that still carries the input kind.
    if (!unit || unit->Count < 1 || unit->ProductType != needProductType) return StopTakeProduction();
    ++needProductCount;
    unit->Decrease();
    if (unit->Count <= 0) StopTakeProduction();
}

void ProductionStation::StopTakeProduction() {
    if (takeFromUnitTimer_) takeFromUnitTimer_->Cancel();
    takeFromUnitTimer_.reset();
}

void ProductionStation::RemoveUnit(UnitStackHolder& unit) {
    std::erase_if(waitingUnits_, [&](const engine::Ref<UnitStackHolder>& u) { return !u || u.Get() == &unit; });
    // A waiting unit's exit leaves the served one alone. If the served unit left or no longer
    // exists, the first in line follows and stays in the list until its own exit.
    if (!OccupiedBy(unit) && Occupied()) return;
    SetUnitHolder(waitingUnits_.empty() ? nullptr : waitingUnits_.front().Get());
}

void ProductionStation::OnTriggerEnter(engine::Collider& other) {
    auto* unit = other.gameObject().GetComponent<UnitStackHolder>();
    if (!unit) return;
    if (Occupied())
        waitingUnits_.emplace_back(unit);
    else
        SetUnitHolder(unit);
    ScaleZone(kZoneGrowth);
    if (needPlayerForWork) {
        canWork_ = true;
        ShowBar(true, Progress());
    } else {
        // A newcomer that has to wait restarts the served unit's interval, as the machines always did.
        StartTakeProduction();
    }
}

void ProductionStation::OnTriggerExit(engine::Collider& other) {
    auto* unit = other.gameObject().GetComponent<UnitStackHolder>();
    if (!unit) return;
    // Read before RemoveUnit, which may already put the next unit in this one's place.
    bool wasServed = OccupiedBy(*unit);
    RemoveUnit(*unit);
    if (!Occupied()) {
        ScaleZone(1);
        if (needPlayerForWork) {
            canWork_ = false;
            prepareTime_ = 0;
            ShowBar(false);
        } else {
            // Inputs taken so far stay in needProductCount and are still prepared.
            StopTakeProduction();
        }
        return;
    }
    // A new served unit gets its own take interval; the exit of a waiting one disturbs nothing.
    if (wasServed && !needPlayerForWork) StartTakeProduction();
}

void ProductionStation::Update() {
    if (needPlayerForWork) {
        if (!canWork_) return;
        auto* unit = GetUnitStackHolder();
        if (!unit) {
            // The served unit was destroyed in the zone: the next one in line, or nobody.
            std::erase_if(waitingUnits_, [](const engine::Ref<UnitStackHolder>& u) { return !u; });
            if (waitingUnits_.empty()) {
                canWork_ = false;
                prepareTime_ = 0;
                ShowBar(false);
                ScaleZone(1);
                return;
            }
            SetUnitHolder(waitingUnits_.front().Get());
            unit = GetUnitStackHolder();
        }
        PlayerModeFrame(*unit);
        return;
    }
    // The weak handle goes empty when the unit is destroyed, so its timer is ended here without
    // waiting for an exit.
    if (!unitStackHolder_ && Taking()) StopTakeProduction();
    QueueModeFrame();
}

void ProductionStation::PlayerModeFrame(UnitStackHolder& unit) {
    if (unit.Count >= unit.MaxCount) {
        // Starts again from nothing once the unit has room.
        ShowBar(false);
        prepareTime_ = 0;
        return;
    }
    // A unit carrying another kind pauses the work, keeping the progress.
    if (unit.Count > 0 && unit.ProductType != productType) return;
    prepareTime_ += engine::Time::deltaTime();
    ShowBar(true, Progress());
    // With a limit of 2 seconds and an interval of 0.75 this fires on frames after 1.5 seconds,
    // the finishing frame included.
    if (Progress() > prepareInterval) OnProgressReady.Invoke();
    if (prepareTime_ < prepareTimeLimitInternal_) return;
    if (addToProductStack) {
        // A full output pad loses the product.
        if (auto* pad = productStack.Get()) pad->MoveProductToStack(transform(), false);
    } else {
        unit.Add(productType, nullptr);
    }
    Finished();
}

void ProductionStation::QueueModeFrame() {
    if (needProductCount <= 0) return;
    prepareTime_ += engine::Time::deltaTime();
    ShowBar(true, Progress());
    if (prepareTime_ < prepareTimeLimitInternal_) return;
    // The count drops before Finished because TakerFromStackToStation::Take, called through
    // FinishPrepare, feeds a station only at 0. It may raise the count to 1 again, so the bar is
    // hidden only if the count is still 0 afterwards.
    --needProductCount;
    Finished();
    if (needProductCount <= 0) ShowBar(false);
}

void ProductionStation::Finished() {
    prepareTime_ = 0;
    FinishPrepare.Invoke();
    if (auto* jelly = body.Get()) jelly->Scale();
}

// --- the movers between pads and stations

engine::Tween PathTween(engine::Transform& moved, std::vector<engine::Vector3> points, float duration) {
    engine::Ref<engine::GameObject> object(&moved.gameObject());
    auto progress = std::make_shared<float>(0.0f);
    auto place = [object, points = std::move(points)](float t) {
        if (!object || points.empty()) return;
        // Each stretch takes equal time whatever its length. With 3 points, t = 0.75 gives span
        // 1.5, so i is 1, j is 2 and the object is halfway between the last two; at t = 1 both
        // indices end at 2.
        float span = t * static_cast<float>(points.size() - 1);
        size_t i = std::min(static_cast<size_t>(span), points.size() - 1);
        size_t j = std::min(i + 1, points.size() - 1);
        object->transform().SetPosition(glm::mix(points[i], points[j], span - static_cast<float>(i)));
    };
    place(0);
    return engine::Tweens::To([progress] { return *progress; },
                              [progress, place](float t) {
                                  *progress = t;
                                  place(t);
                              },
                              1.0f, duration, engine::TweenTarget(moved.gameObject()))
        .SetEase(engine::Ease::Linear);
}

// Reads the positions once, so points that move later do not bend a running path; missing points
// are left out.
static std::vector<engine::Vector3> Positions(const std::vector<engine::Ref<engine::GameObject>>& points) {
    std::vector<engine::Vector3> out;
    for (auto& p : points)
        if (p) out.push_back(p->transform().position());
    return out;
}

void TakerFromStackToStation::OnEnable() {
    connections_.Clear();
    // New products on the pad and a finished preparation both trigger an attempt, so products that
    // piled up while the station was busy are fetched one by one.
    if (auto* s = stack.Get()) connections_ += s->OnAdd.Subscribe([this] { Take(); });
    if (auto* st = station.Get()) connections_ += st->FinishPrepare.Subscribe([this] { Take(); });
}

void TakerFromStackToStation::OnDestroy() {
    disableProductTween_.Kill();
    tweens_.KillAll();
}

void TakerFromStackToStation::Take() {
    auto* s = stack.Get();
    auto* st = station.Get();
    // The station holds at most one input at a time from this pad.
    if (!s || !st || !s->HaveProducts() || st->needProductCount != 0) return;
    s->DecreaseProductFromStack();
    // The station has its input from here on; the rest is only show and delays nothing.
    st->AddProductToStation();
    auto* shown = product.Get();
    if (!needAnimate || !shown) return;
    // A hide still pending from the last run would switch the product off on its way.
    disableProductTween_.Kill();
    std::vector<engine::Vector3> path = Positions(points);
    if (!path.empty()) shown->transform().SetPosition(path.front());
    shown->SetActive(true);
    // Counted from the arrival, so the product stays visible for the path's second plus this time.
    float hideAfter = st->PrepareTimeLimitInternal();
    tweens_.Add(PathTween(shown->transform(), std::move(path), kPathDuration).OnComplete([this, hideAfter] {
        if (auto* p = particle.Get()) p->Play();
        disableProductTween_ = engine::Tweens::DelayedCall(
            hideAfter,
            [this] {
                if (auto* o = product.Get()) o->SetActive(false);
                if (auto* p = particle.Get()) p->Stop();
            },
            true, engine::TweenTarget(*this));
    }));
}

void TakerFromStationToStack::OnEnable() {
    connections_.Clear();
    if (auto* st = station.Get()) connections_ += st->FinishPrepare.Subscribe([this] { Take(); });
}

void TakerFromStationToStack::Take() {
    auto* shown = pizza.Get();
    // Unlike the feeding side, the count changes at the end of the path; without an object to show
    // it changes at once.
    if (!shown) return AddToStack();
    std::vector<engine::Vector3> path = Positions(points);
    if (auto* start = startPoint.Get()) path.insert(path.begin(), start->transform().position());
    shown->SetActive(true);
    tweens_.Add(PathTween(shown->transform(), std::move(path), kPathDuration).OnComplete([this] { AddToStack(); }));
}

void TakerFromStationToStack::AddToStack() {
    if (auto* s = stack.Get()) s->AddProductToStack();
    if (auto* shown = pizza.Get()) shown->SetActive(false);
}

}  // namespace game
