/*
 * Counts a building's completed floors and raises both target events whenever the count satisfies
 * the chosen comparison. Start wires up the triggers: a completed floor schedules a delayed Check,
 * while a restore from the save checks at once. The observer passes the counter's event on as its
 * ExecuteTask, repeats included.
 */
#include "game/construction/floors/BuildingLevelsCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/FloorSignals.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<BuildingLevelsCounter> STOREYLINE_UNIQUE_NAME(counterRegistration)("BuildingLevelsCounter");
static const engine::ComponentRegistration<BuildingLevelCounterObserver> STOREYLINE_UNIQUE_NAME(observerRegistration)(
    "BuildingLevelCounterObserver");

void BuildingLevelsCounter::Start() {
    if (auto* b = building.Get())
        connections_ += b->LevelCompleted.Subscribe([this](BuildingLevel&) { CheckLater(delay); });
    else
        engine::Log::Warning("BuildingLevelsCounter on '{}': no building with floors to count", gameObject().name());
    // The signal must already be declared on the bus when this starts; otherwise the restore is
    // not listened to.
    if (SignalBus_ && SignalBus_->IsDeclared<InitializedBuildingLevelFromSave>())
        connections_ += SignalBus_->Subscribe<InitializedBuildingLevelFromSave>([this] { Check(); });
    // Floors completed before the subscription above are picked up by this one early check.
    CheckLater(0.1f);
}

void BuildingLevelsCounter::OnDestroy() {
    connections_.Clear();
    // Pending calls capture this object, so they must not outlive it.
    for (auto& t : checks_) t.Kill();
    checks_.clear();
}

void BuildingLevelsCounter::CheckLater(float seconds) {
    // Finished calls are dropped here so the list does not keep growing. Pending ones stay: two
    // floors completed within the delay get a check each.
    std::erase_if(checks_, [](const engine::Tween& t) { return !t.IsActive(); });
    checks_.push_back(engine::Tweens::DelayedCall(
        seconds, [this] { Check(); }, false, engine::TweenTarget(static_cast<const engine::Component&>(*this))));
}

void BuildingLevelsCounter::Check() {
    auto* b = building.Get();
    if (!b) return;
    const int count = static_cast<int>(std::count_if(
        b->Levels.begin(), b->Levels.end(), [](const engine::Ref<BuildingLevel>& f) { return f && f->Completed; }));
    // With a target of 3, a count of 4 satisfies MoreOrEquel but not Equel.
    const bool reached = type == BuildingLevelCounterType::MoreOrEquel ? count >= targetLevelCount
                         : type == BuildingLevelCounterType::Equel     ? count == targetLevelCount
                                                                       : false;
    if (!reached) return;
    TargetCountReached.Invoke();
    OnTargetCountReached.Invoke();
}

void BuildingLevelCounterObserver::Awake() {
    if (_buildingLevelsCounter)
        connections_ += _buildingLevelsCounter->OnTargetCountReached.Subscribe([this] { ExecuteTask.Invoke(); });
}

}  // namespace game
