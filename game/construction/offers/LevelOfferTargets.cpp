#include "game/construction/offers/LevelOfferTargets.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/residents/bots/IBotsFactory.h"

namespace game {

LevelArea* LevelOfferTargets::Area() {
    auto* host = container_.TryResolve<IProvider<LevelInstanceParent>>();
    auto* parent = host ? host->Instance() : nullptr;
    return parent ? parent->Level() : nullptr;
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

IBotsFactory* LevelOfferTargets::BotsFactory() { return container_.TryResolve<IBotsFactory>(); }

}  // namespace game
