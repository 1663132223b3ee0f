#pragma once

#include "engine/core/Ref.h"
#include "game/construction/offers/IOfferTargets.h"
#include "game/abilities/boosters/UnitBoosters.h"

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
    std::vector<BuildingLevel*> OneStoreyFloors() override;
    CollectablesPalette* BuildingMoneyPalette() override;
    CollectablesPalette* PassiveIncomePalette() override;
    // The timed building booster among the level's player's boosters.
    ITimedBuildingBooster* PlayerBuildingBooster() override;
    IBotsFactory* BotsFactory() override;

private:
    LevelArea* Area();
    MultiStoreyBuilding* Building();

    // The offers drive the player's booster through this face; it follows whichever player is current.
    class PlayerBooster : public ITimedBuildingBooster {
    public:
        bool Active() const override;
        void Activate() override;
        engine::Ref<UnitBoosters> boosters;
    };

    engine::di::Container& container_;
    PlayerBooster playerBooster_;
};

}  // namespace game
