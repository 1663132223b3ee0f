#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/construction/building/MultiStoreyBuilding.h"

#include <string>
#include <vector>

namespace game {

// The one-time analytics events report building objects by name; these trackers give the objects the
// names the level's analytics map knows, before the signal that reports them goes out. Each watches the
// building on its own object unless given another.
class ABuildingNameTracker : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

    engine::Ref<MultiStoreyBuilding> building;

protected:
    virtual void Listen(MultiStoreyBuilding& watched) = 0;

    engine::Connections connections_;
};

// Names the buying zones of the floor bases, base by base.
class BuildingLevelBaseBuyTracker : public ABuildingNameTracker {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("buyZoneNames", &BuildingLevelBaseBuyTracker::buyZoneNames);
        r.Field("building", &BuildingLevelBaseBuyTracker::building);
    }

    std::vector<std::string> buyZoneNames;

protected:
    void Listen(MultiStoreyBuilding& watched) override;

private:
    void NameZones(MultiStoreyBuilding& watched);
};

// Names each floor as it is completed, while the building is no taller than the list.
class BuildingLevelsTracker : public ABuildingNameTracker {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("levelsNames", &BuildingLevelsTracker::levelsNames);
        r.Field("building", &BuildingLevelsTracker::building);
    }

    std::vector<std::string> levelsNames{"14_floor_one_build", "16_floor_two_build"};

protected:
    void Listen(MultiStoreyBuilding& watched) override;
};

// Names the stages of one floor as they are completed, in completion order.
class BuildingStagesTracker : public ABuildingNameTracker {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("targetFloor", &BuildingStagesTracker::targetFloor);
        r.Field("stagesNames", &BuildingStagesTracker::stagesNames);
        r.Field("building", &BuildingStagesTracker::building);
    }

    // Counted in floors: the stages are named while the building has exactly this many.
    int targetFloor = 1;
    std::vector<std::string> stagesNames{"floor", "12_floor1_walls", "13_floor1_windows"};

protected:
    void Listen(MultiStoreyBuilding& watched) override;
};

}  // namespace game
