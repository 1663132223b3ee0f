#include "game/construction/floors/BuildingLevelsCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/FloorSignals.h"
#include "game/construction/floors/IBuildingLevels.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<BuildingLevelsCounter> counterRegistration("BuildingLevelsCounter");
static const engine::ComponentRegistration<BuildingLevelCounterObserver> observerRegistration(
    "BuildingLevelCounterObserver");

void BuildingLevelsCounter::Start() {
    if (auto* levels = dynamic_cast<IBuildingLevels*>(building.Get()))
        connections_ += levels->LevelCompleted().Subscribe([this](BuildingLevel&) { CheckLater(delay); });
    else
        engine::Log::Warning("BuildingLevelsCounter on '{}': no building with floors to count", gameObject().name());
    if (SignalBus_ && SignalBus_->IsDeclared<InitializedBuildingLevelFromSave>())
        connections_ += SignalBus_->Subscribe<InitializedBuildingLevelFromSave>([this] { Check(); });
    CheckLater(0.1f);
}

void BuildingLevelsCounter::OnDestroy() {
    connections_.Clear();
    for (auto& t : checks_) t.Kill();
    checks_.clear();
}

void BuildingLevelsCounter::CheckLater(float seconds) {
    std::erase_if(checks_, [](const engine::Tween& t) { return !t.IsActive(); });
    checks_.push_back(engine::Tweens::DelayedCall(
        seconds, [this] { Check(); }, false, engine::TweenTarget(static_cast<const engine::Component&>(*this))));
}

void BuildingLevelsCounter::Check() {
    auto* levels = dynamic_cast<IBuildingLevels*>(building.Get());
    if (!levels) return;
    const auto floors = levels->Levels();
    const int count = static_cast<int>(
        std::count_if(floors.begin(), floors.end(), [](BuildingLevel* f) { return f && f->Completed; }));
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
