#pragma once

#include <vector>

namespace game {

class BuildingLevel;
class CollectablesPalette;
class IBotsFactory;

// The player's timed building booster, as the booster offer drives it.
class ITimedBuildingBooster {
public:
    virtual ~ITimedBuildingBooster() = default;
    virtual bool Active() const = 0;
    // Starts it, or starts it again when it runs.
    virtual void Activate() = 0;
};

// What the construction offers look at on the current level. Every answer may be none: a level
// without a building, a player without a booster, a build without worker bots.
class IOfferTargets {
public:
    virtual ~IOfferTargets() = default;
    // The floor the multi-storey building is raising now.
    virtual BuildingLevel* LastFloor() = 0;
    // The floors of the level's one-storey buildings, in level order.
    virtual std::vector<BuildingLevel*> OneStoreyFloors() = 0;
    // Where a builder bot's money goes on the building and on the one-storey buildings.
    virtual CollectablesPalette* BuildingMoneyPalette() = 0;
    virtual CollectablesPalette* PassiveIncomePalette() = 0;
    virtual ITimedBuildingBooster* PlayerBuildingBooster() = 0;
    virtual IBotsFactory* BotsFactory() = 0;
};

}  // namespace game
