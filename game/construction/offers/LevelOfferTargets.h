#pragma once

#include "game/construction/offers/IOfferTargets.h"

namespace engine::di {
class Container;
}

namespace game {

class LevelArea;
class MultiStoreyBuilding;

// The offers' targets on the level area the level host holds now. Looked up when an offer asks,
// which is at a few moments of a level, never per frame.
class LevelOfferTargets : public IOfferTargets {
public:
    explicit LevelOfferTargets(engine::di::Container& container) : container_(container) {}

    BuildingLevel* LastFloor() override;
    // No one-storey buildings are built yet.
    std::vector<BuildingLevel*> OneStoreyFloors() override { return {}; }
    CollectablesPalette* BuildingMoneyPalette() override;
    // The passive income's pile comes with the one-storey buildings.
    CollectablesPalette* PassiveIncomePalette() override { return nullptr; }
    // The player's timed booster comes with the unit boosters.
    ITimedBuildingBooster* PlayerBuildingBooster() override { return nullptr; }
    IBotsFactory* BotsFactory() override;

private:
    LevelArea* Area();
    MultiStoreyBuilding* Building();

    engine::di::Container& container_;
};

}  // namespace game
