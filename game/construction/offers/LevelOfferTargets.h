#pragma once

#include "game/construction/offers/IOfferTargets.h"

namespace engine::di {
class Container;
}

namespace game {

class LevelArea;

// The offers' targets on the level area the level host holds now. Looked up when an offer asks,
// which is at a few moments of a level, never per frame.
class LevelOfferTargets : public IOfferTargets {
public:
    explicit LevelOfferTargets(engine::di::Container& container) : container_(container) {}

    // The highest-numbered floor standing in the area: the one placed in the level, or the last one
    // bought on its building.
    BuildingLevel* LastFloor() override;
    // No one-storey buildings are built yet.
    std::vector<BuildingLevel*> OneStoreyFloors() override { return {}; }
    // The building's money palette and the passive income's pile come with their buildings.
    CollectablesPalette* BuildingMoneyPalette() override { return nullptr; }
    CollectablesPalette* PassiveIncomePalette() override { return nullptr; }
    // The player's timed booster comes with the unit boosters.
    ITimedBuildingBooster* PlayerBuildingBooster() override { return nullptr; }
    IBotsFactory* BotsFactory() override;

private:
    LevelArea* Area();

    engine::di::Container& container_;
};

}  // namespace game
