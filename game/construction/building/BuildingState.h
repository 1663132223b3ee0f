#pragma once

#include "game/construction/zones/BuyingZoneState.h"
#include "game/foundation/levelstate/LevelSaveable.h"

#include <optional>
#include <vector>

namespace game {

// One built or half-built floor: the design it was built in and how many of its stages are done.
struct BuildingLevelState {
    int DesignIndex = 0;
    int CompletedStagesCount = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("DesignIndex", &BuildingLevelState::DesignIndex)
            .Field("CompletedStagesCount", &BuildingLevelState::CompletedStagesCount);
    }
};

// How far the multi-storey building has come: its floors bottom first, then the base waiting above
// them, either bought with no design chosen yet or with its zone's payment so far.
struct BuildingState : LevelSaveableState {
    std::vector<BuildingLevelState> LevelsStates;
    bool DesignNotSelected = false;
    std::optional<BuyingZoneState> LastBuyingZone;

    template <class R>
    static void Reflect(R& r) {
        r.Field("LevelsStates", &BuildingState::LevelsStates)
            .Field("DesignNotSelected", &BuildingState::DesignNotSelected)
            .Field("LastBuyingZone", &BuildingState::LastBuyingZone);
    }
};

}  // namespace game
