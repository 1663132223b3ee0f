#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace game {

// The answer of an offer that shows no advert: nothing granted.
inline engine::Future<bool> NothingGranted() {
    engine::Future<bool> none;
    none.Set(false);
    return none;
}

// The temporary builder bot, offered for a rewarded advert on the floor being built.
class IAutoBuilderProvider {
public:
    virtual ~IAutoBuilderProvider() = default;
    // True once the advert paid out and the bot was asked for.
    virtual engine::Future<bool> WatchAdToSpawnBuilder() = 0;
    // Whether the offer applies now, told at the moments it may change.
    virtual engine::Event<bool>& AvailabilityChanged() = 0;
    // The multi-storey building's floor under construction has no bot yet.
    virtual bool MultiStoreyBuildingCheck() = 0;
    // The first unfinished one-storey building on show has no bot yet.
    virtual bool OneStoreyBuildingsCheck() = 0;
};

// The player's timed building booster, offered for a rewarded advert.
class IBuildingBoosterProvider {
public:
    virtual ~IBuildingBoosterProvider() = default;
    virtual engine::Future<bool> WatchAdToActivateBooster() = 0;
    virtual void ActivateBooster() = 0;
    virtual engine::Event<bool>& AvailabilityChanged() = 0;
};

}  // namespace game
