#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/construction/observers/BuildingLevelsBuyZoneBlocker.h"
#include "game/foundation/tasks/ITaskExecutorObservable.h"
#include "game/foundation/tasks/ITaskFinisherObservable.h"

namespace game {

// A tutorial step from the building's start to the first design chosen for a floor.
class MultiStoreyBuildingObservable : public engine::Component,
                                      public ITaskExecutorObservable,
                                      public ITaskFinisherObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("multiStoreyBuilding", &MultiStoreyBuildingObservable::multiStoreyBuilding);
    }

    void OnEnable() override;
    void OnDisable() override { connections_.Clear(); }

    engine::Ref<MultiStoreyBuilding> multiStoreyBuilding;

private:
    engine::Connections connections_;
};

// Starts a tutorial step each time the blocker opens a floor base.
class BuildingLevelsBuyZoneBlockerObservable : public engine::Component, public ITaskExecutorObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("buildingLevelsBuyZoneBlocker", &BuildingLevelsBuyZoneBlockerObservable::buildingLevelsBuyZoneBlocker);
    }

    void OnEnable() override;
    void OnDisable() override { unlock_.Disconnect(); }

    engine::Ref<BuildingLevelsBuyZoneBlocker> buildingLevelsBuyZoneBlocker;

private:
    engine::Connection unlock_;
};

}  // namespace game
