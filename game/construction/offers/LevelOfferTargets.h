#pragma once

#include "engine/core/Ref.h"
#include "game/construction/offers/IOfferTargets.h"
#include "game/unit/boosters/UnitBoosters.h"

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
    // The current player's timed building booster; none without a player or without one on it.
    ITimedBuildingBooster* PlayerBuildingBooster() override;
    IBotsFactory* BotsFactory() override;

private:
    // The offers see the booster through the unit's boosters, as the pick-ups and adverts start it.
    struct UnitTimedBooster : ITimedBuildingBooster {
        engine::Ref<UnitBoosters> boosters;
        bool Active() const override;
        void Activate() override;
    };

    LevelArea* Area();

    engine::di::Container& container_;
    UnitTimedBooster playerBooster_;
};

}  // namespace game
