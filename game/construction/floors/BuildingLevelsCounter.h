#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/foundation/tasks/ITaskExecutorObservable.h"

#include <array>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::di {
class SignalBus;
}

namespace game {

class MultiStoreyBuilding;

enum class BuildingLevelCounterType { MoreOrEquel = 0, Equel = 1 };
inline constexpr std::array<std::pair<std::string_view, BuildingLevelCounterType>, 2> kBuildingLevelCounterTypeNames{
    {{"MoreOrEquel", BuildingLevelCounterType::MoreOrEquel}, {"Equel", BuildingLevelCounterType::Equel}}};
constexpr std::span<const std::pair<std::string_view, BuildingLevelCounterType>> EnumEntries(BuildingLevelCounterType) {
    return kBuildingLevelCounterTypeNames;
}

// Reports, every time it looks, that a building has enough completed floors: a tutorial step waits
// for it. It looks after each completed floor (a while later), once the building has restored its
// floors, once shortly after it starts, and when the scene asks (a step opened after the floor was built
// hears of it only then).
class BuildingLevelsCounter : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&BuildingLevelsCounter::SignalBus_)
            .Field("TargetCountReached", &BuildingLevelsCounter::TargetCountReached)
            .Field("type", &BuildingLevelsCounter::type)
            .Field("delay", &BuildingLevelsCounter::delay)
            .Field("targetLevelCount", &BuildingLevelsCounter::targetLevelCount)
            .Field("building", &BuildingLevelsCounter::building)
            .Method("Check", &BuildingLevelsCounter::Check);
    }

    void Start() override;
    void OnDestroy() override;

    // Counts now; raises both events when the count meets the target.
    void Check();

    engine::EditorEvent TargetCountReached;
    engine::Event<> OnTargetCountReached;
    BuildingLevelCounterType type = BuildingLevelCounterType::MoreOrEquel;
    // Scaled seconds after a completed floor.
    float delay = 0;
    int targetLevelCount = 0;
    engine::Ref<MultiStoreyBuilding> building;

private:
    void CheckLater(float seconds);

    engine::di::SignalBus* SignalBus_ = nullptr;
    std::vector<engine::Tween> checks_;
    engine::Connections connections_;
};

// Starts a tutorial step each time its counter reaches its target.
class BuildingLevelCounterObserver : public engine::Component, public ITaskExecutorObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("_buildingLevelsCounter", &BuildingLevelCounterObserver::_buildingLevelsCounter);
    }

    void Awake() override;
    void OnDestroy() override { connections_.Clear(); }

    engine::Ref<BuildingLevelsCounter> _buildingLevelsCounter;

private:
    engine::Connections connections_;
};

}  // namespace game
