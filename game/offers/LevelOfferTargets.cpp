/*
 * Finds what the offers act on by walking from the current level area at each call: to the
 * building and its last floor or palette, to the one-storey floors, or to the player's boosters.
 * Only the booster wrapper is kept between calls, so a change of level shows at the next call. A
 * missing link on the way gives null, or an empty list for the floors.
 */
#include "game/offers/LevelOfferTargets.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/construction/design/PassiveIncome.h"
#include "game/construction/flow/LevelArea.h"
#include "game/construction/onestorey/OneStoryBuilding.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/residents/bots/IBotsFactory.h"

namespace game {

LevelArea* LevelOfferTargets::Area() {
    return CurrentLevelArea(container_.TryResolve<IProvider<LevelInstanceParent>>());
}

MultiStoreyBuilding* LevelOfferTargets::Building() {
    auto* area = Area();
    return area ? area->gameObject().GetComponentInChildren<MultiStoreyBuilding>() : nullptr;
}

BuildingLevel* LevelOfferTargets::LastFloor() {
    auto* building = Building();
    return building ? building->LastLevel.Get() : nullptr;
}

CollectablesPalette* LevelOfferTargets::BuildingMoneyPalette() {
    auto* building = Building();
    return building ? building->MoneyPalette.Get() : nullptr;
}

std::vector<BuildingLevel*> LevelOfferTargets::OneStoreyFloors() {
    std::vector<BuildingLevel*> floors;
    // Buildings that are gone or have no floor are left out, so positions in the result need not
    // match those in the area's list.
    if (auto* area = Area())
        for (auto& ref : area->OneStoreyBuildings)
            if (auto* building = ref.Get(); building && building->BuildingLevel) floors.push_back(building->BuildingLevel.Get());
    return floors;
}

CollectablesPalette* LevelOfferTargets::PassiveIncomePalette() {
    auto* area = Area();
    auto* income = area ? dynamic_cast<PassiveIncome*>(area->PassiveIncome.Get()) : nullptr;
    return income ? income->Palette() : nullptr;
}

ITimedBuildingBooster* LevelOfferTargets::PlayerBuildingBooster() {
    auto* area = Area();
    auto* player = area ? area->Player.Get() : nullptr;
    auto* boosters = player ? player->gameObject().GetComponent<UnitBoosters>() : nullptr;
    if (!boosters || !boosters->Get(BoosterType::Building)) return nullptr;
    // One wrapper serves all calls and belongs to this object. A pointer returned earlier
    // therefore turns to the new player's boosters as soon as this line runs again.
    playerBooster_.boosters = boosters;
    return &playerBooster_;
}

bool LevelOfferTargets::PlayerBooster::Active() const {
    // Looked up afresh, as the player may have gone since the wrapper was handed out; the booster
    // then counts as inactive.
    auto* b = boosters.Get();
    auto* booster = b ? b->Get(BoosterType::Building) : nullptr;
    return booster && booster->Active;
}

void LevelOfferTargets::PlayerBooster::Activate() {
    if (auto* b = boosters.Get()) b->Activate(BoosterType::Building);
}

IBotsFactory* LevelOfferTargets::BotsFactory() { return container_.TryResolve<IBotsFactory>(); }

}  // namespace game
